// What each click of the step button reports: the cells and items it read and
// wrote, what the next click will read, and the words the window shows for it.
#include "editing/edge_editor.h"
#include "views/graph_state.h"
#include "views/step_summary.h"
#include "views/stepper.h"

#include <QtTest>

#include <algorithm>

namespace {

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
    QStringList parts;
    for (const Spot &s : spots) {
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
    for (int row = 1; row <= 10; ++row)
        parts << QStringLiteral("mi %1,%2").arg(col).arg(row);
    return parts.join(QLatin1Char(' '));
}

QString msRow(int row)
{
    QStringList parts;
    for (int col = 1; col <= 10; ++col)
        parts << QStringLiteral("ms %1,%2").arg(col).arg(row);
    return parts.join(QLatin1Char(' '));
}

// A committed graph and its clicks, with the restart's re-edit and commit
// done as the window does them.
struct Conversion
{
    GraphState s;

    explicit Conversion(const QStringList &edges)
    {
        s.FormCreate();
        s.replaceEdges(edges);
        editor::commitViews(s);
    }
    StepReport click()
    {
        StepReport r = stepper::stepClick(s);
        if (r.cycleEnded) {
            editor::resetViews(s);
            editor::commitViews(s);
        }
        return r;
    }
    // The report of click number n, counted from 1.
    StepReport clickNumber(int n)
    {
        for (int i = 1; i < n; ++i)
            click();
        return click();
    }
};

const QStringList &defaultGraph()
{
    static const QStringList edges = GraphState::defaultEdges();
    return edges;
}

} // namespace

class TestStepReport : public QObject
{
    Q_OBJECT

private slots:
    void readAndWritten_data();
    void readAndWritten();
    void summaryOfEachClick_data();
    void summaryOfEachClick();
    void edgesWordFollowsTheCount_data();
    void edgesWordFollowsTheCount();
};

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
    QTest::newRow("stage 0, last edge ends the stage")
        << d << 8 << 0 << true << false << "lb 7" << miColumn(8) << miColumn(1);
    QTest::newRow("stage 1, first pair") << d << 9 << 1 << false << false << miColumn(1) << "ms 1,3 ms 3,1"
                                         << miColumn(2);
    QTest::newRow("stage 1, last pair ends the stage")
        << d << 16 << 1 << true << false << miColumn(8) << "ms 3,5 ms 5,3" << msRow(1);
    QTest::newRow("stage 2, row of V2") << d << 19 << 2 << false << false << msRow(3)
                                        << "ls 1,2 ls 2,2 ls 3,2 ls 4,2" << msRow(4);
    QTest::newRow("stage 2, vertex without neighbours writes nothing")
        << d << 24 << 2 << false << false << msRow(8) << "" << msRow(9);
    QTest::newRow("stage 2, last row ends the stage") << d << 26 << 2 << true << false << msRow(10) << ""
                                                      << "ls 1,0";
    QTest::newRow("stage 3, first edge") << d << 27 << 3 << false << false << "ls 1,0" << "lbE 0" << "ls 2,0";
    QTest::newRow("stage 3, passes over listed edges")
        << d << 31 << 3 << false << false << "ls 1,2 lbE 0 ls 2,2 lbE 2 ls 3,2" << "lbE 4" << "ls 4,2";
    QTest::newRow("stage 3, the last click restarts")
        << d << 35 << 3 << false << true
        << "ls 1,5 lbE 5 ls 2,5 lbE 6 ls 1,6 lbE 1 ls 2,6 lbE 7" << "" << "lb 0";

    const QStringList loop = {"5;5", "1;5"};
    QTest::newRow("self-loop, stage 0") << loop << 1 << 0 << false << false << "lb 0" << miColumn(1) << "lb 1";
    QTest::newRow("self-loop, stage 1: one cell") << loop << 3 << 1 << false << false << miColumn(1) << "ms 6,6"
                                                  << miColumn(2);
    const QStringList parallel = {"1;2", "2;1", "3;4"};
    QTest::newRow("parallel edge, stage 1: the pair again")
        << parallel << 5 << 1 << false << false << miColumn(2) << "ms 2,3 ms 3,2" << miColumn(3);
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("0;%1").arg(1 + i % 9);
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
    const StepReport r = c.clickNumber(click);
    QCOMPARE(r.stage, stage);
    QCOMPARE(r.stageEnded, stageEnded);
    QCOMPARE(r.cycleEnded, cycleEnded);
    QCOMPARE(spotsText(r.read), read);
    QCOMPARE(spotsText(r.written), written);
    QCOMPARE(spotsText(stepper::nextRead(c.s)), next);
}

void TestStepReport::summaryOfEachClick_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");

    const QStringList d = defaultGraph();
    QTest::newRow("after the commit") << d << 0 << "" << "Далее: ребро 0;2 из списка рёбер → столбец E1";
    QTest::newRow("stage 0, an edge") << d << 3 << "Ребро 1;2 → E3: единицы в строках V1 и V2, в остальных нули"
                                      << "Далее: ребро 2;5 из списка рёбер → столбец E4";
    QTest::newRow("stage 0, higher vertex first")
        << QStringList{"5;3"} << 1
        << "Ребро 5;3 → E1: единицы в строках V3 и V5, в остальных нули. Этап завершён: список рёбер очищен"
        << "Далее: столбец E1 матрицы инцидентности → пара X";
    QTest::newRow("stage 0, a self-loop") << QStringList{"4;4", "1;2"} << 1
                                          << "Петля 4;4 → E1: одна единица, в строке V4"
                                          << "Далее: ребро 1;2 из списка рёбер → столбец E2";
    QTest::newRow("stage 1, a pair") << d << 13 << "E5: единицы в строках V3 и V5 → X в (V3,V5) и (V5,V3)"
                                     << "Далее: столбец E6 матрицы инцидентности → пара X";
    QTest::newRow("stage 1, a parallel edge")
        << QStringList{"1;4", "4;1"} << 4
        << "E2: X в (V1,V4) уже стоит — кратные рёбра матрица смежности не различает. "
           "Этап завершён: матрица инцидентности очищена"
        << "Далее: строка V0 матрицы смежности → список V0";
    QTest::newRow("stage 1, a self-loop") << QStringList{"4;4", "1;2"} << 3
                                          << "E1: единица только в строке V4 (петля) → X на диагонали в (V4,V4)"
                                          << "Далее: столбец E2 матрицы инцидентности → пара X";
    QTest::newRow("stage 2, a list") << d << 19 << "Вершина 2: X в столбцах V0, V1, V4, V5 → список V2: V0 V1 V4 V5"
                                     << "Далее: строка V3 матрицы смежности → список V3";
    QTest::newRow("stage 2, an empty row") << d << 24 << "Вершина 7: в строке нет X — список пуст"
                                           << "Далее: строка V8 матрицы смежности → список V8";
    QTest::newRow("stage 2, the end of the stage")
        << d << 26 << "Вершина 9: в строке нет X — список пуст. Этап завершён: в матрице смежности осталась только диагональ"
        << "Далее: список V0, с позиции 1 → следующее ребро";
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("0;%1").arg(1 + i % 9);
    QTest::newRow("stage 2, a row beyond the table") << many << 12 + 12 + 11 << "Строки V10 нет — ничего не записано"
                                                      << "Далее: строка V11 — такой строки в матрице смежности нет";
    QTest::newRow("stage 3, a new edge") << d << 27 << "V2 в строке V0 → ребро 0;2 добавлено в список рёбер"
                                         << "Далее: список V0, с позиции 2 → следующее ребро";
    QTest::newRow("stage 3, passing over listed edges")
        << d << 31
        << "Пропущено 2: их рёбра уже в списке (V0 в V2, V1 в V2); V4 в строке V2 → ребро 2;4 добавлено в список рёбер"
        << "Далее: список V2, с позиции 4 → следующее ребро";
    QTest::newRow("stage 3, one entry passed over")
        << QStringList{"0;1", "1;2"} << 2 + 2 + 10 + 2
        << "V0 в строке V1 пропущено: ребро 0;1 уже в списке; V2 в строке V1 → ребро 1;2 добавлено в список рёбер"
        << "Далее: список V1, с позиции 3 → следующее ребро";
    QTest::newRow("stage 3, the restart")
        << d << 35
        << "Восстановлено 8 рёбер из 8, по возрастанию; цикл начат заново. "
           "Пропущено 4: их рёбра уже в списке (V2 в V5, V3 в V5, V0 в V6, ещё 1)"
        << "Далее: ребро 0;2 из списка рёбер → столбец E1";
    QTest::newRow("stage 3, parallel edges come back as one")
        << QStringList{"1;4", "4;1", "2;3"} << 3 + 3 + 10 + 3
        << "Восстановлено 2 ребра из 3, по возрастанию; цикл начат заново. "
           "Пропущено 2: их рёбра уже в списке (V2 в V3, V1 в V4)"
        << "Далее: ребро 1;4 из списка рёбер → столбец E1";
}

void TestStepReport::summaryOfEachClick()
{
    QFETCH(QStringList, edges);
    QFETCH(int, click);
    QFETCH(QString, last);
    QFETCH(QString, next);

    Conversion c(edges);
    const StepReport r = click > 0 ? c.clickNumber(click) : StepReport();
    QCOMPARE(summary::lastClick(r), last);
    QCOMPARE(summary::nextClick(c.s), next);
}

void TestStepReport::edgesWordFollowsTheCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("word");
    QTest::newRow("1") << 1 << "ребро";
    QTest::newRow("2") << 2 << "ребра";
    QTest::newRow("4") << 4 << "ребра";
    QTest::newRow("5") << 5 << "рёбер";
    QTest::newRow("11") << 11 << "рёбер";
    QTest::newRow("14") << 14 << "рёбер";
    QTest::newRow("21") << 21 << "ребро";
    QTest::newRow("45") << 45 << "рёбер";
    QTest::newRow("112") << 112 << "рёбер";
}

void TestStepReport::edgesWordFollowsTheCount()
{
    QFETCH(int, n);
    QFETCH(QString, word);
    QCOMPARE(summary::edgesWord(n), word);
}

QTEST_GUILESS_MAIN(TestStepReport)
#include "tst_step_report.moc"
