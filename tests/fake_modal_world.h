// A scripted stand-in for the modal world: records every message box and
// dialog, answers file dialogs from a queue and never blocks.
#pragma once

#include "ui/modal_world.h"

#include <QApplication>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QWidget>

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

    // When set, every box and dialog is a real window that takes the activation
    // from the main window and closes again, as a real one does.
    bool takesActivation = false;
    QString currentDirectory() override { return currentDir; }
    void endProcess(int exitCode) override { exitCodes.append(exitCode); }

    // The next file dialog confirms this path; an empty text cancels it.
    QQueue<QString> fileAnswers;
    QString currentDir = QStringLiteral("/tmp");

    QList<RecordedMessage> messages;
    QList<FileDialog> openDialogs; // as each dialog was when it was shown
    QList<FileDialog> saveDialogs;
    QList<int> exitCodes;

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
