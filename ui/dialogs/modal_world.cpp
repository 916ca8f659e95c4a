#include "ui/dialogs/modal_world.h"
#include "ui/output/picture_file.h"

#include "editing/files/atomic_file.h"
#include "ui/dialogs/variants_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextEdit>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// A box or dialog shows its text in the font of its parent's window, which
// grows with the window's scale; a window (unlike a control) does not take its
// parent's font by itself.
void takeWindowFont(QWidget &box, QWidget *parent)
{
    if (parent)
        box.setFont(parent->window()->font());
}

QScreen *screenOf(QWidget *parent)
{
    QScreen *screen = parent ? parent->window()->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// How much wider the box is than its detail: the margins, the icon and the
// spacing beside it, as the box's own layout adds them up.
int widthBesideDetail(QMessageBox &box, QLabel &detail)
{
    constexpr int probe = 4000;
    detail.setMinimumWidth(probe);
    box.layout()->invalidate();
    const int beside = box.layout()->minimumSize().width() - probe;
    detail.setMinimumWidth(0);
    box.layout()->invalidate();
    return std::max(0, beside);
}

// Where a path starts in a line of a detail: at a word that starts with "/".
qsizetype pathStart(const QString &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('/') && (i == 0 || line.at(i - 1).isSpace()))
            return i;
    }
    return line.size();
}

// A line of text in pieces that end where a line may break: after a space
// before the path, after a "/" within it.
QStringList breakablePieces(const QString &line)
{
    const qsizetype path = pathStart(line);
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        piece += c;
        if ((i < path && c == QLatin1Char(' ')) || (i >= path && c == QLatin1Char('/'))) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

QString withoutTrailingSpaces(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

void wrapLine(const QString &line, const QFontMetrics &metrics, int width, QStringList &lines)
{
    QString current;
    const auto fits = [&](const QString &text) {
        return metrics.horizontalAdvance(withoutTrailingSpaces(text)) <= width;
    };
    for (const QString &piece : breakablePieces(line)) {
        if (fits(current + piece)) {
            current += piece;
            continue;
        }
        if (!fits(piece)) {
            // Too wide for any line: shortened to the rest of this line, or
            // to a line of its own when little of this one is left.
            const int rest = width - metrics.horizontalAdvance(current);
            if (!current.isEmpty() && rest < width / 2) {
                lines << withoutTrailingSpaces(current);
                current.clear();
            }
            lines << current + metrics.elidedText(withoutTrailingSpaces(piece), Qt::ElideMiddle,
                                                  current.isEmpty() ? width : rest);
            current.clear();
            continue;
        }
        if (!current.isEmpty())
            lines << withoutTrailingSpaces(current);
        current = piece;
    }
    if (!current.isEmpty() || line.isEmpty())
        lines << withoutTrailingSpaces(current);
}

// Qt's widget file dialog sizes its window, the columns of its list and its
// side bar for the font it was made with; they grow as much as the window's
// font is larger, within the screen.
void growWithFont(QFileDialog &box, const QFont &madeWith, QScreen *screen)
{
    const qreal factor = std::max(1.0, QFontMetricsF(box.font()).height() / QFontMetricsF(madeWith).height());
    if (auto *list = box.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = list->header();
        for (int i = 0; i < header->count(); ++i)
            header->resizeSection(i, qRound(header->sectionSize(i) * factor));
    }
    box.resize((QSizeF(box.size()) * factor).toSize().boundedTo(screen->availableGeometry().size() * 9 / 10));
    auto *splitter = box.findChild<QSplitter *>(QStringLiteral("splitter"));
    auto *sideBar = box.findChild<QWidget *>(QStringLiteral("sidebar"));
    if (splitter && sideBar) {
        const int side = sideBar->sizeHint().width();
        splitter->setSizes({side, box.width() - side});
    }
}

bool hasFolder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The extensions of each filter of a "description|pattern" filter, in order:
// "*.png" gives "png"; a pattern such as "*" or "graph*" gives none.
QList<QStringList> filterExtensions(const QString &filter)
{
    static const QRegularExpression between(QStringLiteral("[; ]+"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<QStringList> all;
    for (int i = 1; i < parts.size(); i += 2) {
        QStringList extensions;
        for (const QString &pattern : parts.at(i).split(between, Qt::SkipEmptyParts)) {
            const QString extension = pattern.mid(2);
            if (pattern.startsWith(QLatin1String("*.")) && !extension.isEmpty()
                && !extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?')))
                extensions << extension;
        }
        all << extensions;
    }
    return all;
}

// The first filter whose extensions name ends in (in any case); -1 for none.
int filterOfName(const QString &name, const QList<QStringList> &extensions)
{
    for (int i = 0; i < extensions.size(); ++i) {
        for (const QString &extension : extensions.at(i)) {
            if (name.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
                return i;
        }
    }
    return -1;
}

} // namespace

QStringList detailLines(const QString &text, const QFontMetrics &metrics, int width, int maxLines)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        wrapLine(line, metrics, std::max(1, width), lines);
    if (maxLines > 1 && lines.size() > maxLines) {
        // The start says what happened and the end names the file.
        const qsizetype head = maxLines / 2;
        const qsizetype tail = maxLines - head - 1;
        lines = lines.mid(0, head) + QStringList{QStringLiteral("…")} + lines.mid(lines.size() - tail);
    }
    return lines;
}

NameOnlyFileIcons::NameOnlyFileIcons() : m_homePath(QDir::homePath())
{
    const QStyle *style = QApplication::style();
    m_computer = style->standardIcon(QStyle::SP_ComputerIcon);
    m_desktop = style->standardIcon(QStyle::SP_DesktopIcon);
    m_trash = style->standardIcon(QStyle::SP_TrashIcon);
    m_network = style->standardIcon(QStyle::SP_DriveNetIcon);
    m_drive = style->standardIcon(QStyle::SP_DriveHDIcon);
    m_folder = style->standardIcon(QStyle::SP_DirIcon);
    m_file = style->standardIcon(QStyle::SP_FileIcon);
    m_folderLink = style->standardIcon(QStyle::SP_DirLinkIcon);
    m_fileLink = style->standardIcon(QStyle::SP_FileLinkIcon);
    m_home = style->standardIcon(QStyle::SP_DirHomeIcon);
}

QIcon NameOnlyFileIcons::icon(IconType type) const
{
    switch (type) {
    case Computer: return m_computer;
    case Desktop: return m_desktop;
    case Trashcan: return m_trash;
    case Network: return m_network;
    case Drive: return m_drive;
    case Folder: return m_folder;
    case File: return m_file;
    }
    return m_file;
}

QIcon NameOnlyFileIcons::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return m_drive;
    if (info.isDir()) {
        if (info.isSymLink())
            return m_folderLink;
        return info.absoluteFilePath() == m_homePath ? m_home : m_folder;
    }
    return info.isSymLink() ? m_fileLink : m_file;
}

QString NameOnlyFileIcons::type(const QFileInfo &info) const
{
    // Qt's file dialog has these words in Russian.
    if (info.isRoot())
        return QCoreApplication::translate("QFileDialog", "Drive");
    if (info.isDir())
        return QCoreApplication::translate("QFileDialog", "Folder", "All other platforms");
    if (info.isFile()) {
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QCoreApplication::translate("QFileDialog", "File")
                                : QCoreApplication::translate("QFileDialog", "%1 File").arg(suffix);
    }
    if (info.isSymLink())
        return QCoreApplication::translate("QFileDialog", "Shortcut", "All other platforms");
    return QCoreApplication::translate("QFileDialog", "Unknown");
}

bool isKernelFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString paths[] = {QDir::cleanPath(QFileInfo(path).absoluteFilePath()), QFileInfo(path).canonicalFilePath()};
    for (const QString &seen : paths) {
        for (const char *folder : {"/proc", "/sys", "/dev"}) {
            if (!seen.isEmpty() && hasFolder(seen, QLatin1String(folder)))
                return true;
        }
    }
    return false;
}

FileDialogStart fileDialogStart(const FileDialog &dialog, const QString &homeFolder)
{
    FileDialogStart start;
    if (!dialog.FileName.isEmpty()) {
        const QString folder = QFileInfo(dialog.FileName).absolutePath();
        if (!isKernelFolder(folder))
            start = {folder, dialog.FileName};
    }
    for (const QString &folder : {dialog.InitialDir, homeFolder}) {
        if (start.folder.isEmpty() && !folder.isEmpty() && !isKernelFolder(folder))
            start.folder = folder;
    }
    if (start.folder.isEmpty())
        start.folder = QDir::rootPath();
    if (!dialog.ProposedName.isEmpty())
        start.proposedName = QDir(start.folder).filePath(dialog.ProposedName);
    return start;
}

QString withFilterExtension(const QString &path, const QString &filter, int chosen)
{
    const QList<QStringList> extensions = filterExtensions(filter);
    if (extensions.isEmpty() || filterOfName(path, extensions) >= 0)
        return path;
    const QStringList &added = extensions.at(chosen >= 0 && chosen < extensions.size() ? chosen : 0);
    return added.isEmpty() ? path : path + QLatin1Char('.') + added.first();
}

NamingFileDialog::NamingFileDialog(QWidget *parent, const QString &folder, const QString &filter, SaveName naming)
    : QFileDialog(parent, QString(), folder), m_filter(filter), m_naming(naming)
{
}

QString NamingFileDialog::chosenFile() const
{
    return m_chosen.isEmpty() ? selectedFiles().value(0) : m_chosen;
}

void NamingFileDialog::accept()
{
    m_chosen.clear();
    // Qt's own accept opens a folder typed or picked (".." too) and takes
    // the name as it stands.
    const QStringList files = m_naming == SaveName::Confirmed && acceptMode() == AcceptSave ? selectedFiles()
                                                                                             : QStringList();
    if (files.isEmpty() || QFileInfo(files.first()).isDir()) {
        QFileDialog::accept();
        return;
    }
    const QString path =
        withFilterExtension(files.first(), m_filter, int(nameFilters().indexOf(selectedNameFilter())));
    if (!mayReplace(path))
        return;
    m_chosen = path;
    QDialog::accept();
}

bool NamingFileDialog::mayReplace(const QString &path)
{
    // Asked only of a regular file that the save would replace: of anything
    // else (a pipe, a folder, a file of the kernel, a file without write
    // access) the save itself says why it does not write. Both only look at
    // the file, by stat, access and statfs: nothing is opened.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)
        || !atomicfile::refusalOf(path).isEmpty())
        return true;
    // Qt's own question and words, as its dialog and its print dialog ask,
    // in the dialog's font, which is the window's.
    QMessageBox question(QMessageBox::Warning, windowTitle(),
                         QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(path).fileName()),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("replaceQuestion"));
    question.setFont(font());
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

FileDialogBox::FileDialogBox(QWidget *parent, const FileDialog &dialog, QFileDialog::AcceptMode mode,
                             SaveName naming)
    : m_start(fileDialogStart(dialog, QDir::homePath())),
      // The dialog lists its first folder as soon as it is made, before it
      // can be given the icons: that folder is never a kernel folder.
      m_box(parent, m_start.folder, dialog.Filter, naming)
{
    m_box.setOption(QFileDialog::DontUseNativeDialog);
    m_box.setIconProvider(&m_icons);
    const QFont madeWith = m_box.font();
    takeWindowFont(m_box, parent);
    growWithFont(m_box, madeWith, screenOf(parent));
    m_box.setAcceptMode(mode);
    // The open dialog takes names that do not exist (the load then reports
    // it); the save dialog replaces without asking and adds no extension,
    // unless its naming asks before and adds one.
    m_box.setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave)
        m_box.setOption(QFileDialog::DontConfirmOverwrite);
    m_box.setNameFilter(qtNameFilter(dialog.Filter));
    // The filter of the proposed name's type, chosen before the name: Qt's
    // dialog gives the name the extension of a filter chosen after it.
    const int proposedType = filterOfName(m_start.proposedName, filterExtensions(dialog.Filter));
    if (proposedType >= 0 && proposedType < m_box.nameFilters().size())
        m_box.selectNameFilter(m_box.nameFilters().at(proposedType));
    m_box.setDirectory(m_start.folder);
    if (!m_start.proposedName.isEmpty())
        m_box.selectFile(m_start.proposedName);
}

namespace {

bool runFileDialog(QWidget *parent, FileDialog &dialog, QFileDialog::AcceptMode mode,
                   SaveName naming = SaveName::AsTyped)
{
    FileDialogBox box(parent, dialog, mode, naming);
#ifdef VIRLAN_TRACE_MODAL
    // Test builds tell the real-program checks where each file dialog opens.
    std::fprintf(stderr, "virlan-dialog\t%s\t%s\n", mode == QFileDialog::AcceptSave ? "save" : "open",
                 qUtf8Printable(box.dialog().directory().absolutePath()));
    std::fflush(stderr);
#endif
    if (box.dialog().exec() != QDialog::Accepted || box.chosenFile().isEmpty())
        return false;
    dialog.FileName = QDir::toNativeSeparators(box.chosenFile());
    return true;
}

} // namespace

QString qtNameFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QLatin1Char('(') + parts.at(i + 1) + QLatin1Char(')');
        // A description that shows its patterns already is shown as it stands.
        filters << (parts.at(i).endsWith(patterns) ? parts.at(i) : parts.at(i) + QLatin1Char(' ') + patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

QString variantsFileName(int count)
{
    return QStringLiteral("варианты-%1.pdf").arg(count);
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text, const QString &caption,
                                            MessageIcon icon, const QString &detail)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto box = std::make_unique<QMessageBox>(icon == MessageIcon::Error ? QMessageBox::Critical
                                                                        : QMessageBox::NoIcon,
                                             caption, shown, QMessageBox::Ok, parent);
    takeWindowFont(*box, parent);
    box->setEscapeButton(QMessageBox::Ok);
    box->setInformativeText(detail);
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    if (detail.isEmpty() || !label)
        return box;
    // A detail quotes a file's words and paths: shown as they are, never as
    // markup, in the lines detailLines makes. Qt's box would wrap it to the
    // width of the main line, anywhere in a path.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    const int room = screenOf(parent)->availableGeometry().width() / 2 - widthBesideDetail(*box, *label);
    label->setText(detailLines(detail, QFontMetrics(label->font()), room).join(QLatin1Char('\n')));
    // A screen reader reads the detail whole, without the breaks and cuts.
    label->setAccessibleName(detail);
    return box;
}

std::unique_ptr<QMessageBox> makeSaveChangesBox(QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             parent ? parent->window()->windowTitle() : QString(),
                                             QStringLiteral("Сохранить изменения в графе?"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    takeWindowFont(*box, parent);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box->button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QDialog> makeHelpWindow(QWidget *parent, const QString &title, const QString &html)
{
    auto box = std::make_unique<QDialog>(parent);
    box->setWindowTitle(title);
    takeWindowFont(*box, parent);
    auto *layout = new QVBoxLayout(box.get());
    // A read-only text with a caret that the arrows move, so that a screen
    // reader reads it line by line as a text (a text browser would be a
    // label to it); it starts at the text's beginning, with the focus. Tab
    // goes on to "Закрыть".
    auto *text = new QTextEdit(box.get());
    text->setObjectName(QStringLiteral("helpText"));
    text->setAccessibleName(title);
    text->setReadOnly(true);
    text->setHtml(html);
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text->setTabChangesFocus(true);
    text->moveCursor(QTextCursor::Start);
    text->setFocus(Qt::OtherFocusReason);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, box.get());
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, box.get(), &QDialog::reject);
    layout->addWidget(buttons);

    // The text at a width that suits it (about 80 characters at most), in the
    // window's font; the window as large as that needs, within nine tenths of
    // the screen, where the text gets narrower lines or, at worst, scrolls.
    // Room for a scroll bar beside it all the same: a text browser that shows
    // one while it is laid out keeps it when the text, narrowed by it, gets
    // taller.
    QTextDocument *document = text->document();
    document->adjustSize();
    const QSize screen = screenOf(parent)->availableGeometry().size() * 9 / 10;
    const int frame = 2 * text->frameWidth();
    const int scrollBar = text->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text);
    const QMargins margins = layout->contentsMargins();
    const QSize around(margins.left() + margins.right() + frame + scrollBar,
                       margins.top() + margins.bottom() + frame + layout->spacing() + buttons->sizeHint().height());
    const int width = std::min(qCeil(document->size().width()), screen.width() - around.width());
    document->setTextWidth(width);
    const int height = std::min(qCeil(document->size().height()), screen.height() - around.height());
    box->resize(QSize(width, height) + around);
    return box;
}

void QtModalWorld::showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                               const QString &detail)
{
#ifdef VIRLAN_TRACE_MODAL
    // Test builds tell the real-program checks what each box says.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fprintf(stderr, "virlan-box\t%s\t%s\t%s\n", qUtf8Printable(caption),
                 qUtf8Printable(shown.replace(QLatin1Char('\n'), QLatin1String("\\n"))), qUtf8Printable(detail));
    std::fflush(stderr);
#endif
    makeMessageBox(parent, text, caption, icon, detail)->exec();
}

bool QtModalWorld::executeOpen(QWidget *parent, FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptOpen);
}

bool QtModalWorld::executeSave(QWidget *parent, FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptSave);
}

PictureDialogBox::PictureDialogBox(QWidget *parent, const PictureDialog &dialog)
    : FileDialogBox(parent, dialog.File, QFileDialog::AcceptSave, SaveName::Confirmed),
      m_scale(new QComboBox(&this->dialog())), m_content(new QComboBox(&this->dialog()))
{
    this->dialog().setWindowTitle(QStringLiteral("Сохранить картинку"));
    m_scale->setObjectName(QStringLiteral("pictureScale"));
    for (int percent = picture::MinScale; percent <= picture::MaxScale; percent += 50)
        m_scale->addItem(QStringLiteral("%1 %").arg(percent), percent);
    const int current = m_scale->findData(dialog.ScalePercent);
    m_scale->setCurrentIndex(current >= 0 ? current : 0);
    auto *label = new QLabel(QStringLiteral("&Масштаб:"), &this->dialog());
    label->setBuddy(m_scale);
    m_content->setObjectName(QStringLiteral("pictureContent"));
    m_content->addItem(QStringLiteral("Окно как на экране"), int(PictureDialog::Content::Window));
    m_content->addItem(QStringLiteral("Только представления и рисунок, на белом"),
                       int(PictureDialog::Content::ViewsAlone));
    m_content->setCurrentIndex(std::max(0, m_content->findData(int(dialog.Shows))));
    auto *contentLabel = new QLabel(QStringLiteral("&Что сохранить:"), &this->dialog());
    contentLabel->setBuddy(m_content);
    // Qt's own dialog lays out its parts in a grid: the lists go in rows of their own below them.
    if (auto *grid = qobject_cast<QGridLayout *>(this->dialog().layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_scale, row, 1);
        grid->addWidget(contentLabel, row + 1, 0);
        grid->addWidget(m_content, row + 1, 1);
    }
    // Not asked: the picture is what is on show, and the list is not there.
    if (!dialog.AsksContent) {
        contentLabel->hide();
        m_content->hide();
    }
}

int PictureDialogBox::scalePercent() const
{
    return m_scale->currentData().toInt();
}

PictureDialog::Content PictureDialogBox::content() const
{
    return PictureDialog::Content(m_content->currentData().toInt());
}

bool QtModalWorld::executeSavePicture(QWidget *parent, PictureDialog &dialog)
{
    PictureDialogBox box(parent, dialog);
#ifdef VIRLAN_TRACE_MODAL
    std::fprintf(stderr, "virlan-dialog\tpicture\t%s\n", qUtf8Printable(box.dialog().directory().absolutePath()));
    std::fflush(stderr);
#endif
    if (box.dialog().exec() != QDialog::Accepted || box.chosenFile().isEmpty())
        return false;
    dialog.File.FileName = QDir::toNativeSeparators(box.chosenFile());
    dialog.ScalePercent = box.scalePercent();
    if (dialog.AsksContent)
        dialog.Shows = box.content();
    return true;
}

QString QtModalWorld::currentDirectory()
{
    return QDir::currentPath();
}

void QtModalWorld::endProcess(int exitCode)
{
    std::_Exit(exitCode);
}

SaveChanges QtModalWorld::askSaveChanges(QWidget *parent)
{
    switch (makeSaveChangesBox(parent)->exec()) {
    case QMessageBox::Yes: return SaveChanges::Save;
    case QMessageBox::No: return SaveChanges::Discard;
    default: return SaveChanges::Cancel;
    }
}

bool QtModalWorld::askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtModalWorld::showHelp(QWidget *parent, const QString &title, const QString &html)
{
    makeHelpWindow(parent, title, html)->exec();
}

std::unique_ptr<Ticker> QtModalWorld::makeTicker()
{
    return makeTimerTicker();
}

bool QtModalWorld::askVariants(QWidget *parent, VariantsRequest &request)
{
    VariantsDialog box(parent, request.count, request.seed);
    for (;;) {
        const int choice = box.exec();
        if (choice != VariantsDialog::Print && choice != VariantsDialog::Save)
            return false;
        request.count = box.count();
        request.seed = box.seed();
        if (choice == VariantsDialog::Save) {
            request.file.ProposedName = variantsFileName(request.count);
            if (runFileDialog(parent, request.file, QFileDialog::AcceptSave, SaveName::Confirmed)) {
                request.target = VariantsRequest::Target::File;
                return true;
            }
            continue;
        }
        if (!request.printer)
            request.printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        QPrintDialog print(request.printer.get(), parent);
        takeWindowFont(print, parent);
        // Every page is printed: no range, selection or current page to choose.
        print.setOption(QAbstractPrintDialog::PrintPageRange, false);
        print.setOption(QAbstractPrintDialog::PrintSelection, false);
        print.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (print.exec() == QDialog::Accepted) {
            request.target = VariantsRequest::Target::Printer;
            return true;
        }
    }
}
