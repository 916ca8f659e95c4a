// The window's "Сохранить" and "Загрузить": the dialogs they run, the files
// they write, the graph a loaded file gives, and that a file that cannot be
// loaded leaves the window exactly as it was.
#include "raw_files.h"
#include "editing/edge_editor.h"
#include "editing/files/recovery_file.h"
#include "fake_modal_world.h"
#include "ui/window/main_form.h"
#include "ui/window/unsaved_work.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The text before the bar is what the user sees, the part after it the file mask. Both dialogs are
// expected to carry exactly this string.
const QString Filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

// Gives an empty array when the file cannot be opened, so a caller has to check the size before it
// trusts a comparison.
QByteArray defaultFileBytes()
{
    QFile file(QStringLiteral(VIRLAN_TEST_DATA "/default_graph.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are included so that a leftover temporary file shows up, and sorting by name
// makes the list comparable.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Where a window is in its cycle when the file operation starts: the number of
// "Шаг >>" clicks after the commit, and the stage they lead to on the default graph.
struct Situation
{
    const char *name;
    int clicks;
    // Holds only for the default graph and its number of edges. loadStartsAFreshCycle checks it
    // before loading, so a change in the step sequence shows there first.
    int stage;
};

// Both loading tables combine each of their files with each of these, since a load has to behave
// the same wherever the cycle stands.
const Situation Situations[] = {
    {"just committed", 0, 0},
    {"mid-cycle, stage 1", 10, 1},
    {"mid-cycle, stage 3", 29, 3},
};

// The window opens in editing mode, where "Шаг >>" is disabled, so the commit has to come before
// the clicks.
void enterSituation(TfrmMain &form, int clicks)
{
    form.btnOK->click();
    for (int i = 0; i < clicks; ++i)
        form.btnStep->click();
}

// Writes the grid's size and then one line per non-empty cell with its position, so two snapshots
// differ only in lines that name the changed cells.
void addCells(QStringList &out, const char *name, const StringGrid &grid)
{
    out << QStringLiteral("%1 size %2x%3").arg(name).arg(grid.ColCount()).arg(grid.RowCount());
    // Texts beyond the shown columns are kept too, so look past them.
    const int lastCol = std::max(grid.ColCount() + 1, 40);
    // Goes one row beyond the last and includes row and column 0, the headings. A 9-column grid is
    // searched up to column 40.
    for (int row = 0; row <= grid.RowCount() + 1; ++row)
        for (int col = 0; col <= lastCol; ++col)
            if (!grid.Cells(col, row).isEmpty())
                out << QStringLiteral("%1(%2,%3)=%4").arg(name).arg(col).arg(row).arg(grid.Cells(col, row));
}

// Everything the user sees of the graph and the cycle, and the mode; compared
// line by line, a difference names what changed.
QStringList snapshot(TfrmMain &form)
{
    // Both lists are recorded, the edited one and the committed one, along with the counters of
    // the cycle, because a failed load could disturb one and leave the other.
    GraphState &s = form.state();
    QStringList out;
    out << "lb=" + s.lb.items().join(QLatin1Char(' ')) << "lbE=" + s.lbE.items().join(QLatin1Char(' '))
        << QStringLiteral("CountE=%1 StepStage=%2 StepLine=%3 StepCol=%4")
               .arg(s.CountE).arg(s.StepStage).arg(s.StepLine).arg(s.StepCol);
    addCells(out, "gridmi", s.gridmi);
    addCells(out, "gridms", s.gridms);
    addCells(out, "gridls", s.gridls);
    out << "cur=" + form.lblCurView->text() << "next=" + form.lblNextView->text();
    // The colours of the arrows show which stage is active, so they belong to what must not
    // change.
    for (TLabel *head : {form.lblArrow1, form.lblArrow2, form.lblArrow3, form.lblArrow4})
        out << head->objectName() + "=" + head->fontColor().name();
    for (TShape *shaft : {form.shpArrow1, form.shpArrow2, form.shpArrow3, form.shpArrow4_1, form.shpArrow4_2,
                          form.shpArrow4_3})
        out << shaft->objectName() + "=" + shaft->penColor().name() + "/" + shaft->brushColor().name();
    // The mode is taken from the lesson and, separately, from the buttons, so the two drifting
    // apart is noticed too.
    out << QStringLiteral("editing=%1 step=%2 create=%3 load=%4 save=%5")
               .arg(form.lesson().isEditing())
               .arg(form.btnStep->isEnabled())
               .arg(form.btnCreateGraph->isEnabled())
               .arg(form.btnLoadFile->isEnabled())
               .arg(form.btnSaveFile->isEnabled());
    return out;
}

// Serves as the failure text where no message is expected: the test log then shows what the window
// complained about instead of just a false condition.
QString messagesText(const FakeModalWorld &fake)
{
    QStringList out;
    for (const RecordedMessage &m : fake.messages)
        out << QStringLiteral("[%1] %2 (%3)").arg(m.caption, m.text).arg(int(m.icon));
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Every test gives the window a FakeModalWorld whose queues answer the dialogs and questions in
// advance and whose lists record what was asked. The files are real ones in a temporary folder.
// Answers have to be queued before the click that uses them, as the click runs the whole
// operation.
class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void dialogsStartInTheCurrentFolder();
    void saveFileNameRule_data();
    void saveFileNameRule();
    void saveWritesTheGraphOverAnExistingFile();
    void cancelledSaveChangesNothing();
    void saveIntoMissingFolder();

    void loadStartsAFreshCycle_data();
    void loadStartsAFreshCycle();
    void badFileLosesNothing_data();
    void badFileLosesNothing();
    void roundTrip_data();
    void roundTrip();

    void endingAsksBeforeUnsavedWorkGoes_data();
    void endingAsksBeforeUnsavedWorkGoes();
    void loadAsksBeforeUnsavedWorkGoes_data();
    void loadAsksBeforeUnsavedWorkGoes();
    void openedAtStart_data();
    void openedAtStart();
    void sameGraphIsTheSameMultisetOfPairs_data();
    void sameGraphIsTheSameMultisetOfPairs();
};

// A row combines a graph kept from the last run with a file on the command line. Taking the kept
// graph leaves it unsaved; a graph read from a file, or the default one, is not.
void TestFiles::openedAtStart_data()
{
    QTest::addColumn<bool>("kept");      // a graph was kept when the last run ended
    QTest::addColumn<bool>("takeKept");  // the answer to the offer
    QTest::addColumn<QString>("file");   // the file named on the command line: "good", "bad" or none
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("error"); // caption of a box, "" for none
    const QStringList fromFile {QStringLiteral("3;4"), QStringLiteral("5;6")};
    const QStringList kept {QStringLiteral("1;7")};
    QTest::newRow("a file") << false << false << "good" << fromFile << false << "";
    QTest::newRow("a bad file: the error, the default graph in editing mode")
        << false << false << "bad" << GraphState::defaultEdges() << false << "Вирлан";
    QTest::newRow("a kept graph taken") << true << true << "" << kept << true << "";
    QTest::newRow("a kept graph declined") << true << false << "" << GraphState::defaultEdges() << false << "";
    // The kept graph is taken first and becomes unsaved work, so opening the file has to ask. The
    // queued answer discards it and the file's edges win.
    QTest::newRow("a kept graph taken, then a file: asked before it goes")
        << true << true << "good" << fromFile << false << "";
}

// Builds the kept graph and the file first, then opens the window the way a program start does,
// through openAtStart.
void TestFiles::openedAtStart()
{
    QFETCH(bool, kept);
    QFETCH(bool, takeKept);
    QFETCH(QString, file);
    QFETCH(QStringList, edges);
    QFETCH(bool, unsaved);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // Points the XDG state folder into the temporary directory before recovery::keep or the window
    // runs, so the test stays apart from a graph kept by a real session of the same user.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    if (kept)
        QVERIFY(!recovery::keep({QStringLiteral("1;7")}).isEmpty());
    // Stays empty when the row names no file, which is how openAtStart is told that there is none.
    QString path;
    if (!file.isEmpty()) {
        path = dir.filePath(QStringLiteral("graph.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Reads as 3;4 and 5;6, or fails at the x. The QFile is destroyed at the end of this
        // block, which flushes the text to disk before the window reads it.
        f.write(file == QLatin1String("good") ? "3 4\r\n5 6" : "3 x");
    }
    FakeModalWorld fake;
    TfrmMain form(fake);
    // Both answers are queued in every row, needed or not; the counts below tell how many
    // questions were really asked.
    fake.yesNoAnswers.enqueue(takeKept);
    fake.saveAnswers.enqueue(SaveChanges::Discard);
    form.openAtStart(path);
    QCOMPARE(fake.questions.size(), kept ? 1 : 0);
    QCOMPARE(form.state().lb.items(), edges);
    QCOMPARE(form.unsavedWork().edgesToKeep().has_value(), unsaved);
    // The question comes up only if there is unsaved work to lose: a kept graph that was taken and
    // a file that would replace it.
    QCOMPARE(fake.saveQuestions, kept && takeKept && !file.isEmpty() ? 1 : 0);
    QCOMPARE(fake.messages.isEmpty(), error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(fake.messages.first().caption, error);
    // A loaded or kept graph is shown at once in viewing mode; only the default graph waits in
    // editing mode. In the row with the bad file the list is the default one, so editing is
    // expected.
    QCOMPARE(form.lesson().isEditing(), edges == GraphState::defaultEdges());
    // The kept graph is offered once.
    QVERIFY(recovery::pending().isEmpty());
    // qputenv changes the whole process, so the variable is dropped again for the tests that
    // follow.
    qunsetenv("XDG_STATE_HOME");
}

void TestFiles::dialogsStartInTheCurrentFolder()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    // Saving and loading are disabled in editing mode, so the graph is committed first. The same
    // line opens most tests below.
    form.btnOK->click();

    // Each run looks at the current folder anew.
    fake.currentDir = QStringLiteral("/first");
    form.btnSaveFile->click();
    form.btnLoadFile->click();
    fake.currentDir = QStringLiteral("/second");
    form.btnSaveFile->click();
    form.btnLoadFile->click();

    QCOMPARE(fake.saveDialogs.size(), 2);
    QCOMPARE(fake.openDialogs.size(), 2);
    QCOMPARE(fake.saveDialogs.at(0).InitialDir, QStringLiteral("/first"));
    QCOMPARE(fake.saveDialogs.at(1).InitialDir, QStringLiteral("/second"));
    QCOMPARE(fake.openDialogs.at(0).InitialDir, QStringLiteral("/first"));
    QCOMPARE(fake.openDialogs.at(1).InitialDir, QStringLiteral("/second"));
    // The filter is checked on the first run of each dialog, the folder on both.
    QCOMPARE(fake.saveDialogs.at(0).Filter, Filter);
    QCOMPARE(fake.openDialogs.at(0).Filter, Filter);
    QVERIFY2(fake.messages.isEmpty(), qPrintable(messagesText(fake)));
}

// The check for ".txt" is case-sensitive and never replaces anything: a name with another ending,
// "TXT" included, gets ".txt" appended.
void TestFiles::saveFileNameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");

    QTest::newRow("no extension") << "graph" << "graph.txt";
    QTest::newRow("upper-case extension") << "graph.TXT" << "graph.TXT.txt";
    QTest::newRow("other extension") << "graph.dat" << "graph.dat.txt";
    QTest::newRow(".txt kept") << "graph.txt" << "graph.txt";
}

void TestFiles::saveFileNameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnOK->click();

    // The fake save dialog returns this path as the name the user typed, before the rule is
    // applied.
    fake.fileAnswers << dir.filePath(typed);
    form.btnSaveFile->click();
    QVERIFY2(fake.messages.isEmpty(), qPrintable(messagesText(fake)));
    // Lists the whole folder, so a second file under the typed name or a leftover temporary file
    // fails the test too.
    QCOMPARE(entriesOf(dir.path()), QStringList{saved});
    QCOMPARE(form.svdlg.FileName, dir.filePath(saved));

    // The next save proposes the name the file got.
    fake.fileAnswers << QString();
    form.btnSaveFile->click();
    QCOMPARE(fake.saveDialogs.size(), 2);
    QCOMPARE(fake.saveDialogs.last().FileName, dir.filePath(saved));
}

void TestFiles::saveWritesTheGraphOverAnExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("graph.txt");
    // 100 bytes are more than the 38 of the graph: if the old file were overwritten without being
    // cut, sevens would remain at the end.
    QVERIFY(writeRaw(path, QByteArray(100, '7')));

    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnOK->click();
    fake.fileAnswers << path;
    form.btnSaveFile->click();

    QVERIFY2(fake.messages.isEmpty(), qPrintable(messagesText(fake))); // no "replace?" question either
    QCOMPARE(fake.saveDialogs.size(), 1);
    const QByteArray expected = defaultFileBytes();
    // Guards the comparison below: defaultFileBytes gives an empty array when the sample cannot be
    // read, and this line then fails first.
    QCOMPARE(expected.size(), 38);
    QCOMPARE(readRaw(path), expected);
}

void TestFiles::cancelledSaveChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString earlier = dir.filePath("earlier.txt");

    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnOK->click();
    // Two answers for two saves: the path for the first, and an empty text, which stands for a
    // cancelled dialog, for the second.
    fake.fileAnswers << earlier << QString();
    form.btnSaveFile->click();
    // With the first file gone, anything found in the folder later can only come from the
    // cancelled save.
    QVERIFY(QFile::remove(earlier));
    const QStringList before = snapshot(form);

    form.btnSaveFile->click();
    QCOMPARE(fake.saveDialogs.size(), 2);
    // The cancelled dialog must not overwrite the remembered name with its empty answer.
    QCOMPARE(form.svdlg.FileName, earlier);
    QCOMPARE(entriesOf(dir.path()), QStringList());
    QCOMPARE(snapshot(form), before);
    QVERIFY2(fake.messages.isEmpty(), qPrintable(messagesText(fake)));
}

void TestFiles::saveIntoMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnOK->click();
    const QStringList before = snapshot(form);
    // Only the folder is missing, so the failure has to name the folder and not the file. The
    // folder must not be created on the way either, as the empty listing below checks.
    fake.fileAnswers << dir.filePath("missing/graph");
    form.btnSaveFile->click();

    QCOMPARE(fake.messages.size(), 1);
    QCOMPARE(fake.messages.at(0).text, QStringLiteral("Invalid filename."));
    QCOMPARE(fake.messages.at(0).detail, QStringLiteral("Папка не найдена: ") + dir.filePath("missing"));
    QCOMPARE(fake.messages.at(0).caption, QStringLiteral("Вирлан"));
    QCOMPARE(int(fake.messages.at(0).icon), int(MessageIcon::Error));
    QCOMPARE(entriesOf(dir.path()), QStringList());
    QCOMPARE(snapshot(form), before);
}

// The files cover fewer edges than the default graph and more, a loop, a trailing line break and a
// byte order mark, each loaded at every point in Situations.
void TestFiles::loadStartsAFreshCycle_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("stage"); // before the load

    QByteArray twelve;
    QStringList twelveItems;
    // Twelve edges outnumber the default eight, so the grid has to grow to 13 columns. For i = 4
    // the pair is 4 and 13 % 10 = 3, giving "4;3".
    for (int i = 0; i < 12; ++i) {
        const int a = i % 10, b = (i * 3 + 1) % 10;
        twelve += QByteArray::number(a) + ' ' + QByteArray::number(b) + "\r\n";
        twelveItems << QStringLiteral("%1;%2").arg(a).arg(b);
    }
    // Takes off the last CR LF, so the content ends without a line break, as a saved file does.
    twelve.chop(2);

    const struct
    {
        const char *name;
        QByteArray content;
        QStringList items;
    } files[] = {
        {"self-loop", "5 5", {"5;5"}},
        {"three pairs", "9 0\r\n3 7\r\n1 8", {"9;0", "3;7", "1;8"}},
        {"twelve pairs", twelve, twelveItems},
        {"line break after the last pair", "0 1\n2 3\n", {"0;1", "2;3"}},
        {"byte order mark first", "\xEF\xBB\xBF" "4 6\r\n6 8\r\n", {"4;6", "6;8"}},
    };
    for (const auto &file : files)
        for (const Situation &at : Situations)
            QTest::addRow("%s, %s", file.name, at.name) << file.content << file.items << at.clicks << at.stage;
}

// Leaves an older cycle at some stage, loads, and checks that the window looks like one that was
// just committed with the new graph. One more step then shows that the cycle really runs on the
// loaded edges.
void TestFiles::loadStartsAFreshCycle()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, items);
    QFETCH(int, clicks);
    QFETCH(int, stage);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("graph.txt");
    QVERIFY(writeRaw(path, content));

    FakeModalWorld fake;
    TfrmMain form(fake);
    GraphState &s = form.state();
    enterSituation(form, clicks);
    // Makes sure the clicks led to the stage the row speaks of; otherwise the test could pass
    // without ever having left stage 0.
    QCOMPARE(s.StepStage, stage);

    fake.fileAnswers << path;
    form.btnLoadFile->click();
    QVERIFY2(fake.messages.isEmpty(), qPrintable(messagesText(fake)));

    const int n = int(items.size());
    QCOMPARE(s.lb.items(), items);
    QCOMPARE(s.CountE, n);
    QCOMPARE(s.lbE.items(), items);
    // A column for each edge and one for the headings, so the file with the single loop gives 2.
    QCOMPARE(s.gridmi.ColCount(), n + 1);
    for (int k = 1; k <= n; ++k)
        QCOMPARE(s.gridmi.Cells(k, 0), QStringLiteral("E%1").arg(k));

    // Loading includes the commit: no click on btnOK is needed, and the window is in viewing mode
    // right away.
    QVERIFY(!form.lesson().isEditing());
    QVERIFY(form.grbSetGraph->isHidden());
    QVERIFY(form.btnStep->isEnabled());
    QCOMPARE(s.StepStage, 0);
    QCOMPARE(s.StepLine, 0);
    QCOMPARE(form.lblCurView->text(), QStringLiteral("Список рёбер"));
    QCOMPARE(form.lblNextView->text(), QStringLiteral("Матрица инцидентности"));
    QCOMPARE(form.lblArrow1->fontColor(), Red);
    QCOMPARE(form.shpArrow1->brushColor(), Red);
    for (TLabel *head : {form.lblArrow2, form.lblArrow3, form.lblArrow4})
        QCOMPARE(head->fontColor(), Black);

    // Nothing of the cycle that ran before is left in the tables.
    for (int row = 1; row <= 10; ++row) {
        // Column 40 is far beyond the visible grid. Texts outside the shown columns are kept when
        // a grid shrinks, and they would reappear once a larger graph widened it again.
        for (int col = 1; col <= 40; ++col)
            QVERIFY2(s.gridmi.Cells(col, row).isEmpty(), qPrintable(QStringLiteral("gridmi(%1,%2)").arg(col).arg(row)));
        // gridms starts with " O" on its diagonal and nothing else. The space before the letter is
        // part of the cell.
        for (int col = 1; col <= 10; ++col)
            QCOMPARE(s.gridms.Cells(col, row), col == row ? QStringLiteral(" O") : QString());
    }
    for (int row = 0; row <= 9; ++row)
        for (int col = 1; col <= 11; ++col)
            QVERIFY2(s.gridls.Cells(col, row).isEmpty(), qPrintable(QStringLiteral("gridls(%1,%2)").arg(col).arg(row)));

    // The next step is the first stage-0 step on the loaded graph.
    form.btnStep->click();
    QVERIFY2(fake.messages.isEmpty(), qPrintable(messagesText(fake)));
    // An item is vertex, separator, vertex, so the digits are at positions 0 and 2.
    const int a = items.first().at(0).digitValue();
    const int b = items.first().at(2).digitValue();
    // Vertex v is in row v + 1, under the heading row. For "9;0" rows 10 and 1 get " 1" and the
    // others " 0"; for the loop "5;5" only row 6 does.
    for (int v = 0; v <= 9; ++v)
        QCOMPARE(s.gridmi.Cells(1, v + 1), v == a || v == b ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    // A step fills the column of one edge. With more edges left the stage stays 0, StepLine moves
    // to 1 and the second column is still empty; with a single edge that step ends the stage.
    if (n > 1) {
        QCOMPARE(s.StepStage, 0);
        QCOMPARE(s.StepLine, 1);
        QVERIFY(s.gridmi.Cells(2, 1).isEmpty());
    } else {
        QCOMPARE(s.StepStage, 1);
        QCOMPARE(form.lblCurView->text(), QStringLiteral("Матрица инцидентности"));
    }
}

// Each kind of failure has its own text and detail. Files without pairs are reported like the
// commit of an empty graph, with the plain caption and no icon, while the others use the error box
// with the program's name.
void TestFiles::badFileLosesNothing_data()
{
    QTest::addColumn<QString>("name");      // the path chosen, inside the test's folder unless absolute
    QTest::addColumn<QByteArray>("content"); // written there first unless null; "<folder>" makes a folder
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("detail"); // %1 the path, %2 the test's folder
    QTest::addColumn<int>("clicks");

    const QString report = QStringLiteral("Вирлан");
    const QString empty = QStringLiteral("Не имеет смысла создавать пустой граф!");
    const QString plain = QStringLiteral("Ошибка");
    const QString noPairs = QStringLiteral("В файле нет ни одной пары чисел: %1");
    // The contents rely on null and empty being different: QByteArray() means that no file is
    // created, "" that a file of zero bytes is.
    const struct
    {
        const char *name;
        QString path;
        QByteArray content;
        QString text;
        QString caption;
        MessageIcon icon;
        QString detail;
    } files[] = {
        {"missing file", "absent.txt", QByteArray(), "File not found.", report, MessageIcon::Error,
         "Файл не найден: %1"},
        {"missing folder", "absent/graph.txt", QByteArray(), "Invalid filename.", report, MessageIcon::Error,
         "Папка не найдена: %2/absent"},
        {"folder as the file", "folder.txt", "<folder>", "File access denied.", report, MessageIcon::Error,
         "Это папка, а не файл: %1"},
        {"named pipe", "pipe.txt", "<pipe>", "File access denied.", report, MessageIcon::Error,
         "Это не обычный файл: %1"},
        {"device", "/dev/zero", QByteArray(), "File access denied.", report, MessageIcon::Error,
         "Это не обычный файл: %1"},
        {"malformed number", "graph.txt", "0 2\r\n7 x\r\n1 2", "Invalid numeric input.", report, MessageIcon::Error,
         "Строка 2: «x» — не число."},
        {"number outside 0..9", "graph.txt", "12 3", "Invalid numeric input.", report, MessageIcon::Error,
         "Строка 1: «12» — номер вершины должен быть от 0 до 9."},
        {"odd count of numbers", "graph.txt", "1 2 3", "Invalid numeric input.", report, MessageIcon::Error,
         "В файле нечётное количество чисел: у числа 3 в строке 1 нет пары."},
        {"empty file", "graph.txt", "", empty, plain, MessageIcon::None, noPairs},
        {"file starting with byte 26", "graph.txt", "\x1A" "0 1\r\n2 3", empty, plain, MessageIcon::None, noPairs},
        {"only line breaks", "graph.txt", "\r\n\r\n\n", empty, plain, MessageIcon::None, noPairs},
    };
    for (const auto &file : files)
        for (const Situation &at : Situations)
            QTest::addRow("%s, %s", file.name, at.name) << file.path << file.content << file.text << file.caption
                                                        << int(file.icon) << file.detail << at.clicks;
}

// Takes a snapshot before the load and another after the message; any difference means the failed
// load has touched the window.
void TestFiles::badFileLosesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(QString, detail);
    QFETCH(int, clicks);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "/dev/zero" is used as it stands; all other names go into the temporary folder.
    const QString path = QDir::isAbsolutePath(name) ? name : dir.filePath(name);
    // The folder and the pipe are made by their own calls. Opening a pipe for reading waits until
    // someone writes, and /dev/zero never ends, so the load has to look at the kind of file before
    // it reads, or the test would hang.
    if (content == "<folder>")
        QVERIFY(QDir(dir.path()).mkdir(name));
    else if (content == "<pipe>")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (!content.isNull())
        QVERIFY(writeRaw(path, content));

    FakeModalWorld fake;
    TfrmMain form(fake);
    enterSituation(form, clicks);
    const QStringList before = snapshot(form);

    fake.fileAnswers << path;
    form.btnLoadFile->click();

    // One box only: a failure must not be followed by a second complaint, for instance about an
    // empty graph.
    QCOMPARE(fake.messages.size(), 1);
    QCOMPARE(fake.messages.at(0).text, text);
    QCOMPARE(fake.messages.at(0).caption, caption);
    QCOMPARE(int(fake.messages.at(0).icon), icon);
    // The markers are filled with replace and not arg, since some details contain neither, and arg
    // would print a warning for them. The copy is needed because replace changes the text in
    // place.
    QCOMPARE(fake.messages.at(0).detail,
             QString(detail).replace(QLatin1String("%1"), path).replace(QLatin1String("%2"), dir.path()));
    QCOMPARE(snapshot(form), before);
}

void TestFiles::roundTrip_data()
{
    QTest::addColumn<QStringList>("items");

    QTest::newRow("default graph") << GraphState::defaultEdges();
    QTest::newRow("one edge, high vertex first") << QStringList{"9;0"};
    // The Add button refuses loops and parallel edges, but a file may hold them, and they have to
    // come back in the same order and direction. replaceEdges puts them in without those checks.
    QTest::newRow("self-loop and parallel edges") << QStringList{"5;5", "1;2", "2;1", "1;2"};
}

// Saves the graph, puts another in its place and loads the first one back, so the final list can
// only have come from the file.
void TestFiles::roundTrip()
{
    QFETCH(QStringList, items);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeModalWorld fake;
    TfrmMain form(fake);
    GraphState &s = form.state();

    // The window opens in editing mode.
    s.replaceEdges(items);
    form.btnOK->click();

    // Saved, replaced by another graph, loaded back.
    const QString path = dir.filePath("graph.txt");
    // The queued path answers the save dialog; the same path is queued again further down for the
    // open dialog.
    fake.fileAnswers << path;
    form.btnSaveFile->click();
    form.btnCreateGraph->click();
    // This commit makes "3;4" the current graph. It differs from the saved one, and so it is the
    // unsaved work that the load asks about.
    s.replaceEdges({"3;4"});
    form.btnOK->click();
    // The other graph was never saved: it may go.
    fake.saveAnswers << SaveChanges::Discard;
    fake.fileAnswers << path;
    form.btnLoadFile->click();

    QVERIFY2(fake.messages.isEmpty(), qPrintable(messagesText(fake)));
    // Only the load asks. Saving and going back to editing did not raise the question.
    QCOMPARE(fake.saveQuestions, 1);
    QCOMPARE(s.lb.items(), items);
    QCOMPARE(s.CountE, int(items.size()));
}

// Seven situations for each of three ways to leave. The question is expected only with an added
// edge that was not saved, and only a cancelled question or save dialog keeps the program running.
void TestFiles::endingAsksBeforeUnsavedWorkGoes_data()
{
    QTest::addColumn<QString>("graph");  // "unchanged", "added", "loaded", "saved"
    QTest::addColumn<QString>("ending"); // "exit" (the button «Выход»), "Esc", "close" (the window's close button)
    QTest::addColumn<QString>("answer"); // "", "yes" (Да, the save dialog confirmed), "yes, cancelled", "no", "cancel"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("saved");
    for (const char *ending : {"exit", "Esc", "close"}) {
        QTest::addRow("started with, %s", ending) << "unchanged" << ending << "" << false << true << false;
        // The last value is false although the graph was saved: the column says whether the ending
        // itself writes the file, and the test removes the earlier one.
        QTest::addRow("saved after a change, %s", ending) << "saved" << ending << "" << false << true << false;
        QTest::addRow("an edge added, %s, Да", ending) << "added" << ending << "yes" << true << true << true;
        QTest::addRow("an edge added, %s, Да, dialog cancelled", ending)
            << "added" << ending << "yes, cancelled" << true << false << false;
        QTest::addRow("an edge added, %s, Нет", ending) << "added" << ending << "no" << true << true << false;
        QTest::addRow("an edge added, %s, Отмена", ending) << "added" << ending << "cancel" << true << false << false;
        QTest::addRow("a loaded graph, %s", ending) << "loaded" << ending << "" << false << true << false;
    }
}

// Prepares the graph, queues the answers, ends the program in the chosen way, then compares the
// questions, the ending and the file on disk.
void TestFiles::endingAsksBeforeUnsavedWorkGoes()
{
    QFETCH(QString, graph);
    QFETCH(QString, ending);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, ends);
    QFETCH(bool, saved);

    QTemporaryDir dir;
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    // The Esc key goes to the widget with the focus, which exists only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString path = dir.filePath(QStringLiteral("graph.txt"));
    // Adds "7;9", which is not in the default graph, as the last edge.
    if (graph == QLatin1String("added") || graph == QLatin1String("saved")) {
        form.mskV1->setText(QStringLiteral("7"));
        form.mskV2->setText(QStringLiteral("9"));
        form.btnAddE->click();
    }
    form.btnOK->click();
    if (graph == QLatin1String("saved")) {
        fake.fileAnswers << path;
        form.btnSaveFile->click();
        QVERIFY(QFile::exists(path));
        // Removed so that a file found at this path afterwards must have been written while
        // ending. The loaded file is removed below for the same reason.
        QFile::remove(path);
    }
    if (graph == QLatin1String("loaded")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 1\r\n1 2");
        file.close();
        fake.fileAnswers << path;
        form.btnLoadFile->click();
        QFile::remove(path);
    }
    if (answer == QLatin1String("yes")) {
        fake.saveAnswers << SaveChanges::Save;
        fake.fileAnswers << path;
    } else if (answer == QLatin1String("yes, cancelled")) {
        // The user agrees to save and then cancels the save dialog. Nothing was written, so the
        // program must not end.
        fake.saveAnswers << SaveChanges::Save;
        fake.fileAnswers << QString();
    } else if (answer == QLatin1String("no")) {
        fake.saveAnswers << SaveChanges::Discard;
    } else if (answer == QLatin1String("cancel")) {
        fake.saveAnswers << SaveChanges::Cancel;
    }
    // Counts from here, so a question raised while the graph was being prepared is not mistaken
    // for one raised by the ending.
    const int questions = fake.saveQuestions;

    bool closed = false;
    if (ending == QLatin1String("exit"))
        form.btnExit->click();
    else if (ending == QLatin1String("Esc"))
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
    else
        closed = form.close();

    QCOMPARE(fake.saveQuestions - questions, asked ? 1 : 0);
    // The window's close button is judged by what close() returns, the other two ways by an exit
    // code that the fake recorded instead of ending the test program.
    const bool ended = ending == QLatin1String("close") ? closed : !fake.exitCodes.isEmpty();
    QCOMPARE(ended, ends);
    // Exactly one exit, with code 0; a second request would make the list longer.
    if (ends && ending != QLatin1String("close"))
        QCOMPARE(fake.exitCodes, QList<int>({0}));
    QCOMPARE(QFile::exists(path), saved);
    if (saved) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The added edge is the last pair, and no line break follows it, so these bytes prove that
        // the changed graph was saved.
        QVERIFY(file.readAll().endsWith("\r\n7 9"));
    }
    // After a recorded exit or a cancelled ending the window is still open. hide() puts it away
    // without the question that close() would raise again.
    form.hide();
}

// Loading through the button and dropping a file on the window must treat unsaved work alike. The
// answer travels as an int and is cast back to SaveChanges in the test.
void TestFiles::loadAsksBeforeUnsavedWorkGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("loads");
    for (const char *how : {"load", "drop"}) {
        QTest::addRow("%s, Нет", how) << how << int(SaveChanges::Discard) << true;
        QTest::addRow("%s, Отмена", how) << how << int(SaveChanges::Cancel) << false;
    }
}

void TestFiles::loadAsksBeforeUnsavedWorkGoes()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("3 4");
    file.close();

    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnAddE->click(); // 0;1 joins the default graph
    form.btnOK->click();
    // Taken after the edge was added, so a cancelled load has to keep the changed graph and not
    // just the default one.
    const QStringList before = form.state().lb.items();
    fake.saveAnswers << SaveChanges(answer);
    if (how == QLatin1String("load")) {
        fake.fileAnswers << path;
        form.btnLoadFile->click();
        // Cancelled, the question ends the load before its dialog.
        QCOMPARE(fake.openDialogs.size(), loads ? 1 : 0);
    } else {
        // The events below hold only a pointer to this object, so it has to live until both have
        // been sent.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        // A window that refuses the enter event would get no drop from the system, so this is
        // checked before the drop is sent by hand.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(400, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        QVERIFY(drop.isAccepted());
        // The drop is confirmed first; the question comes after it.
        QCOMPARE(fake.saveQuestions, 0);
        // Runs the event loop until the question has come: the drop only schedules the load, so
        // that the program the file came from is not kept waiting for an answer.
        QTRY_COMPARE(fake.saveQuestions, 1);
    }
    QCOMPARE(fake.saveQuestions, 1);
    QCOMPARE(form.state().lb.items(), loads ? QStringList({QStringLiteral("3;4")}) : before);
}

// Order of the edges and direction within an edge do not matter, but the number of parallel edges
// does.
void TestFiles::sameGraphIsTheSameMultisetOfPairs_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same list") << QStringList {"0;2", "1;3"} << QStringList {"0;2", "1;3"} << true;
    QTest::newRow("another order") << QStringList {"0;2", "1;3"} << QStringList {"1;3", "0;2"} << true;
    QTest::newRow("a pair turned round") << QStringList {"0;2", "1;3"} << QStringList {"2;0", "1;3"} << true;
    QTest::newRow("a parallel edge fewer") << QStringList {"0;2", "2;0"} << QStringList {"0;2"} << false;
    // Both lists have three items and the same two distinct edges; only the counts differ, 2 and 1
    // against 1 and 2. Comparing lengths and sets would wrongly call them equal.
    QTest::newRow("parallel edges counted")
        << QStringList {"0;2", "0;2", "1;3"} << QStringList {"0;2", "1;3", "1;3"} << false;
    QTest::newRow("another edge") << QStringList {"0;2"} << QStringList {"0;3"} << false;
    QTest::newRow("both empty") << QStringList {} << QStringList {} << true;
    // Only the first and third characters count: "1;2;3" is the edge of 1 and 2, which "2;1"
    // matches turned round, and "0;4" matches "4;0".
    QTest::newRow("a text read as a pair matches that edge") << QStringList {"1;2;3", "0;4"}
                                                             << QStringList {"4;0", "2;1"} << true;
    // Texts that give no edge are compared as they are, also without regard to order.
    QTest::newRow("texts that are no edge, in another order") << QStringList {"x", "0;2", "y"}
                                                              << QStringList {"y", "2;0", "x"} << true;
    QTest::newRow("another text that is no edge") << QStringList {"x", "0;2"} << QStringList {"y", "0;2"} << false;
}

void TestFiles::sameGraphIsTheSameMultisetOfPairs()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(bool, same);
    QCOMPARE(editor::sameGraph(a, b), same);
    // Asked both ways because a check that only looked for each edge of the first list in the
    // second would accept a missing edge in one of the two directions.
    QCOMPARE(editor::sameGraph(b, a), same);
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
