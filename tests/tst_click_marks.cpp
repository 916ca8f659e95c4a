// The window shows what each click of "Шаг >>" read and wrote as marks on the
// cells and items, frames what the next click will read, and puts both into
// words under the views and on the step button.
#include "fake_modal_world.h"
#include "raw_files.h"
#include "contrast.h"
#include "ui/window/main_form.h"
#include "ui/widgets/mark_style.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

QString letter(MarkKind kind)
{
    return kind == MarkKind::Read ? QStringLiteral("R") : QStringLiteral("W");
}

// Every mark the window's lists and tables carry, as "lbE 2 R, mi 3,1 W, …",
// lists first, then the tables column by column.
QString marksText(GraphState &s)
{
    QStringList parts;
    for (int i = 0; i < s.lbE.Count(); ++i)
        if (s.lbE.mark(i) != MarkKind::None)
            parts << QStringLiteral("lbE %1 %2").arg(i).arg(letter(s.lbE.mark(i)));
    const auto grid = [&](const char *name, const StringGrid &g, int firstRow) {
        for (int c = 1; c <= g.ColCount(); ++c)
            for (int r = firstRow; r <= g.RowCount(); ++r)
                if (g.mark(c, r) != MarkKind::None)
                    parts << QStringLiteral("%1 %2,%3 %4").arg(QLatin1String(name)).arg(c).arg(r).arg(letter(g.mark(c, r)));
    };
    grid("mi", s.gridmi, 1);
    grid("ms", s.gridms, 1);
    grid("ls", s.gridls, 0);
    return parts.join(QStringLiteral(", "));
}

QString column(const char *name, int col, int first, int last, const char *kind)
{
    QStringList parts;
    for (int r = first; r <= last; ++r)
        parts << QStringLiteral("%1 %2,%3 %4").arg(QLatin1String(name)).arg(col).arg(r).arg(QLatin1String(kind));
    return parts.join(QStringLiteral(", "));
}

// The outline of the next read: "lbE 3", "mi 2,1 10x1" (column, row, size) or "".
QString outlineText(GraphState &s)
{
    QStringList parts;
    if (s.lbE.nextRead() >= 0)
        parts << QStringLiteral("lbE %1").arg(s.lbE.nextRead());
    const auto grid = [&](const char *name, const StringGrid &g) {
        const QRect r = g.nextRead();
        if (!r.isEmpty())
            parts << QStringLiteral("%1 %2,%3 %4x%5").arg(QLatin1String(name)).arg(r.x()).arg(r.y()).arg(r.height()).arg(r.width());
    };
    grid("mi", s.gridmi);
    grid("ms", s.gridms);
    grid("ls", s.gridls);
    return parts.join(QStringLiteral(", "));
}

using testgraphs::contrast;

struct Window
{
    FakeModalWorld fake;
    TfrmMain form{fake};
    GraphState &s = form.state();

    void step(int clicks)
    {
        for (int i = 0; i < clicks; ++i)
            form.btnStep->click();
    }
};

} // namespace

class TestClickMarks : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void marksOfTheLastClick_data();
    void marksOfTheLastClick();
    void marksGoWithReEditCommitRestartAndLoad();
    void selectionIsNotAMark();
    void summaryUnderTheViewsAndOnTheStepButton();
    void marksReadWellOnScreenAndProjector();
};

void TestClickMarks::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestClickMarks::marksOfTheLastClick_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("outline");

    // The default graph: "0;2", "0;6", "1;2", "2;5", "3;5", "4;6", "1;4", "2;4".
    QTest::newRow("stage 0: the item read, its column written")
        << 3 << "lbE 2 R, " + column("mi", 3, 1, 10, "W") << "lbE 3";
    QTest::newRow("end of stage 0: the emptied list carries nothing")
        << 8 << column("mi", 8, 1, 10, "W") << "mi 1,1 10x1";
    QTest::newRow("stage 1: a column read, a pair written")
        << 9 << column("mi", 1, 1, 10, "R") + ", ms 1,3 W, ms 3,1 W" << "mi 2,1 10x1";
    QTest::newRow("end of stage 1: the emptied matrix carries nothing")
        << 16 << "ms 3,5 W, ms 5,3 W" << "ms 1,1 1x10";
    QStringList row2;
    for (int c = 1; c <= 10; ++c)
        row2 << QStringLiteral("ms %1,3 R").arg(c);
    // Marks are listed column by column, so the read row and the written list interleave.
    QTest::newRow("stage 2: a row read, its list written")
        << 19
        << QStringLiteral("ms 1,3 R, ms 2,3 R, ms 3,3 R, ms 4,3 R, ms 5,3 R, ms 6,3 R, ms 7,3 R, ms 8,3 R, ms 9,3 R, "
                          "ms 10,3 R, ls 1,2 W, ls 2,2 W, ls 3,2 W, ls 4,2 W")
        << "ms 1,4 1x10";
    QTest::newRow("stage 3: entries passed over, the items that listed them, the new item")
        << 31 << "lbE 0 R, lbE 2 R, lbE 4 W, ls 1,2 R, ls 2,2 R, ls 3,2 R" << "ls 4,2 1x1";
    QTest::newRow("the restart leaves no marks") << 35 << "" << "lbE 0";
}

void TestClickMarks::marksOfTheLastClick()
{
    QFETCH(int, clicks);
    QFETCH(QString, marks);
    QFETCH(QString, outline);

    Window w;
    w.form.btnOK->click();
    QCOMPARE(outlineText(w.s), QStringLiteral("lbE 0"));
    w.step(clicks);
    QVERIFY(w.fake.messages.isEmpty());
    QCOMPARE(marksText(w.s), marks);
    QCOMPARE(outlineText(w.s), outline);
}

void TestClickMarks::marksGoWithReEditCommitRestartAndLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("graph.txt"));
    QVERIFY(writeRaw(file, "1 2\r\n2 3"));

    Window w;
    w.form.btnOK->click();
    w.step(3);
    QVERIFY(!marksText(w.s).isEmpty());

    w.form.btnCreateGraph->click(); // editing mode: no marks, no outline
    QCOMPARE(marksText(w.s), QString());
    QCOMPARE(outlineText(w.s), QString());

    w.form.btnOK->click();
    QCOMPARE(marksText(w.s), QString());
    QCOMPARE(outlineText(w.s), QStringLiteral("lbE 0"));

    w.step(10);
    QVERIFY(!marksText(w.s).isEmpty());
    w.fake.fileAnswers << file;
    w.form.btnLoadFile->click();
    QVERIFY(w.fake.messages.isEmpty());
    QCOMPARE(w.s.lb.items(), QStringList({"1;2", "2;3"}));
    QCOMPARE(marksText(w.s), QString());
    QCOMPARE(outlineText(w.s), QStringLiteral("lbE 0"));

    // A click that fails leaves no marks of the click before it.
    w.step(1);
    QVERIFY(!marksText(w.s).isEmpty());
    w.s.replaceEdges({QStringLiteral("1;2"), QStringLiteral("x;1")}); // unreadable, as only a fault could make it
    w.step(1);
    QCOMPARE(w.fake.messages.size(), 1);
    QCOMPARE(marksText(w.s), QString());
}

void TestClickMarks::selectionIsNotAMark()
{
    Window w;
    w.form.btnOK->click();
    QItemSelectionModel *cells = w.form.gridmi->selectionModel();
    const QModelIndex cell = w.s.gridmi.index(2, 0); // row V2, column E1
    cells->select(cell, QItemSelectionModel::ClearAndSelect);
    w.s.lbE.setItemIndex(1);

    w.step(1); // writes column E1, reads item 0
    // The selection goes at each click: a selected cell never looks like a mark.
    QCOMPARE(cells->selectedIndexes(), QModelIndexList{});
    QCOMPARE(w.s.lbE.ItemIndex(), 1);
    QCOMPARE(w.s.gridmi.mark(1, 3), MarkKind::Written);
    QCOMPARE(cell.data(markrole::Kind).toInt(), int(MarkKind::Written));
    QCOMPARE(w.s.lbE.mark(1), MarkKind::None);

    // Selecting a marked item does not change its mark, nor the mark the selection.
    w.s.lbE.setItemIndex(0);
    QCOMPARE(w.s.lbE.mark(0), MarkKind::Read);
    QCOMPARE(w.s.lbE.ItemIndex(), 0);
}

void TestClickMarks::summaryUnderTheViewsAndOnTheStepButton()
{
    Window w;
    QCOMPARE(w.form.lblStepSummary->text().trimmed(), QString()); // editing mode
    QCOMPARE(w.form.btnStep->toolTip(), QString());

    w.form.btnOK->click();
    const QString afterCommit = QStringLiteral("Далее: ребро 0;2 из списка рёбер → столбец E1 матрицы инцидентности");
    QCOMPARE(w.form.lblStepSummary->text(), QLatin1Char('\n') + afterCommit);
    QCOMPARE(w.form.btnStep->toolTip(), afterCommit);

    w.step(13);
    const QString screen = QStringLiteral("Столбец E5: единицы в строках V3 и V5 (ребро 3;5) → X в строке V3 столбца V5 и наоборот\n"
                                          "Далее: столбец E6 матрицы инцидентности → X в матрице смежности");
    const QString full = QStringLiteral("Столбец E5: единицы в строках V3 и V5 (ребро 3;5) → X в строке V3 столбца V5 и в строке V5 столбца V3\n"
                                        "Далее: столбец E6 матрицы инцидентности → X в матрице смежности");
    // On screen in a form that fits the strip; whole on the button and for the screen reader.
    QCOMPARE(w.form.lblStepSummary->text(), screen);
    QCOMPARE(w.form.btnStep->toolTip(), full);
    QCOMPARE(w.form.btnStep->toolTip(), full);

    w.form.btnCreateGraph->click();
    QCOMPARE(w.form.lblStepSummary->text().trimmed(), QString());
    QCOMPARE(w.form.btnStep->toolTip(), QString());

    // The summary takes no focus and never lies on another control.
    QCOMPARE(w.form.lblStepSummary->focusPolicy(), Qt::NoFocus);
    for (QWidget *control : w.form.findChildren<QWidget *>()) {
        if (control == w.form.lblStepSummary || control->parentWidget() != &w.form)
            continue;
        if (control->objectName().startsWith(QLatin1String("shpArrow4")) || control == w.form.lblArrow4) {
            // The bottom arrow runs round the strip: its head and uprights stay clear.
            QVERIFY2(!control->geometry().intersects(w.form.lblStepSummary->geometry())
                         || control->objectName() == QLatin1String("shpArrow4_2"),
                     qPrintable(control->objectName()));
            continue;
        }
        QVERIFY2(!control->geometry().intersects(w.form.lblStepSummary->geometry()), qPrintable(control->objectName()));
    }
    QVERIFY(w.form.lblStepSummary->geometry().bottom() < w.form.shpArrow4_2->geometry().top());
}

void TestClickMarks::marksReadWellOnScreenAndProjector()
{
    const QColor white(255, 255, 255);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    for (MarkKind kind : {MarkKind::Read, MarkKind::Written}) {
        // On a projector a fill paler than 1.5:1 against white washes out.
        QVERIFY(contrast(mark::fill(kind), white) >= 1.5);
        QVERIFY(contrast(mark::MarkedText, mark::fill(kind)) >= 7.0);
        QVERIFY(contrast(mark::frame(kind), white) >= 3.0);
        QVERIFY(contrast(mark::frame(kind), buttonFace) >= 3.0);
    }
    // Told apart by the frame's style as well as by colour, and both apart
    // from the outline of the next read.
    QVERIFY(mark::frameStyle(MarkKind::Read) != mark::frameStyle(MarkKind::Written));
    QVERIFY(mark::NextStyle != mark::frameStyle(MarkKind::Read));
    QVERIFY(mark::NextStyle != mark::frameStyle(MarkKind::Written));
    // The outline follows the palette's text, so it shows on a dark desktop too.
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    QVERIFY(contrast(mark::nextFrame(dark), dark.color(QPalette::Base)) >= 3.0);
    QVERIFY(contrast(mark::nextFrame(QApplication::palette()), white) >= 3.0);
}

QTEST_MAIN(TestClickMarks)
#include "tst_click_marks.moc"
