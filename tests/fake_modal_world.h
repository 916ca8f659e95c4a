// A scripted stand-in for the modal world: records every message box and
// dialog, answers file dialogs from a queue and never blocks.
#pragma once

#include "fake_ticker.h"
#include "ui/dialogs/modal_world.h"

#include <QApplication>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QWidget>

#include <tuple>
#include <utility>

struct RecordedHelp
{
    QString title;
    QString html;
};

struct RecordedMessage
{
    QString text;
    QString caption;
    MessageIcon icon;
    QString detail;
};

class FakeModalWorld : public ModalWorld
{
public:
    void showMessage(QWidget *, const QString &text, const QString &caption, MessageIcon icon,
                     const QString &detail) override
    {
        takeActivation();
        messages.append({text, caption, icon, detail});
    }
    bool executeOpen(QWidget *, FileDialog &dialog) override
    {
        takeActivation();
        return answer(dialog, openDialogs);
    }
    bool executeSave(QWidget *, FileDialog &dialog) override
    {
        takeActivation();
        return answer(dialog, saveDialogs);
    }
    bool executeSavePicture(QWidget *, PictureDialog &dialog) override
    {
        takeActivation();
        pictureDialogs.append(dialog);
        const QString path = fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
        if (path.isEmpty())
            return false;
        dialog.File.FileName = path;
        dialog.ScalePercent = pictureScale;
        if (dialog.AsksContent)
            dialog.Shows = pictureContent;
        return true;
    }

    // When set, every box and dialog is a real window that takes the activation
    // from the main window and closes again, as a real one does.
    bool takesActivation = false;
    QString currentDirectory() override { return currentDir; }
    void endProcess(int exitCode) override { exitCodes.append(exitCode); }
    SaveChanges askSaveChanges(QWidget *) override
    {
        takeActivation();
        ++saveQuestions;
        return saveAnswers.isEmpty() ? SaveChanges::Cancel : saveAnswers.dequeue();
    }
    bool askYesNo(QWidget *, const QString &text) override
    {
        takeActivation();
        questions.append(text);
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
    }
    void showHelp(QWidget *, const QString &title, const QString &html) override
    {
        takeActivation();
        helps.append({title, html});
    }
    bool askVariants(QWidget *, VariantsRequest &request) override
    {
        takeActivation();
        variantsRequests.append(request);
        if (variantsAnswers.isEmpty())
            return false;
        const VariantsRequest answer = variantsAnswers.dequeue();
        request.count = answer.count;
        request.seed = answer.seed;
        request.target = answer.target;
        request.file.FileName = answer.file.FileName;
        request.printer = answer.printer;
        return true;
    }
    bool askTypedGraph(QWidget *, QString &text, const std::function<QString(const QString &)> &check) override
    {
        takeActivation();
        typedGraphStarts.append(text);
        // Each answer is checked as the box checks it; a refused one stays
        // in the box, which takes the next answer, until none is left (Отмена).
        while (!typedGraphAnswers.isEmpty()) {
            const QString answer = typedGraphAnswers.dequeue();
            const QString refusal = check(answer);
            if (refusal.isEmpty()) {
                text = answer;
                return true;
            }
            typedGraphRefusals.append(refusal);
        }
        return false;
    }
    bool askVariant(QWidget *, quint64 &seed, int &number) override
    {
        takeActivation();
        variantProposals.append({seed, number});
        if (variantAnswers.isEmpty())
            return false;
        std::tie(seed, number) = variantAnswers.dequeue();
        return true;
    }
    std::unique_ptr<Ticker> makeTicker() override
    {
        auto ticker = std::make_unique<FakeTicker>();
        tickers.append(ticker.get());
        return ticker;
    }

    // The next file dialog confirms this path; an empty text cancels it.
    QQueue<QString> fileAnswers;
    QString currentDir = QStringLiteral("/tmp");

    QList<RecordedMessage> messages;
    QList<FileDialog> openDialogs; // as each dialog was when it was shown
    QList<FileDialog> saveDialogs;
    QList<PictureDialog> pictureDialogs;
    // The scale a confirmed picture dialog answers with, its path coming from fileAnswers.
    int pictureScale = 100;
    // What a confirmed picture dialog that asks it answers the picture shows.
    PictureDialog::Content pictureContent = PictureDialog::Content::Window;
    QList<int> exitCodes;
    // Answers to "Сохранить изменения в графе?", in order; Отмена when none is left.
    QQueue<SaveChanges> saveAnswers;
    int saveQuestions = 0;
    QList<RecordedHelp> helps;
    // The yes-or-no questions asked, and the answers to them in order; Нет when none is left.
    QStringList questions;
    QQueue<bool> yesNoAnswers;
    // «Варианты…» as each request was proposed, and the choices that answer
    // them in order (count, seed, target, file name, printer); Отмена when none is left.
    QList<VariantsRequest> variantsRequests;
    QQueue<VariantsRequest> variantsAnswers;
    // «Ввести граф…»: the text each box started with, the texts typed into
    // it in order (Отмена when none is left), and the words the box showed
    // for each refused one.
    QStringList typedGraphStarts;
    QQueue<QString> typedGraphAnswers;
    QStringList typedGraphRefusals;
    // «Вариант…»: the seed and number each box proposed, and the answers in
    // order; Отмена when none is left.
    QList<std::pair<quint64, int>> variantProposals;
    QQueue<std::pair<quint64, int>> variantAnswers;
    // The tickers the window made, alive as long as the window.
    QList<FakeTicker *> tickers;

private:
    void takeActivation()
    {
        if (!takesActivation)
            return;
        QWidget box;
        box.setWindowTitle(QStringLiteral("modal"));
        box.resize(200, 100);
        box.show();
        box.activateWindow();
        for (int i = 0; i < 10 && QApplication::activeWindow() != &box; ++i)
            QApplication::processEvents();
        box.hide();
        QApplication::processEvents();
    }

    bool answer(FileDialog &dialog, QList<FileDialog> &record)
    {
        record.append(dialog);
        const QString path = fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
        if (path.isEmpty())
            return false;
        dialog.FileName = path;
        return true;
    }
};
