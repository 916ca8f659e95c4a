// Everything modal or process-wide that the window uses: message boxes, the
// two file dialogs, the question before unsaved work goes, the help window,
// the current directory, ending the process and the timer of the automatic
// steps. The window is given one; tests give it a scripted fake.
#pragma once

#include "views/ticker.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

enum class MessageIcon { None, Error };

// The answers to "Сохранить изменения в графе?".
enum class SaveChanges { Save, Discard, Cancel };


// What a file dialog keeps between two runs.
struct FileDialog
{
    QString Filter;     // "description|pattern"
    QString InitialDir; // set by the operation right before Execute
    QString FileName;   // the last confirmed full path; proposed next time
};

class ModalWorld
{
public:
    virtual ~ModalWorld() = default;
    // A modal box with one OK button; returns when it is closed. The detail,
    // when not empty, stands below the text in a smaller line.
    virtual void showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                             const QString &detail) = 0;
    // Run the dialog; on confirmation store the chosen path in FileName and return true.
    virtual bool executeOpen(QWidget *parent, FileDialog &dialog) = 0;
    virtual bool executeSave(QWidget *parent, FileDialog &dialog) = 0;
    virtual QString currentDirectory() = 0;
    // Ends the process at once with this exit code; a fake may return.
    virtual void endProcess(int exitCode) = 0;
    // Asks "Сохранить изменения в графе?" with Да, Нет and Отмена (Esc and
    // the close button answer Отмена).
    virtual SaveChanges askSaveChanges(QWidget *parent) = 0;
    // A window with a title and a short text in simple HTML: the help on the
    // keys. Returns when it is closed.
    virtual void showHelp(QWidget *parent, const QString &title, const QString &html) = 0;
    // A new repeating timer, owned by the caller.
    virtual std::unique_ptr<Ticker> makeTicker() = 0;
};

// The real world, on Qt's widgets.
class QtModalWorld : public ModalWorld
{
public:
    void showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                     const QString &detail) override;
    bool executeOpen(QWidget *parent, FileDialog &dialog) override;
    bool executeSave(QWidget *parent, FileDialog &dialog) override;
    QString currentDirectory() override;
    void endProcess(int exitCode) override;
    SaveChanges askSaveChanges(QWidget *parent) override;
    void showHelp(QWidget *parent, const QString &title, const QString &html) override;
    std::unique_ptr<Ticker> makeTicker() override;
};

// A "description|pattern" filter as Qt's name filter: "Текстовые файлы (*.txt)|*.txt"
// becomes "Текстовые файлы (*.txt)", "Texts|*.txt" becomes "Texts (*.txt)".
QString qtNameFilter(const QString &filter);
