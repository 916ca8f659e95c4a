// The real modal world's boxes and dialogs, built as it shows them: an error
// box as wide as its detail needs and broken only where a path allows, boxes
// in the font of the window they belong to, a help window that shows its
// whole text, file dialogs that open outside the kernel's folders and tell a
// file's type from its name, and the variants dialog leading to its save
// dialog, which proposes a name for the count and asks before it replaces a file.
#include "ui/dialogs/modal_world.h"
#include "ui/start_up.h"
#include "ui/dialogs/variants_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSpinBox>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

// The window's own font at 100 %, and at a scale.
QFont windowFont(int scale)
{
    // The size is set in pixels, not points, so it does not depend on the screen's resolution: 13
    // at scale 1, 26 at 2, 39 at 3. boxesTakeTheWindowFont compares against this same product.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(13 * scale);
    return font;
}

// Lines made by detailLines joined back: a line that ends with "/" broke
// inside a path, any other at a space.
QString joined(const QStringList &lines)
{
    // The lines "Файл не найден:", "/tmp/" and "g.txt" give back "Файл не найден: /tmp/g.txt": a
    // space is put before the second, none before the third. The emptiness check keeps the first
    // line from getting a leading space.
    QString text;
    for (const QString &line : lines) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('/')))
            text += QLatin1Char(' ');
        text += line;
    }
    return text;
}

// The folder names here contain spaces as well as slashes, so a break at a space inside the path
// can be told from a permitted one after a "/".
const QString longPath = QStringLiteral(
    "Файл не найден: /home/teacher/Документы/курс по графам/2026 осень/контрольные работы/вариант 7/граф.txt");
const QString shortDetail = QStringLiteral("Файл не найден: /tmp/g.txt");
// The only "/" stands at the very start of the path. After it come 150 letters with neither a
// slash nor a space, so a narrow width can be met only by cutting the text.
const QString noBreakRoom = QStringLiteral("Файл не найден: /") + QString(150, QLatin1Char('x'))
                            + QStringLiteral(".txt");

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once per row and reads its row with QFETCH.
class TestModalWorld : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void detailBreaksOnlyAtSpacesAndAfterSlashes_data();
    void detailBreaksOnlyAtSpacesAndAfterSlashes();
    void errorBoxIsAsWideAsItsDetail_data();
    void errorBoxIsAsWideAsItsDetail();
    void boxesTakeTheWindowFont_data();
    void boxesTakeTheWindowFont();
    void helpWindowShowsItsWholeText_data();
    void helpWindowShowsItsWholeText();
    void helpWindowReadsLineByLine_data();
    void helpWindowReadsLineByLine();
    void fileDialogNeverStartsInKernelFolders_data();
    void fileDialogNeverStartsInKernelFolders();
    void fileDialogOpensWhereItStarts_data();
    void fileDialogOpensWhereItStarts();
    void fileDialogTellsTypesByNameOnly();
    void fileDialogGrowsWithTheWindowFont();
    void variantsDialogLeadsToTheSaveDialog();
    void variantsSaveProposesTheCountAndAsksBeforeReplacing();

private:
    // Made with the test object and removed with it, so all the tests share one folder. What one
    // test writes here the later ones would see, which is why a test that needs particular files
    // makes a folder of its own.
    QTemporaryDir m_folder;
};

// Runs once before the other slots, the _data ones included, so tables may use m_folder and the
// link. A failure here skips all the tests. The link gives fileDialogNeverStartsInKernelFolders a
// path that looks ordinary but leads into /proc.
void TestModalWorld::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(QFile::link(QStringLiteral("/proc"), m_folder.filePath(QStringLiteral("to-proc"))));
}

// Runs after each test function and, for those with a table, after each row. It looks at
// visibility and not at existence, since a hidden window cannot take the focus or the modal state
// from the next row.
void TestModalWorld::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("still shown: ") + w->metaObject()->className()));
}

// Each row gives a width in characters instead of pixels, so it keeps its meaning with another
// font. The expected flag says whether the text has to lose a part to fit.
void TestModalWorld::detailBreaksOnlyAtSpacesAndAfterSlashes_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("characters"); // the width, in average characters
    QTest::addColumn<bool>("shortened");

    QTest::newRow("short detail, one line") << shortDetail << 60 << false;
    QTest::newRow("long path, broken after slashes") << longPath << 40 << false;
    QTest::newRow("long words, broken at spaces")
        << QStringLiteral("В файле нечётное количество чисел: у числа 7 в строке 12 нет пары.") << 20 << false;
    // The 150 letters without a break are far wider than the 60 characters allowed.
    QTest::newRow("path without break room, shortened") << noBreakRoom << 60 << true;
    // Sixty folders of six characters, with the words before and the name after, make 385
    // characters. At about 30 to a line that is some 13 lines, over the limit of eight, although
    // every folder offers a place to break.
    QTest::newRow("path of too many lines, shortened")
        << QStringLiteral("Файл не найден: ") + QStringLiteral("/папка").repeated(60) + QStringLiteral("/граф.txt")
        << 30 << true;
}

void TestModalWorld::detailBreaksOnlyAtSpacesAndAfterSlashes()
{
    QFETCH(QString, detail);
    QFETCH(int, characters);
    QFETCH(bool, shortened);

    // The same metrics set the width and measure the lines afterwards, so both sides of the
    // comparison round alike.
    const QFontMetrics metrics(windowFont(1));
    const int width = metrics.averageCharWidth() * characters;
    const QStringList lines = detailLines(detail, metrics, width);

    // Eight lines is the most a detail may take. The limit holds for shortened and whole texts
    // alike, so it is checked before the two cases part.
    QVERIFY2(lines.size() <= 8, qPrintable(lines.join(QLatin1Char('|'))));
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    // A shortened text has lost its middle and cannot be joined back into the detail, so only its
    // mark and its two ends are checked.
    if (shortened) {
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(QStringLiteral("…")), qPrintable(lines.join(QLatin1Char('|'))));
        // The start says what happened, the end names the file.
        QVERIFY(lines.first().startsWith(QStringLiteral("Файл не найден:")));
        // The last four characters shown must also end the detail: for both shortened rows that is
        // ".txt", so the end of the file name survives the cut.
        QVERIFY(detail.endsWith(lines.last().right(4)));
        return;
    }
    // Proves that nothing was lost or added: each break stands either for exactly one space or for
    // nothing after a "/".
    QCOMPARE(joined(lines), detail);
    // Within the path, every line ends with a "/".
    const qsizetype path = detail.indexOf(QStringLiteral(" /"));
    // Counts how far into the detail the lines so far reach. For "Файл не найден: /a/b" the space
    // before the path is at 15. A first line "Файл не найден:" brings the count to 15 + 1 = 16,
    // the path's first "/", which is still allowed. A second line "/a/" brings it to 19, which is
    // inside the path, so that line must end with "/".
    qsizetype at = 0;
    // The last line is left out, as it ends where the detail ends and not at a break.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // A break at a space swallowed that space, so it is added to the count. After a "/"
        // nothing was swallowed.
        at += lines.at(i).size() + (lines.at(i).endsWith(QLatin1Char('/')) ? 0 : 1);
        // A detail without a path gives -1 and is free to break at any space. One with a path may
        // still break right before it, hence the strict comparison with the position of its first
        // "/".
        if (path >= 0 && at > path + 1)
            QVERIFY2(lines.at(i).endsWith(QLatin1Char('/')), qPrintable(lines.join(QLatin1Char('|'))));
    }
}

// Here the width comes from the box itself, which may take up to half the screen. A detail without
// break room is expected on one line and shortened, so the two flags are independent of each
// other.
void TestModalWorld::errorBoxIsAsWideAsItsDetail_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<bool>("shortened");

    QTest::newRow("short detail") << shortDetail << true << false;
    QTest::newRow("detail that fits in half the screen")
        << QStringLiteral("Файл не найден: /home/teacher/Документы/графы/вариант 7.txt") << true << false;
    QTest::newRow("long path") << longPath + QStringLiteral("/и ещё/несколько/папок/в конце пути/граф.txt")
                               << false << false;
    QTest::newRow("path without break room") << noBreakRoom << true << true;
}

void TestModalWorld::errorBoxIsAsWideAsItsDetail()
{
    QFETCH(QString, detail);
    QFETCH(bool, oneLine);
    QFETCH(bool, shortened);

    // Never shown, the window only lends its font. It is declared before the box, so the box is
    // destroyed first and does not outlive the window it was made for.
    QWidget window;
    window.setFont(windowFont(1));
    const auto box = makeMessageBox(&window, QStringLiteral("File not found."), QStringLiteral("Вирлан"),
                                    MessageIcon::Error, detail);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    QCOMPARE(box->windowTitle(), QStringLiteral("Вирлан"));
    QCOMPARE(box->text(), QStringLiteral("File not found."));
    QVERIFY2(box->width() <= box->screen()->availableGeometry().width() / 2, qPrintable(QString::number(box->width())));
    // This is the name Qt itself gives to the label of the informative text in a QMessageBox. The
    // lookup relies on it, so the pointer is checked before use.
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label);
    // The breaks reach the label as newline characters, so splitting at them gives back the lines
    // as they were chosen.
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size() == 1, oneLine);
    QCOMPARE(label->text().contains(QStringLiteral("…")), shortened);
    // Every line is shown whole, as it was broken: the label is as wide as
    // its widest line and wraps nothing itself.
    const QFontMetrics metrics(label->font());
    // Measured in the label's own font and against the room inside its margins, as a line wider
    // than that would be cut off on the screen.
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    QVERIFY(!label->wordWrap());
    if (!shortened)
        QCOMPARE(joined(lines), detail);
    // Stricter than the test of detailLines: even the space before the path is no place to break
    // here, so each line but the last has to end with "/".
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines.at(i).endsWith(QLatin1Char('/')), qPrintable(lines.join(QLatin1Char('|'))));
    box->close();
}

// Five kinds of box at two scales make ten rows. The name picks the branch in the test, and the
// last branch takes both file dialogs, telling them apart by the name again.
void TestModalWorld::boxesTakeTheWindowFont_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("scale");

    for (const char *box : {"message box", "save question", "help window", "open dialog", "save dialog"}) {
        for (int scale : {1, 2})
            QTest::addRow("%s at %d00 %%", box, scale) << QString::fromLatin1(box) << scale;
    }
}

void TestModalWorld::boxesTakeTheWindowFont()
{
    QFETCH(QString, box);
    QFETCH(int, scale);

    QWidget window;
    // The font is set on the window and not on the application, so a box that took the
    // application's font would show another size.
    window.setFont(windowFont(scale));
    // A control inside the window asks, as the window's operations do.
    auto *control = new QWidget(&window);

    // Two holders, as a FileDialogBox is reached through its dialog() and is not stored as a
    // widget. Both are declared after the window and so are destroyed before it. The text pointer
    // below belongs to one of them and is valid only while that box lives.
    std::unique_ptr<QWidget> shown;
    std::unique_ptr<FileDialogBox> fileDialog;
    QWidget *text = nullptr;
    FileDialog dialog{QStringLiteral("Текстовые файлы (*.txt)|*.txt"), m_folder.path(), QString()};
    if (box == QLatin1String("message box")) {
        shown = makeMessageBox(control, QStringLiteral("File not found."), QStringLiteral("Вирлан"),
                               MessageIcon::Error, shortDetail);
        text = shown->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    } else if (box == QLatin1String("save question")) {
        shown = makeSaveChangesBox(control);
        text = shown->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    } else if (box == QLatin1String("help window")) {
        shown = makeHelpWindow(control, QStringLiteral("Клавиши"), QStringLiteral("<p>F1 — справка</p>"));
        text = shown->findChild<QTextEdit *>(QStringLiteral("helpText"));
    } else {
        fileDialog = std::make_unique<FileDialogBox>(
            control, dialog, box == QLatin1String("open dialog") ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        text = fileDialog->dialog().findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    }
    QVERIFY(text);
    // QFontInfo tells the size of the font really used, not the one asked for: 13 pixels at scale
    // 1, 26 at scale 2.
    QCOMPARE(QFontInfo(text->font()).pixelSize(), 13 * scale);
}

// The first three rows keep the text and enlarge the font, so the window has to grow. The last has
// ten times the paragraphs at 39 pixels, where scrolling is the expected way out.
void TestModalWorld::helpWindowShowsItsWholeText_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<bool>("fits");

    QTest::newRow("at 100 %") << 1 << 6 << true;
    QTest::newRow("at 200 %") << 2 << 6 << true;
    QTest::newRow("at 300 %") << 3 << 6 << true;
    QTest::newRow("more than the screen holds") << 3 << 60 << false;
}

void TestModalWorld::helpWindowShowsItsWholeText()
{
    QFETCH(int, scale);
    QFETCH(int, paragraphs);
    QFETCH(bool, fits);

    QString html = QStringLiteral("<h3>Клавиши</h3>");
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p><b>Ctrl+%1</b> — делает шаг преобразования и показывает, что прочитано и "
                               "что записано.</p>")
                    .arg(i);
    QWidget window;
    window.setFont(windowFont(scale));
    const auto help = makeHelpWindow(&window, QStringLiteral("Справка"), html);
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help.get()));

    // The available geometry leaves out panels and docks, so a window within it can be seen whole.
    const QSize screen = help->screen()->availableGeometry().size();
    QVERIFY2(help->width() <= screen.width() && help->height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(help->width()).arg(help->height())));
    auto *text = help->findChild<QTextEdit *>(QStringLiteral("helpText"));
    QVERIFY(text);
    // A scroll bar whose maximum is 0 has nothing to scroll. Sideways this must hold in every row,
    // even for the text too long for the screen, as lines should wrap at the window's width.
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    // Works both ways: a text that fits must need no scrolling, and one that does not must be
    // reachable by it and not be cut off.
    QCOMPARE(text->verticalScrollBar()->maximum() == 0, fits);
    help->close();
}

// The keys are written as key sequences separated by spaces. An empty string presses nothing and
// so checks the caret as the window opens.
void TestModalWorld::helpWindowReadsLineByLine_data()
{
    QTest::addColumn<QString>("keys"); // pressed in the text, in order
    QTest::addColumn<QString>("line"); // the line at the caret, as a screen reader gets it

    QTest::newRow("opened: the heading") << "" << "Клавиши";
    QTest::newRow("down: the first line") << "Down" << "F1 — справка";
    QTest::newRow("down twice: the second line") << "Down Down" << "Esc — закрыть её";
    QTest::newRow("down twice and up: the first line") << "Down Down Up" << "F1 — справка";
    QTest::newRow("end of the text: the last line") << "Ctrl+End" << "Esc — закрыть её";
}

void TestModalWorld::helpWindowReadsLineByLine()
{
    QFETCH(QString, keys);
    QFETCH(QString, line);

    QWidget window;
    const auto help = makeHelpWindow(&window, QStringLiteral("Справка"),
                                     QStringLiteral("<h3>Клавиши</h3><p><b>F1</b> — справка</p>"
                                                    "<p><b>Esc</b> — закрыть её</p>"));
    help->show();
    // Waits for the window to be active, not just exposed, because the keyboard focus depends on
    // it.
    QVERIFY(QTest::qWaitForWindowActive(help.get()));
    auto *text = help->findChild<QTextEdit *>(QStringLiteral("helpText"));
    QVERIFY(text);
    // The focus may arrive some event loop turns after the window is activated, so the comparison
    // is repeated until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), text);
    // The rows count their steps from the heading. With the caret at 0, "Down Down Up" goes to the
    // F1 line, to the Esc line and back to the F1 line.
    QCOMPARE(text->textCursor().position(), 0);
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A parsed sequence can hold several key combinations, but each piece here is a single
        // one, so the first is enough: "Ctrl+End" gives the End key with the Control modifier.
        const QKeySequence sequence(key);
        QTest::keyClick(text, sequence[0].key(), sequence[0].keyboardModifiers());
    }
    // Asked of the widget that has the focus, as a screen reader follows the focus. This also
    // shows that the keys did not move it to a widget without text.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY(accessible && accessible->textInterface());
    QAccessibleTextInterface *reader = accessible->textInterface();
    // The interface reports the line's bounds through these two. The call needs them, but the test
    // compares only the text.
    int start = -1;
    int end = -1;
    const QString read = reader->textAtOffset(reader->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    // Trimmed, so that a line break at the end of what is read makes no difference.
    QCOMPARE(read.trimmed(), line);
    help->close();
}

// The home folder is a column of its own, so the result does not depend on who runs the test. The
// rows follow an order of choice: the folder of the last name, the initial folder, the home folder
// and at last the root, each passed over if it lies in a kernel folder.
void TestModalWorld::fileDialogNeverStartsInKernelFolders_data()
{
    QTest::addColumn<QString>("fileName"); // the last confirmed name
    QTest::addColumn<QString>("initialDir");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("proposedName"); // the dialog's own proposal, put in the folder it opens in

    const QString link = m_folder.filePath(QStringLiteral("to-proc"));
    QTest::newRow("first time, the initial folder") << "" << "/srv/graphs" << "/home/t" << "/srv/graphs" << "" << "";
    QTest::newRow("the last name, in its folder")
        << "/srv/graphs/g.txt" << "/home/t" << "/home/t" << "/srv/graphs" << "/srv/graphs/g.txt" << "";
    QTest::newRow("after /dev/zero, the initial folder") << "/dev/zero" << "/srv/graphs" << "/home/t"
                                                         << "/srv/graphs" << "" << "";
    QTest::newRow("after a file in /proc") << "/proc/kmsg" << "/srv/graphs" << "/home/t" << "/srv/graphs" << "" << "";
    QTest::newRow("after a file deep in /sys")
        << "/sys/kernel/notes" << "/srv/graphs" << "/home/t" << "/srv/graphs" << "" << "";
    QTest::newRow("a kernel initial folder, the home folder") << "/dev/zero" << "/proc/self" << "/home/t"
                                                              << "/home/t" << "" << "";
    QTest::newRow("a link into /proc is /proc") << "" << link << "/home/t" << "/home/t" << "" << "";
    // The name shares its first four characters with /dev, so comparing plain prefixes would
    // wrongly refuse it. Only a whole folder name counts.
    QTest::newRow("a name that only starts like /dev")
        << "/device-notes/g.txt" << "/srv" << "/home/t" << "/device-notes" << "/device-notes/g.txt" << "";
    QTest::newRow("nothing outside, the root") << "/dev/zero" << "/dev" << "/sys" << "/" << "" << "";
    QTest::newRow("a name proposed, first time: in the initial folder")
        << "" << "/srv/graphs" << "/home/t" << "/srv/graphs" << "/srv/graphs/граф-шаг-3.png" << "граф-шаг-3.png";
    QTest::newRow("a name proposed after a file: in its folder, instead of it")
        << "/srv/slides/own.png" << "/srv/graphs" << "/home/t" << "/srv/slides" << "/srv/slides/граф-шаг-3.png"
        << "граф-шаг-3.png";
    QTest::newRow("a name proposed after a file in /proc: in the initial folder")
        << "/proc/self/mem" << "/srv/graphs" << "/home/t" << "/srv/graphs" << "/srv/graphs/варианты-30.pdf"
        << "варианты-30.pdf";
    // The root already ends with a slash, so putting the name after it must not give two.
    QTest::newRow("a name proposed at the root") << "" << "/dev" << "/sys" << "/" << "/варианты-30.pdf"
                                                 << "варианты-30.pdf";
}

void TestModalWorld::fileDialogNeverStartsInKernelFolders()
{
    QFETCH(QString, fileName);
    QFETCH(QString, initialDir);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    QFETCH(QString, proposed);
    QFETCH(QString, proposedName);

    // Only the choice of folder and name is tested, without a dialog. The proposed name is
    // expected as a full path, or empty if there is nothing to propose.
    const FileDialogStart start = fileDialogStart(
        FileDialog{QStringLiteral("Текстовые файлы (*.txt)|*.txt"), initialDir, fileName, proposedName}, home);
    QCOMPARE(start.folder, folder);
    QCOMPARE(start.proposedName, proposed);
}

// Carries the choice over to the dialog really built. The file g.txt is not created here, so the
// name has to be proposed without the file being there.
void TestModalWorld::fileDialogOpensWhereItStarts_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("proposed");

    QTest::newRow("after a refused /dev/zero") << "/dev/zero" << false;
    QTest::newRow("after a graph saved here") << m_folder.filePath(QStringLiteral("g.txt")) << true;
}

void TestModalWorld::fileDialogOpensWhereItStarts()
{
    QFETCH(QString, fileName);
    QFETCH(bool, proposed);

    // One row covers opening and saving, since both dialogs must start in the same place.
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        FileDialogBox box(nullptr, FileDialog{QStringLiteral("Текстовые файлы (*.txt)|*.txt"), m_folder.path(), fileName},
                          mode);
        QCOMPARE(box.dialog().directory().absolutePath(), QDir(m_folder.path()).absolutePath());
        // With no file selected, value(0) gives an empty string and not an error. After /dev/zero
        // the check only asks that this name is not the one selected.
        QCOMPARE(box.dialog().selectedFiles().value(0) == fileName, proposed);
    }
}

void TestModalWorld::fileDialogTellsTypesByNameOnly()
{
    // Contents that Qt's guess from the first bytes would take for a PDF
    // document and a PNG picture.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Reports a file that cannot be opened or a short write as false. The file is closed when the
    // lambda returns, so its bytes are on disk before the dialog reads the folder.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(QStringLiteral("noext"), QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")));
    QVERIFY(write(QStringLiteral("graph.txt"), QByteArrayLiteral("\x89PNG\r\n\x1a\n")));
    const QMimeDatabase mimes;
    // Makes sure that looking at the contents really would give a PDF here. Without this the test
    // could pass on a system where the guess finds nothing, and prove nothing.
    QVERIFY(mimes.mimeTypeForFile(folder.filePath(QStringLiteral("noext"))).name() == QLatin1String("application/pdf"));

    FileDialogBox box(nullptr, FileDialog{QStringLiteral("Все файлы|*"), folder.path(), QString()},
                      QFileDialog::AcceptOpen);
    // The model is a child of Qt's own file dialog, and a native one would have none, so finding
    // it is a condition for the rest.
    auto *model = box.dialog().findChild<QFileSystemModel *>();
    QVERIFY(model);
    box.dialog().show();
    QVERIFY(QTest::qWaitForWindowExposed(&box.dialog()));
    // The model reads the folder in the background, so the file turns up only after some turns of
    // the event loop.
    QTRY_VERIFY(model->index(folder.filePath(QStringLiteral("graph.txt"))).isValid());
    const auto typeOf = [&](const QString &name) {
        return model->type(model->index(folder.filePath(name)));
    };
    // The details of an entry may come later than the entry, so the type is polled as well.
    // Without a suffix it is plain "File", and graph.txt is named after its suffix, although its
    // bytes begin like a PNG.
    QTRY_COMPARE(typeOf(QStringLiteral("noext")), QStringLiteral("File"));
    QTRY_COMPARE(typeOf(QStringLiteral("graph.txt")), QStringLiteral("txt File"));
    box.dialog().reject();
}

void TestModalWorld::fileDialogGrowsWithTheWindowFont()
{
    // Its column widths, side bar and window are sized for Qt's own font;
    // at the window's doubled font they take twice the room, within the screen.
    const FileDialog dialog{QStringLiteral("Текстовые файлы (*.txt)|*.txt"), m_folder.path(), QString()};
    // The two windows differ in nothing but the font, so any difference between the dialogs comes
    // from it.
    QWidget normal;
    normal.setFont(windowFont(1));
    QWidget doubled;
    doubled.setFont(windowFont(2));
    FileDialogBox small(&normal, dialog, QFileDialog::AcceptOpen);
    FileDialogBox large(&doubled, dialog, QFileDialog::AcceptOpen);
    small.dialog().show();
    large.dialog().show();
    QVERIFY(QTest::qWaitForWindowExposed(&large.dialog()));

    const QSize screen = large.dialog().screen()->availableGeometry().size();
    QVERIFY(large.dialog().width() <= screen.width() && large.dialog().height() <= screen.height());
    // Half as much again is asked for, not the full double, because the screen may hold the large
    // dialog back. A small one 600 wide would need a large one of at least 900.
    QVERIFY(large.dialog().width() >= small.dialog().width() * 3 / 2);
    const auto widthOf = [](FileDialogBox &box, const char *name) {
        QWidget *part = box.dialog().findChild<QWidget *>(QLatin1String(name));
        return part ? part->width() : 0;
    };
    QVERIFY(widthOf(large, "sidebar") >= widthOf(small, "sidebar") * 3 / 2);
    QHeaderView *smallColumns = small.dialog().findChild<QTreeView *>(QStringLiteral("treeView"))->header();
    QHeaderView *largeColumns = large.dialog().findChild<QTreeView *>(QStringLiteral("treeView"))->header();
    // The last column is left out: a tree view by default stretches it over the room that remains,
    // so its width tells nothing about the scale.
    for (int column = 0; column + 1 < smallColumns->count(); ++column)
        QVERIFY2(largeColumns->sectionSize(column) >= smallColumns->sectionSize(column) * 3 / 2,
                 qPrintable(QString::number(column)));
    small.dialog().reject();
    large.dialog().reject();
}

void TestModalWorld::variantsDialogLeadsToTheSaveDialog()
{
    // The user's hand, one step each time the dialog it waits for is the
    // active modal one: the save dialog cancelled goes back to the question,
    // with what was typed in it kept.
    const QString path = m_folder.filePath(QStringLiteral("klass.pdf"));
    // A step returns false if the dialog shown is not the one it waits for, and true once it has
    // acted. askVariants blocks until its dialogs are answered, so the steps have to be run from a
    // timer.
    QList<std::function<bool(QWidget *)>> steps {
        [](QWidget *w) {
            auto *box = qobject_cast<VariantsDialog *>(w);
            if (!box)
                return false;
            box->findChild<QSpinBox *>(QStringLiteral("variantsCount"))->setValue(12);
            box->findChild<QLineEdit *>(QStringLiteral("variantsSeed"))->setText(QStringLiteral("77"));
            box->findChild<QPushButton *>(QStringLiteral("variantsSave"))->click();
            return true;
        },
        [](QWidget *w) {
            auto *files = qobject_cast<QFileDialog *>(w);
            if (!files)
                return false;
            files->reject();
            return true;
        },
        [](QWidget *w) {
            auto *box = qobject_cast<VariantsDialog *>(w);
            // The values typed in the first step must still be there after the save dialog was
            // cancelled. If they are not, the step refuses and the hand records the dialog as
            // unexpected.
            if (!box || box->count() != 12 || box->seed() != 77)
                return false;
            box->findChild<QPushButton *>(QStringLiteral("variantsSave"))->click();
            return true;
        },
        [path](QWidget *w) {
            auto *files = qobject_cast<QFileDialog *>(w);
            if (!files)
                return false;
            // A full path is typed. No test puts klass.pdf into m_folder, so Enter can finish the
            // dialog at once, with no question about replacing.
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
            QTest::keyClick(files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            return true;
        },
    };
    QStringList unexpected;
    // Declared after the lists its handler uses by reference, so it is destroyed before them and
    // cannot fire on a list that is gone.
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Between two dialogs there is no modal widget. That tick is skipped and does not count as
        // something unexpected.
        if (!shown)
            return;
        if (!steps.isEmpty() && steps.first()(shown)) {
            // Taken off only after the step has returned, so a step should not stay inside a
            // dialog that it brings up itself.
            steps.removeFirst();
            return;
        }
        // Not the dialog the hand waits for: closed, so that the test fails instead of waiting.
        unexpected << QString::fromLatin1(shown->metaObject()->className());
        // The steps stay as they are, so each later dialog that does not fit is closed too, until
        // askVariants can return.
        shown->reject();
    });
    hand.start(20);

    QtModalWorld world;
    VariantsRequest request;
    // Differs from the 77 typed by the first step, so the comparison after the call proves that
    // the typed seed was taken over.
    request.seed = 5;
    request.file.Filter = QStringLiteral("Документы PDF (*.pdf)|*.pdf");
    request.file.InitialDir = m_folder.path();
    QVERIFY(world.askVariants(nullptr, request));
    QCOMPARE(unexpected, QStringList());
    QVERIFY(steps.isEmpty());
    QCOMPARE(request.count, 12);
    QCOMPARE(request.seed, quint64(77));
    QCOMPARE(request.target, VariantsRequest::Target::File);
    QCOMPARE(request.file.FileName, path);

    // Отмена gives up, the proposal untouched.
    steps << [](QWidget *w) {
        auto *box = qobject_cast<VariantsDialog *>(w);
        if (!box)
            return false;
        box->findChild<QSpinBox *>(QStringLiteral("variantsCount"))->setValue(3);
        box->findChild<QPushButton *>(QStringLiteral("variantsCancel"))->click();
        return true;
    };
    QVERIFY(!world.askVariants(nullptr, request));
    QCOMPARE(unexpected, QStringList());
    QVERIFY(steps.isEmpty());
    // The step set 3 before cancelling, so the 12 left from the first call shows that a cancelled
    // dialog writes nothing back.
    QCOMPARE(request.count, 12);
}

void TestModalWorld::variantsSaveProposesTheCountAndAsksBeforeReplacing()
{
    // The save dialog proposes «варианты-12.pdf» in the initial folder; the
    // name typed gets ".pdf", and as klass.pdf is there the question comes:
    // Нет goes back to the dialog, Да takes the name.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        // An empty file is enough, as only its being there matters. The inner block closes it
        // before the dialog opens.
        QFile old(folder.filePath(QStringLiteral("klass.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    // Filled by the steps and compared after askVariants returns. QVERIFY and QCOMPARE leave the
    // function with a plain return, so they cannot stand inside lambdas that return bool.
    QString proposed, openedIn;
    QStringList questions;
    const auto fileDialog = [](QWidget *w) { return qobject_cast<QFileDialog *>(w); };
    // The dialog is running when a step sees it: Enter is pressed once the
    // step is over, as the question it brings up runs until it is answered.
    const auto pressEnter = [](QFileDialog *files) {
        // The dialog is given as the timer's context, so the key press is dropped if the dialog is
        // destroyed first. The pointer is captured by value, because the step's local variable is
        // gone by then.
        QTimer::singleShot(0, files, [files] {
            QTest::keyClick(files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        });
    };
    const auto answer = [&](QWidget *w, QMessageBox::StandardButton button) {
        auto *question = qobject_cast<QMessageBox *>(w);
        if (!question)
            return false;
        // Recorded as the box's object name, a colon and its text, so one comparison later shows
        // both which question came and which file it named.
        questions << question->objectName() + QLatin1Char(':') + question->text();
        question->button(button)->click();
        return true;
    };
    // The order is: save with a count of 12, type "klass", answer No, press Enter again in the
    // file dialog, answer Yes. Two presses of Enter lead to two questions.
    QList<std::function<bool(QWidget *)>> steps {
        [](QWidget *w) {
            auto *box = qobject_cast<VariantsDialog *>(w);
            if (!box)
                return false;
            box->findChild<QSpinBox *>(QStringLiteral("variantsCount"))->setValue(12);
            box->findChild<QPushButton *>(QStringLiteral("variantsSave"))->click();
            return true;
        },
        [&](QWidget *w) {
            QFileDialog *files = fileDialog(w);
            if (!files)
                return false;
            // Read before the next lines overwrite it, since the proposal exists only until a name
            // is typed.
            proposed = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            openedIn = files->directory().absolutePath();
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("klass"));
            pressEnter(files);
            return true;
        },
        [&](QWidget *w) { return answer(w, QMessageBox::No); },
        [&](QWidget *w) {
            QFileDialog *files = fileDialog(w);
            if (!files)
                return false;
            // Nothing is typed again, so the name has to have stayed in the field after the answer
            // No.
            pressEnter(files);
            return true;
        },
        [&](QWidget *w) { return answer(w, QMessageBox::Yes); },
    };
    // The hand waits for each dialog as long as a loaded machine may take;
    // then it closes what is shown, so that the test fails instead of waiting.
    QElapsedTimer waited;
    waited.start();
    bool gaveUp = false;
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        // A refusal does not close the dialog here. Enter is pressed only after the step, so a
        // tick may still find the earlier dialog on top, which is no error.
        if (!steps.isEmpty() && steps.first()(shown)) {
            steps.removeFirst();
            // Each step gets its own 60 seconds, however long those before it took.
            waited.restart();
        } else if (waited.elapsed() > 60000) {
            // The clock is not restarted, so every following tick closes the next dialog as well,
            // until askVariants returns and the test can report.
            gaveUp = true;
            shown->reject();
        }
    });
    hand.start(20);

    QtModalWorld world;
    VariantsRequest request;
    request.seed = 5;
    request.file.Filter = QStringLiteral("Документы PDF (*.pdf)|*.pdf");
    request.file.InitialDir = folder.path();
    QVERIFY(world.askVariants(nullptr, request));
    QVERIFY(!gaveUp);
    QVERIFY(steps.isEmpty());
    QCOMPARE(proposed, QStringLiteral("варианты-12.pdf"));
    QCOMPARE(openedIn, QDir(folder.path()).absolutePath());
    QCOMPARE(questions.size(), 2);
    // Only the start is compared: the name must already carry ".pdf" although "klass" was typed,
    // while the wording after it is left free.
    for (const QString &question : questions)
        QVERIFY2(question.startsWith(QStringLiteral("replaceQuestion:klass.pdf")), qPrintable(question));
    QCOMPARE(request.target, VariantsRequest::Target::File);
    // The confirmed name is a full path with the suffix added, and not the bare word from the
    // field.
    QCOMPARE(request.file.FileName, folder.filePath(QStringLiteral("klass.pdf")));
}

int main(int argc, char **argv)
{
    // Written out instead of using QTEST_MAIN, because the settings paths have to be set before
    // the first file dialog creates its QSettings. The application object comes first, as widgets
    // cannot exist without it.
    QApplication app(argc, argv);
    // Qt's file dialog keeps its history and its columns in the user's
    // settings; the program keeps none, and neither do its tests.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, noSettingsFolder());
    // Made after the application and so destroyed before it. Its temporary folder goes with it
    // once the run is over.
    TestModalWorld test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modal_world.moc"
