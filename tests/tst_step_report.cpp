// What each click of the step button reports: the cells and items it read and
// wrote, what the next click will read, and the words the window shows for it.
#include "editing/edge_editor.h"
#include "test_graphs.h"
#include "views/graph_state.h"
#include "views/step_summary.h"
#include "views/stepper.h"

#include <QtTest>

#include <algorithm>

namespace {

// Gives the short tokens that the expected texts below are written in. The switch has no default,
// so compilers can warn when an enumerator is not handled; a value outside the enum yields an
// empty name.
QString viewName(View view)
{
    switch (view) {
    case View::lb: return QStringLiteral("lb");
    case View::lbE: return QStringLiteral("lbE");
    case View::gridmi: return QStringLiteral("mi");
    case View::gridms: return QStringLiteral("ms");
    case View::gridls: return QStringLiteral("ls");
    }
    return QString();
}

// "mi 3,1 mi 3,2 …" for table cells, "lbE 4" for list items, in the order given.
template <typename Spots>
QString spotsText(const Spots &spots)
{
    // Nothing is sorted or merged, so comparing the text also checks the order of the spots and
    // any repeats. An empty collection gives "", which is how rows say that a click wrote nothing.
    QStringList parts;
    for (const Spot &s : spots) {
        // List items are known by their row alone, counted from 0. Table cells print the column
        // before the row, so "ms 1,3" is column 1, row 3.
        if (s.view == View::lb || s.view == View::lbE)
            parts << QStringLiteral("%1 %2").arg(viewName(s.view)).arg(s.row);
        else
            parts << QStringLiteral("%1 %2,%3").arg(viewName(s.view)).arg(s.col).arg(s.row);
    }
    return parts.join(QLatin1Char(' '));
}

// The ten data cells of a column of gridmi, or of a row of gridms.
QString miColumn(int col)
{
    QStringList parts;
    // Starts at 1 because row 0 is not a data cell. Vertex Vn therefore sits in row n + 1: V0 in
    // row 1, V9 in row 10.
    for (int row = 1; row <= 10; ++row)
        parts << QStringLiteral("mi %1,%2").arg(col).arg(row);
    return parts.join(QLatin1Char(' '));
}

// Takes the table row, not the vertex number: V2 is msRow(3). A row past 10 is accepted too, and
// the case of a row beyond V9 relies on that.
QString msRow(int row)
{
    QStringList parts;
    for (int col = 1; col <= 10; ++col)
        parts << QStringLiteral("ms %1,%2").arg(col).arg(row);
    return parts.join(QLatin1Char(' '));
}

using testgraphs::Conversion;

// The list is built on the first call and then shared, so it is not created during static
// initialisation.
const QStringList &defaultGraph()
{
    static const QStringList edges = GraphState::defaultEdges();
    return edges;
}

} // namespace

// Plays a graph forward to a chosen click and compares what that click reports, as cells and as
// Russian sentences, with a table of expected values. Each row builds its own Conversion, so rows
// do not depend on each other or on their order. The report describes the click just made, while
// the "next" column is worked out from the state the click left behind. The last four slots check
// small wordings that need no conversion.
class TestStepReport : public QObject
{
    Q_OBJECT

private slots:
    void readAndWritten_data();
    void readAndWritten();
    void summaryOfEachClick_data();
    void summaryOfEachClick();
    void editWords_data();
    void editWords();
    void edgesWordFollowsTheCount_data();
    void edgesWordFollowsTheCount();
};

// Clicks count from 1 over a whole cycle. With the default graph's eight edges, clicks 1 to 8 are
// stage 0, 9 to 16 stage 1, 17 to 26 stage 2 with one click per vertex row, and 27 to 35 stage 3:
// eight edges added, then the restart.
void TestStepReport::readAndWritten_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("stageEnded");
    QTest::addColumn<bool>("cycleEnded");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("next");

    const QStringList d = defaultGraph();
    QTest::newRow("stage 0, first edge") << d << 1 << 0 << false << false << "lb 0" << miColumn(1) << "lb 1";
    // The next read is already column 1 of the incidence matrix: the state has moved to stage 1 by
    // the time the click returns.
    QTest::newRow("stage 0, last edge ends the stage")
        << d << 8 << 0 << true << false << "lb 7" << miColumn(8) << miColumn(1);
    // Column E1 holds edge 0;2. With vertices shifted by one, V0 and V2 become table positions 1
    // and 3, which gives the mirrored cells 1,3 and 3,1.
    QTest::newRow("stage 1, first pair") << d << 9 << 1 << false << false << miColumn(1) << "ms 1,3 ms 3,1"
                                         << miColumn(2);
    QTest::newRow("stage 1, last pair ends the stage")
        << d << 16 << 1 << true << false << miColumn(8) << "ms 3,5 ms 5,3" << msRow(1);
    // Click 19 is the third of stage 2, hence V2 in table row 3. Its four neighbours go to columns
    // 1 to 4 of list row 2: list rows use the vertex number unshifted.
    QTest::newRow("stage 2, row of V2") << d << 19 << 2 << false << false << msRow(3)
                                        << "ls 1,2 ls 2,2 ls 3,2 ls 4,2" << msRow(4);
    QTest::newRow("stage 2, vertex without neighbours writes nothing")
        << d << 24 << 2 << false << false << msRow(8) << "" << msRow(9);
    QTest::newRow("stage 2, last row ends the stage") << d << 26 << 2 << true << false << msRow(10) << ""
                                                      << "ls 1,0";
    QTest::newRow("stage 3, first edge") << d << 27 << 3 << false << false << "ls 1,0" << "lbE 0" << "ls 2,0";
    // The click runs through V2's list until it finds an edge not yet listed. V0 is read and 0;2
    // found at item 0, V1 is read and 1;2 found at item 2, then V4 is read and 2;4 is new, so it
    // is written as item 4.
    QTest::newRow("stage 3, passes over listed edges")
        << d << 31 << 3 << false << false << "ls 1,2 lbE 0 ls 2,2 lbE 2 ls 3,2" << "lbE 4" << "ls 4,2";
    // With no new edge left, the click reads the remaining entries of V5 and V6, each followed by
    // the item that already holds its edge, and writes nothing. It sets cycleEnded but not
    // stageEnded, and the next read is the first edge again.
    QTest::newRow("stage 3, the last click restarts")
        << d << 35 << 3 << false << true
        << "ls 1,5 lbE 5 ls 2,5 lbE 6 ls 1,6 lbE 1 ls 2,6 lbE 7" << "" << "lb 0";

    // Click 3 is the first of stage 1, after two edges in stage 0. V5 lies at position 6, and both
    // mirrored cells are the same one, so 6,6 is reported once.
    const QStringList loop = {"5;5", "1;5"};
    QTest::newRow("self-loop, stage 0") << loop << 1 << 0 << false << false << "lb 0" << miColumn(1) << "lb 1";
    QTest::newRow("self-loop, stage 1: one cell") << loop << 3 << 1 << false << false << miColumn(1) << "ms 6,6"
                                                  << miColumn(2);
    // Click 5 is 3 + 2, the second column of stage 1. Edge 2;1 repeats 1;2, yet its two cells are
    // still reported as written although they hold their X already.
    const QStringList parallel = {"1;2", "2;1", "3;4"};
    QTest::newRow("parallel edge, stage 1: the pair again")
        << parallel << 5 << 1 << false << false << miColumn(2) << "ms 2,3 ms 3,2" << miColumn(3);
    // Twelve edges from V0 to V1 to V9 and then to V1 to V3 again. More than ten edges push stage
    // 2 past the ten rows of the table.
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("0;%1").arg(1 + i % 9);
    // 12 + 12 + 11 is the eleventh row of stage 2, V10. The read cells are still reported, with
    // row number 11, while nothing is written.
    QTest::newRow("stage 2, a row beyond V9 reads and writes nothing shown")
        << many << 12 + 12 + 11 << 2 << false << false << msRow(11) << "" << msRow(12);
}

void TestStepReport::readAndWritten()
{
    QFETCH(QStringList, edges);
    QFETCH(int, click);
    QFETCH(int, stage);
    QFETCH(bool, stageEnded);
    QFETCH(bool, cycleEnded);
    QFETCH(QString, read);
    QFETCH(QString, written);
    QFETCH(QString, next);

    Conversion c(edges);
    // clickNumber() has to come before nextRead() below, because the latter looks at the state
    // this click leaves in c.s.
    const StepReport r = c.clickNumber(click);
    QCOMPARE(r.stage, stage);
    QCOMPARE(r.stageEnded, stageEnded);
    QCOMPARE(r.cycleEnded, cycleEnded);
    QCOMPARE(spotsText(r.read), read);
    QCOMPARE(spotsText(r.written), written);
    QCOMPARE(spotsText(stepper::nextRead(c.s)), next);
}

// A full text that says no more than the screen's.
const QString sameAsScreen;

// Each row gives the short text for the screen, the full text and the announcement of the next
// click. Sums such as 2 + 2 + 10 + 1 spell out the clicks of stages 0, 1 and 2 and then the
// position within stage 3.
void TestStepReport::summaryOfEachClick_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("full"); // sameAsScreen where the two are one
    QTest::addColumn<QString>("next");

    const QStringList d = defaultGraph();
    // Click 0 means that no click was made: the last-click text is empty while the next step is
    // already announced.
    QTest::newRow("after the commit") << d << 0 << "" << sameAsScreen
                                      << "Далее: ребро 0;2 из списка рёбер → столбец E1 матрицы инцидентности";
    QTest::newRow("stage 0, an edge")
        << d << 3 << "Ребро 1;2 → столбец E3: единицы в строках V1 и V2, в остальных нули" << sameAsScreen
        << "Далее: ребро 2;5 из списка рёбер → столбец E4 матрицы инцидентности";
    // The edge is named as entered, 5;3, but the rows are listed in ascending order. The screen
    // text drops the remark about zeros once the end of the stage has to be added; the full text
    // keeps it.
    QTest::newRow("stage 0, higher vertex first, the end of the stage")
        << QStringList{"5;3"} << 1
        << "Ребро 5;3 → столбец E1: единицы в строках V3 и V5. Матрица инцидентности готова, список рёбер очищен"
        << "Ребро 5;3 → столбец E1: единицы в строках V3 и V5, в остальных нули. "
           "Матрица инцидентности готова, список рёбер очищен"
        << "Далее: столбец E1 матрицы инцидентности → X в матрице смежности";
    QTest::newRow("stage 0, a self-loop")
        << QStringList{"4;4", "1;2"} << 1 << "Петля 4;4 → столбец E1: единица в строке V4, в остальных нули"
        << sameAsScreen << "Далее: ребро 1;2 из списка рёбер → столбец E2 матрицы инцидентности";
    QTest::newRow("stage 1, a pair")
        << d << 13 << "Столбец E5: единицы в строках V3 и V5 (ребро 3;5) → X в строке V3 столбца V5 и наоборот"
        << "Столбец E5: единицы в строках V3 и V5 (ребро 3;5) → X в строке V3 столбца V5 и в строке V5 столбца V3"
        << "Далее: столбец E6 матрицы инцидентности → X в матрице смежности";
    // With the end of the stage appended, the screen text leaves out the edge's name in brackets,
    // which click 13 above still shows.
    QTest::newRow("stage 1, the end of the stage")
        << d << 16
        << "Столбец E8: единицы в строках V2 и V4 → X в строке V2 столбца V4 и наоборот. Матрица смежности готова"
        << "Столбец E8: единицы в строках V2 и V4 (ребро 2;4) → X в строке V2 столбца V4 и в строке V4 столбца V2. "
           "Матрица смежности готова, матрица инцидентности очищена"
        << "Далее: строка V0 матрицы смежности → список V0";
    // The second edge was entered as 4;1 but is named 1;4 here, because a column of the incidence
    // matrix keeps only which rows hold a one, not their order.
    QTest::newRow("stage 1, a parallel edge")
        << QStringList{"1;4", "4;1", "2;3"} << 5
        << "Столбец E2: единицы в строках V1 и V4 (ребро 1;4) → X уже стоят (кратное ребро)"
        << "Столбец E2: единицы в строках V1 и V4 (ребро 1;4) → X там уже стоят: "
           "матрица смежности не различает кратные рёбра"
        << "Далее: столбец E3 матрицы инцидентности → X в матрице смежности";
    QTest::newRow("stage 1, a self-loop")
        << QStringList{"4;4", "1;2"} << 3 << "Столбец E1: единица только в строке V4 (петля 4;4) → X на диагонали в строке V4"
        << "Столбец E1: единица только в строке V4 (петля 4;4) → X на диагонали в строке V4 столбца V4"
        << "Далее: столбец E2 матрицы инцидентности → X в матрице смежности";
    // Both edges are the loop 4;4, so click 4, the second of stage 1, finds the diagonal X in
    // place and also ends the stage.
    QTest::newRow("stage 1, a parallel self-loop ends the stage")
        << QStringList{"4;4", "4;4"} << 4
        << "Столбец E2: единица только в строке V4 (петля) → X на диагонали уже стоит. Матрица смежности готова"
        << "Столбец E2: единица только в строке V4 (петля 4;4) → X на диагонали уже стоит: матрица смежности не "
           "различает кратные петли. Матрица смежности готова, матрица инцидентности очищена"
        << "Далее: строка V0 матрицы смежности → список V0";
    // V0, V1 and V4, V5 stay written out on the screen: a run of two is not shortened to a range.
    QTest::newRow("stage 2, a list") << d << 19 << "Строка V2: X в столбцах V0, V1, V4, V5 — это список V2"
                                     << "Строка V2: X в столбцах V0, V1, V4, V5 — эти вершины записаны в список V2"
                                     << "Далее: строка V3 матрицы смежности → список V3";
    QTest::newRow("stage 2, one neighbour") << d << 20 << "Строка V3: X в столбце V5 — это список V3"
                                            << "Строка V3: X в столбце V5 — вершина V5 записана в список V3"
                                            << "Далее: строка V4 матрицы смежности → список V4";
    // 4 + 4 + 5 is the fifth row of stage 2, V4. Its neighbours V3 to V6 form one run, which the
    // screen shortens to a range while the full text names each. V4 is in its own list because of
    // the loop.
    QTest::newRow("stage 2, a self-loop in the list")
        << QStringList{"4;4", "3;4", "4;5", "4;6"} << 4 + 4 + 5
        << "Строка V4: X в столбцах V3–V6 — это список V4 (V4 — петля)"
        << "Строка V4: X в столбцах V3, V4, V5, V6 — эти вершины записаны в список V4 (V4 — петля)"
        << "Далее: строка V5 матрицы смежности → список V5";
    QTest::newRow("stage 2, an empty row") << d << 24 << "В строке V7 нет X — список V7 пуст" << sameAsScreen
                                           << "Далее: строка V8 матрицы смежности → список V8";
    QTest::newRow("stage 2, the end of the stage")
        << d << 26 << "В строке V9 нет X — список V9 пуст. Списки смежности готовы"
        << "В строке V9 нет X — список V9 пуст. Списки смежности готовы, в матрице смежности осталась только диагональ"
        << "Далее: список V0, вершина V2 — есть ли ребро 0;2 в списке рёбер?";
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("0;%1").arg(1 + i % 9);
    QTest::newRow("stage 2, a row beyond the table")
        << many << 12 + 12 + 11 << "Строки V10 в матрице смежности нет (вершины V0–V9) — ничего не записано"
        << sameAsScreen << "Далее: строки V11 в матрице смежности нет — шаг ничего не запишет";
    // Stage 2 takes 13 clicks for these 12 edges, against 10 for the small graphs, so its last row
    // is V12.
    QTest::newRow("stage 2, the end of the stage beyond the table")
        << many << 12 + 12 + 13
        << "Строки V12 в матрице смежности нет (вершины V0–V9) — ничего не записано. Списки смежности готовы"
        << "Строки V12 в матрице смежности нет (вершины V0–V9) — ничего не записано. "
           "Списки смежности готовы, в матрице смежности осталась только диагональ"
        << "Далее: список V0, вершина V1 — есть ли ребро 0;1 в списке рёбер?";
    // Click 14 ends stage 2. V0 has no neighbours, so the announcement says its list is empty and
    // goes on to the first entry that exists.
    QTest::newRow("stage 3 begins past an empty list")
        << QStringList{"4;4", "1;2"} << 2 + 2 + 10 << "В строке V9 нет X — список V9 пуст. Списки смежности готовы"
        << "В строке V9 нет X — список V9 пуст. Списки смежности готовы, в матрице смежности осталась только диагональ"
        << "Далее: список V0 пуст; список V1, вершина V2 — есть ли ребро 1;2 в списке рёбер?";
    QTest::newRow("stage 3 begins at a self-loop")
        << QStringList{"0;0", "0;1"} << 2 + 2 + 10 << "В строке V9 нет X — список V9 пуст. Списки смежности готовы"
        << "В строке V9 нет X — список V9 пуст. Списки смежности готовы, в матрице смежности осталась только диагональ"
        << "Далее: V0 в своём списке — есть ли петля 0;0 в списке рёбер?";
    QTest::newRow("stage 3, a new self-loop")
        << QStringList{"0;0", "0;1"} << 2 + 2 + 10 + 1 << "V0 в своём списке: петля 0;0 — добавляем в список рёбер"
        << sameAsScreen << "Далее: список V0, вершина V1 — есть ли ребро 0;1 в списке рёбер?";
    QTest::newRow("stage 3, a new edge")
        << d << 27 << "В списке V0 вершина V2: ребра 0;2 ещё нет — добавляем в список рёбер" << sameAsScreen
        << "Далее: список V0, вершина V6 — есть ли ребро 0;6 в списке рёбер?";
    QTest::newRow("stage 3, the list read to its end")
        << d << 28 << "В списке V0 вершина V6: ребра 0;6 ещё нет — добавляем в список рёбер" << sameAsScreen
        << "Далее: список V0 пройден; список V1, вершина V2 — есть ли ребро 1;2 в списке рёбер?";
    // Click 15 adds 1;2 from V1's list. Click 16 then meets V1 in V2's list, whose edge is already
    // written, before it reaches the loop. As the skipped entry lies in another list, the screen
    // only counts it.
    QTest::newRow("stage 3, a new self-loop after an entry passed over")
        << QStringList{"4;4", "1;2"} << 2 + 2 + 10 + 2
        << "Пропущена 1 вершина, её ребро уже записано. V4 в своём списке: петля 4;4 — добавляем"
        << "В списке V2 вершина V1: ребро 1;2 уже записано (из списка V1) — пропускаем. "
           "V4 в своём списке: петля 4;4 — добавляем в список рёбер"
        << "Далее: списки пройдены до конца — восстановленный список рёбер заменит исходный, цикл начнётся заново";
    QTest::newRow("stage 3, passing over listed edges")
        << d << 31 << "В списке V2: V0, V1 пропускаем (рёбра 0;2, 1;2 уже записаны); V4 — ребра 2;4 ещё нет, добавляем"
        << "В списке V2 вершины V0, V1: рёбра 0;2, 1;2 уже записаны — пропускаем. "
           "В списке V2 вершина V4: ребра 2;4 ещё нет — добавляем в список рёбер"
        << "Далее: список V2, вершина V5 — есть ли ребро 2;5 в списке рёбер?";
    // The skipped entry and the new edge lie in the same list V1, so the screen names both in one
    // sentence instead of giving a count.
    QTest::newRow("stage 3, one entry passed over")
        << QStringList{"0;1", "1;2"} << 2 + 2 + 10 + 2
        << "В списке V1: V0 пропускаем (ребро 0;1 уже записано); V2 — ребра 1;2 ещё нет, добавляем"
        << "В списке V1 вершина V0: ребро 0;1 уже записано (из списка V0) — пропускаем. "
           "В списке V1 вершина V2: ребра 1;2 ещё нет — добавляем в список рёбер"
        << "Далее: список V1 пройден; список V2, вершина V1 — есть ли ребро 1;2 в списке рёбер?";
    QTest::newRow("stage 3, a self-loop after an entry passed over in its list")
        << QStringList{"1;4", "4;4"} << 2 + 2 + 10 + 2
        << "В списке V4: V1 пропускаем (ребро 1;4 уже записано); V4 — петля 4;4, добавляем"
        << "В списке V4 вершина V1: ребро 1;4 уже записано (из списка V1) — пропускаем. "
           "V4 в своём списке: петля 4;4 — добавляем в список рёбер"
        << "Далее: списки пройдены до конца — восстановленный список рёбер заменит исходный, цикл начнётся заново";
    QTest::newRow("stage 3, an entry passed over in the list before")
        << QStringList{"0;1", "2;3"} << 2 + 2 + 10 + 2
        << "Пропущена 1 вершина, её ребро уже записано. В списке V2 вершина V3: ребра 2;3 ещё нет — добавляем"
        << "В списке V1 вершина V0: ребро 0;1 уже записано (из списка V0) — пропускаем. "
           "В списке V2 вершина V3: ребра 2;3 ещё нет — добавляем в список рёбер"
        << "Далее: список V2 пройден; список V3, вершина V2 — есть ли ребро 2;3 в списке рёбер?";
    // The last click of the default graph: two lists are left and the screen still names them,
    // while the full text gives every vertex with its edge.
    QTest::newRow("stage 3, the restart")
        << d << 35
        << "Списки V5, V6: их рёбра уже записаны. Список рёбер восстановлен (8 из 8) и упорядочен; "
           "цикл начинается заново"
        << "Пропускаем 4 вершины, их рёбра уже записаны: в списке V5 вершины V2, V3 (2;5, 3;5); "
           "в списке V6 вершины V0, V4 (0;6, 4;6). "
           "Список рёбер восстановлен (8 рёбер из 8) и упорядочен по возрастанию; цикл начинается заново"
        << "Далее: ребро 0;2 из списка рёбер → столбец E1 матрицы инцидентности";
    QTest::newRow("stage 3, the restart past one list")
        << QStringList{"0;9"} << 1 + 1 + 10 + 2
        << "Список V9: его ребро уже записано. Список рёбер восстановлен (1 из 1) и упорядочен; цикл начинается заново"
        << "В списке V9 вершина V0: ребро 0;9 уже записано (из списка V0) — пропускаем. "
           "Список рёбер восстановлен (1 ребро из 1) и упорядочен по возрастанию; цикл начинается заново"
        << "Далее: ребро 0;9 из списка рёбер → столбец E1 матрицы инцидентности";
    // Six lists are passed over, too many for the screen to name, so it speaks of the remaining
    // ones. The seventh click of stage 3 is the restart, after six edges added.
    QTest::newRow("stage 3, the restart past more lists than are named")
        << QStringList{"0;1", "0;2", "0;4", "0;5", "0;7", "0;8"} << 6 + 6 + 10 + 7
        << "Остальные списки: их рёбра уже записаны. Список рёбер восстановлен (6 из 6) и упорядочен; "
           "цикл начинается заново"
        << "Пропускаем 6 вершин, их рёбра уже записаны: в списке V1 вершина V0 (0;1); в списке V2 вершина V0 (0;2); "
           "в списке V4 вершина V0 (0;4); в списке V5 вершина V0 (0;5); в списке V7 вершина V0 (0;7); "
           "в списке V8 вершина V0 (0;8). "
           "Список рёбер восстановлен (6 рёбер из 6) и упорядочен по возрастанию; цикл начинается заново"
        << "Далее: ребро 0;1 из списка рёбер → столбец E1 матрицы инцидентности";
    // V9's list holds nothing but V9 itself. Click 13 adds the loop, so the restart at click 14
    // has no entries left to skip and says nothing about them.
    QTest::newRow("stage 3, the restart with nothing passed over")
        << QStringList{"9;9"} << 1 + 1 + 10 + 2
        << "Список рёбер восстановлен (1 из 1) и упорядочен; цикл начинается заново"
        << "Список рёбер восстановлен (1 ребро из 1) и упорядочен по возрастанию; цикл начинается заново"
        << "Далее: ребро 9;9 из списка рёбер → столбец E1 матрицы инцидентности";
    // The adjacency matrix merged 1;4 and 4;1, so stage 3 adds two edges and restarts on its third
    // click. The text reports 2 of 3 and gives the reason.
    QTest::newRow("stage 3, parallel edges come back as one")
        << QStringList{"1;4", "4;1", "2;3"} << 3 + 3 + 10 + 3
        << "Список рёбер восстановлен (2 из 3: кратные рёбра — по одному разу) и упорядочен; цикл начинается заново"
        << "Пропускаем 2 вершины, их рёбра уже записаны: в списке V3 вершина V2 (2;3); в списке V4 вершина V1 (1;4). "
           "Список рёбер восстановлен (2 ребра из 3: кратные рёбра — по одному разу) и упорядочен по возрастанию; "
           "цикл начинается заново"
        << "Далее: ребро 1;4 из списка рёбер → столбец E1 матрицы инцидентности";
    // Every vertex of 0..4 joined to every vertex of 5..9: the last click
    // passes over the 25 entries of the lists V5 to V9.
    QStringList bipartite;
    // Five times five vertices give 25 edges, made with the smaller vertex first, so the lists V0
    // to V4 supply them all.
    for (int a = 0; a < 5; ++a) {
        for (int b = 5; b < 10; ++b)
            bipartite << edgeitem::make(a, b);
    }
    // Stage 2 takes 26 clicks for 25 edges, and stage 3 takes 25 additions plus the restart, so
    // this is click 102.
    QTest::newRow("stage 3, many entries passed over")
        << bipartite << 25 + 25 + 26 + 26
        << "Остальные списки: их рёбра уже записаны. Список рёбер восстановлен (25 из 25) и упорядочен; "
           "цикл начинается заново"
        << "Пропускаем 25 вершин, их рёбра уже записаны: "
           "в списке V5 вершины V0, V1, V2, V3, V4 (0;5, 1;5, 2;5, 3;5, 4;5); "
           "в списке V6 вершины V0, V1, V2, V3, V4 (0;6, 1;6, 2;6, 3;6, 4;6); "
           "в списке V7 вершины V0, V1, V2, V3, V4 (0;7, 1;7, 2;7, 3;7, 4;7); "
           "в списке V8 вершины V0, V1, V2, V3, V4 (0;8, 1;8, 2;8, 3;8, 4;8); "
           "в списке V9 вершины V0, V1, V2, V3, V4 (0;9, 1;9, 2;9, 3;9, 4;9). "
           "Список рёбер восстановлен (25 рёбер из 25) и упорядочен по возрастанию; цикл начинается заново"
        << "Далее: ребро 0;5 из списка рёбер → столбец E1 матрицы инцидентности";
}

void TestStepReport::summaryOfEachClick()
{
    QFETCH(QStringList, edges);
    QFETCH(int, click);
    QFETCH(QString, screen);
    QFETCH(QString, full);
    QFETCH(QString, next);

    Conversion c(edges);
    // For click 0 an empty report stands in for the missing one; c.s then still holds the freshly
    // committed graph.
    const StepReport r = click > 0 ? c.clickNumber(click) : StepReport();
    QCOMPARE(summary::lastClick(r, summary::Detail::Screen), screen);
    // A null expectation, sameAsScreen, means that both texts agree. Testing for null rather than
    // for emptiness would still allow a row to expect an empty full text.
    QCOMPARE(summary::lastClick(r, summary::Detail::Full), full.isNull() ? screen : full);
    // Leaving out the second argument has to mean the full text.
    QCOMPARE(summary::lastClick(r), summary::lastClick(r, summary::Detail::Full));
    // The announcement has a single wording, so both levels of detail are held to the same column.
    QCOMPARE(summary::nextClick(c.s, summary::Detail::Screen), next);
    QCOMPARE(summary::nextClick(c.s, summary::Detail::Full), next);
}

// The verb agrees with the noun: neuter for an edge, feminine for a loop. The item is repeated as
// given, so 6;0 is not turned into 0;6.
void TestStepReport::editWords_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("deleted");
    QTest::newRow("an edge") << "2;7" << "Добавлено ребро 2;7" << "Удалено ребро 2;7";
    QTest::newRow("higher vertex first") << "6;0" << "Добавлено ребро 6;0" << "Удалено ребро 6;0";
    QTest::newRow("a self-loop") << "3;3" << "Добавлена петля 3;3" << "Удалена петля 3;3";
}

void TestStepReport::editWords()
{
    QFETCH(QString, item);
    QFETCH(QString, added);
    QFETCH(QString, deleted);
    QCOMPARE(summary::edgeAdded(item), added);
    QCOMPARE(summary::edgeDeleted(item), deleted);
}

// Russian chooses the form by the last digit: 1 takes the singular, 2 to 4 the second form, the
// rest the third. Numbers ending in 11 to 14 take the third form regardless, so 112 differs from
// 22 although both end in 2.
void TestStepReport::edgesWordFollowsTheCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("word");
    QTest::newRow("1") << 1 << "ребро";
    QTest::newRow("2") << 2 << "ребра";
    QTest::newRow("4") << 4 << "ребра";
    QTest::newRow("5") << 5 << "рёбер";
    QTest::newRow("8") << 8 << "рёбер";
    QTest::newRow("11") << 11 << "рёбер";
    QTest::newRow("14") << 14 << "рёбер";
    QTest::newRow("21") << 21 << "ребро";
    QTest::newRow("22") << 22 << "ребра";
    QTest::newRow("45") << 45 << "рёбер";
    QTest::newRow("112") << 112 << "рёбер";
}

void TestStepReport::edgesWordFollowsTheCount()
{
    QFETCH(int, n);
    QFETCH(QString, word);
    QCOMPARE(summary::edgesWord(n), word);
    // The commit message has to use the same word form as edgesWord(), so a count of 21 reads "21
    // ребро".
    QCOMPARE(summary::graphCommitted(n), QStringLiteral("Граф задан: %1 %2").arg(n).arg(word));
}

// Runs on a QCoreApplication: reports and texts are checked without a window, so no display is
// needed.
QTEST_GUILESS_MAIN(TestStepReport)
#include "tst_step_report.moc"
