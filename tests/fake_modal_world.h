// A scripted stand-in for the modal world: records every message box and
// dialog, answers file dialogs from a queue and never blocks.
#pragma once

#include "ui/modal_world.h"

#include <QList>
#include <QQueue>
#include <QStringList>

struct RecordedMessage
{
    QString text;
    QString caption;
    MessageIcon icon;
};

class FakeModalWorld : public ModalWorld
{
public:
    void showMessage(QWidget *, const QString &text, const QString &caption, MessageIcon icon) override
    {
        messages.append({text, caption, icon});
    }
    bool executeOpen(QWidget *, FileDialog &dialog) override { return answer(dialog, openDialogs); }
    bool executeSave(QWidget *, FileDialog &dialog) override { return answer(dialog, saveDialogs); }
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
