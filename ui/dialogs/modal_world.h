// Everything modal or process-wide that the window uses: message boxes, the
// two file dialogs, the question before unsaved work goes, the help window,
// the current directory, ending the process and the timer of the automatic
// steps. The window is given one; tests give it a scripted fake.
#pragma once

#include "views/ticker.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QDialog;
class QFontMetrics;
class QMessageBox;
class QPrinter;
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
    // When set, a name without a folder that is proposed instead of FileName,
    // in the folder where the dialog opens.
    QString ProposedName {};
};

// The save dialog of a picture: the file dialog with a choice of scale and,
// in the window's own layout, of what the picture shows.
struct PictureDialog
{
    // The window as on screen, or only the four views with their titles, the
    // arrows, the drawing and the words of the clicks, on white.
    enum class Content { Window, ViewsAlone };

    FileDialog File;
    int ScalePercent = 100; // 100 to 300; the last confirmed one is proposed next time
    Content Shows = Content::Window; // the last confirmed one is proposed next time
    // Set by the operation right before Execute: whether Shows is asked. The
    // filled screen and the close-up are saved as shown, and Shows is kept.
    bool AsksContent = true;
};

// What «Варианты…» asks: how many variants from which seed, and where they go.
struct VariantsRequest
{
    enum class Target { Printer, File };
    int count = 30;   // proposed, then chosen
    quint64 seed = 0; // proposed, then chosen
    Target target = Target::File;
    // The save dialog of the PDF file; for Target::File its FileName is the
    // file chosen. It proposes «варианты-N.pdf» (variantsFileName) for the
    // count chosen.
    FileDialog file;
    // For Target::Printer: the printer as the print dialog set it up. Kept
    // with the request, so that the next print dialog proposes it again.
    std::shared_ptr<QPrinter> printer;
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
    // The save dialog of a picture; on confirmation store the path, with the
    // chosen filter's extension when it has none, the scale and, when asked
    // (AsksContent), what the picture shows. An existing file is replaced
    // only after a question (SaveName::Confirmed).
    virtual bool executeSavePicture(QWidget *parent, PictureDialog &dialog) = 0;
    virtual QString currentDirectory() = 0;
    // Ends the process at once with this exit code; a fake may return.
    virtual void endProcess(int exitCode) = 0;
    // Asks "Сохранить изменения в графе?" with Да, Нет and Отмена (Esc and
    // the close button answer Отмена).
    virtual SaveChanges askSaveChanges(QWidget *parent) = 0;
    // Asks a question with Да and Нет (Esc and the close button answer Нет);
    // true for Да.
    virtual bool askYesNo(QWidget *parent, const QString &text) = 0;
    // A window with a title and a short text in simple HTML: the help on the
    // keys. Returns when it is closed.
    virtual void showHelp(QWidget *parent, const QString &title, const QString &html) = 0;
    // A new repeating timer, owned by the caller.
    virtual std::unique_ptr<Ticker> makeTicker() = 0;
    // Asks for the printed variants of a test: their number and seed, then
    // the printer (the system's print dialog) or the PDF file (the save
    // dialog of request.file, as executeSavePicture's: ".pdf" added, and a
    // question before a file is replaced). True with request filled in;
    // false when the user gave up, request's choice then unused.
    virtual bool askVariants(QWidget *parent, VariantsRequest &request) = 0;
    // Asks for a graph typed as text, starting with text. check gives the
    // words refusing a text, or "" for one that may go in; a refused text
    // keeps the box open with the words in it. True with text the accepted one.
    virtual bool askTypedGraph(QWidget *parent, QString &text, const std::function<QString(const QString &)> &check) = 0;
    // Asks for one printed variant: the seed and the number, proposed, then
    // chosen. False when the user gave up.
    virtual bool askVariant(QWidget *parent, quint64 &seed, int &number) = 0;
};

// The real world, on Qt's widgets.
class QtModalWorld : public ModalWorld
{
public:
    void showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                     const QString &detail) override;
    bool executeOpen(QWidget *parent, FileDialog &dialog) override;
    bool executeSave(QWidget *parent, FileDialog &dialog) override;
    bool executeSavePicture(QWidget *parent, PictureDialog &dialog) override;
    QString currentDirectory() override;
    void endProcess(int exitCode) override;
    SaveChanges askSaveChanges(QWidget *parent) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
    void showHelp(QWidget *parent, const QString &title, const QString &html) override;
    std::unique_ptr<Ticker> makeTicker() override;
    // The variants dialog (makeVariantsDialog); a print or save dialog
    // cancelled goes back to it.
    bool askVariants(QWidget *parent, VariantsRequest &request) override;
    // The box of TypedGraphDialog, and of VariantNumberDialog.
    bool askTypedGraph(QWidget *parent, QString &text, const std::function<QString(const QString &)> &check) override;
    bool askVariant(QWidget *parent, quint64 &seed, int &number) override;
};

// The boxes and dialogs of QtModalWorld, built but not run, so that tests can
// look at them. Each takes the font of its parent's window, so that it is
// readable at whatever scale the window is shown.

// A message box as showMessage shows it. The detail is broken into lines that
// fit in half the screen (see detailLines), and the box is as wide as its
// widest line needs.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text, const QString &caption,
                                            MessageIcon icon, const QString &detail);
// "Сохранить изменения в графе?" with Да, Нет and Отмена, as askSaveChanges asks it.
std::unique_ptr<QMessageBox> makeSaveChangesBox(QWidget *parent);
// The help window of showHelp: its read-only text (object name "helpText") is
// large enough to show the whole text without scrolling, as far as the
// screen allows. It has the focus and a caret at the text's start, which
// the arrow keys move line by line.
std::unique_ptr<QDialog> makeHelpWindow(QWidget *parent, const QString &title, const QString &html);

// text cut into lines no wider than width pixels in metrics. A line breaks
// after a space, but within a path (from a word that starts with "/" to the
// end of a line of text: the details name a file last) only after a "/". A
// piece that is wider than a whole line on its own is shortened in its middle
// with "…"; a text of more than maxLines lines loses lines from its middle,
// which a line "…" stands for. Line breaks in text are kept.
QStringList detailLines(const QString &text, const QFontMetrics &metrics, int width, int maxLines = 8);

// Icons and type names for Qt's file dialog, told from an entry's name and
// kind (folder, file, link) alone. Qt's own provider reads the first bytes of
// a file without a known extension to guess its type, and a read of
// /proc/kmsg, a pipe or a device may never return.
class NameOnlyFileIcons : public QAbstractFileIconProvider
{
public:
    // Takes the style's icons now: the dialog's model also asks from its own thread.
    NameOnlyFileIcons();
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    // "Папка", "Файл txt", "Файл", "Ярлык"... in Qt's own words.
    QString type(const QFileInfo &info) const override;

private:
    QIcon m_computer, m_desktop, m_trash, m_network, m_drive, m_folder, m_file, m_folderLink, m_fileLink, m_home;
    QString m_homePath;
};

// True for /proc, /sys and /dev and what lies in them, also when path reaches
// them through a symbolic link: folders of the kernel and its devices, where
// reading a file may wait for ever or have effects.
bool isKernelFolder(const QString &path);

// Where a file dialog opens and the name it proposes there.
struct FileDialogStart
{
    QString folder;
    QString proposedName; // a full path, or empty
};

// The folder of the last confirmed name; when there is none, or it lies in a
// kernel folder, the dialog's initial folder, or else homeFolder, or else the
// root: never a kernel folder. Proposed there: the dialog's ProposedName when
// it has one, else the last confirmed name when the dialog opens in its
// folder, else nothing.
FileDialogStart fileDialogStart(const FileDialog &dialog, const QString &homeFolder);

// How a save dialog takes the name it is given.
enum class SaveName {
    // As typed; an existing file is replaced without a question.
    AsTyped,
    // With the extension of the chosen filter added when the name ends in
    // none of the filters' extensions (in any case); a regular file of that
    // name is replaced only after Qt's own question "… уже существует.
    // Заменить его?", whose Нет goes back to the dialog.
    Confirmed,
};

// The name a typed name is saved under with SaveName::Confirmed: path, or
// path with the extension of filter number chosen of filter ("description|pattern"
// pairs; the first when chosen is out of range) when its name ends in none
// of their extensions.
QString withFilterExtension(const QString &path, const QString &filter, int chosen);

// Qt's widget file dialog that, in a save with SaveName::Confirmed, completes
// the name typed and asks before a file is replaced. A folder typed or picked
// is opened, as always.
class NamingFileDialog : public QFileDialog
{
public:
    NamingFileDialog(QWidget *parent, const QString &folder, const QString &filter, SaveName naming);
    // The file confirmed, once the dialog is accepted.
    QString chosenFile() const;
    void accept() override;

private:
    bool mayReplace(const QString &path);

    QString m_filter;
    SaveName m_naming;
    QString m_chosen;
};

// Qt's widget file dialog as the real world runs it, ready to be shown: its
// folder and proposed name (fileDialogStart), its filter (the one whose
// extension the proposed name has chosen) and options, the window's font,
// and icons that read no file.
class FileDialogBox
{
public:
    FileDialogBox(QWidget *parent, const FileDialog &dialog, QFileDialog::AcceptMode mode,
                  SaveName naming = SaveName::AsTyped);
    QFileDialog &dialog() { return m_box; }
    // After an accepted run: the file confirmed, as naming takes it.
    QString chosenFile() const { return m_box.chosenFile(); }

private:
    // Made before the dialog and gone after it: the dialog's model asks it
    // until the dialog is destroyed.
    NameOnlyFileIcons m_icons;
    FileDialogStart m_start;
    NamingFileDialog m_box;
};

// The save dialog of a picture as the real world runs it: the save dialog
// with SaveName::Confirmed, titled "Сохранить картинку", with a list
// "Масштаб:" (object name "pictureScale") of 100 % to 300 % below the
// filters, set to the dialog's scale, and below it, when the dialog asks
// for it, a list "Что сохранить:" (object name "pictureContent") of «Окно как
// на экране» and «Только представления и рисунок, на белом», set to its Shows.
class PictureDialogBox : public FileDialogBox
{
public:
    PictureDialogBox(QWidget *parent, const PictureDialog &dialog);
    int scalePercent() const;
    // The choice in the list: the dialog's Shows unless changed there.
    PictureDialog::Content content() const;

private:
    QComboBox *m_scale;
    QComboBox *m_content;
};

// The name the save dialog of the variants proposes for count of them: «варианты-30.pdf».
QString variantsFileName(int count);

// A "description|pattern" filter as Qt's name filter: "Текстовые файлы (*.txt)|*.txt"
// becomes "Текстовые файлы (*.txt)", "Texts|*.txt" becomes "Texts (*.txt)".
QString qtNameFilter(const QString &filter);
