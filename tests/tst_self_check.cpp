// The self-check mode's questions, answer keys, verdicts and tally, judged
// against the reports of real clicks.
#include "editing/edge_editor.h"
#include "test_graphs.h"
#include "views/self_check.h"
#include "views/stepper.h"

#include <QtTest>

using selfcheck::VertexSet;

namespace {

// "0 2" as a set of vertices; "" is the empty set.
VertexSet vertices(const QString &text)
{
    VertexSet set;
    // Skipping empty parts is what makes "" the empty set: otherwise the split would give one
    // empty word, toInt() would turn it into 0, and V0 would be in the set. Order is lost, so "2
    // 0" equals "0 2".
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.set(word.toInt());
    return set;
}

using testgraphs::Conversion;

QStringList defaultGraph()
{
    return GraphState::defaultEdges();
}

// Twelve edges from V0: stage 2 runs on to the rows V10 to V12.
QStringList twelveEdges()
{
    QStringList edges;
    // The other ends run V1 to V9 for i from 0 to 8, then V1 to V3 again for i from 9 to 11.
    // Repeating them keeps every end within V0 to V9 while the number of edges passes the number
    // of vertices.
    for (int i = 0; i < 12; ++i)
        edges << QStringLiteral("0;%1").arg(1 + i % 9);
    return edges;
}

} // namespace

class TestSelfCheck : public QObject
{
    Q_OBJECT
private slots:
    void judgeAnswerToClick_data();
    void judgeAnswerToClick();
    void questionAboutNextClick_data();
    void questionAboutNextClick();
    void answerWordsShowTheChoice_data();
    void answerWordsShowTheChoice();
    void tallyCountsFirstAnswerOnly();
};

void TestSelfCheck::judgeAnswerToClick_data()
{
    QTest::addColumn<QStringList>("edges");
    // The number of the click to judge, counted from 1 over the whole conversion. The default
    // graph takes clicks 1 to 8 for stage 0, 9 to 16 for stage 1, 17 to 26 for stage 2 and 27 to
    // 35 for stage 3.
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("emptiedColumn"); // a column of gridmi written " 0" before the click; 0 for none
    QTest::addColumn<QString>("key");       // what the click wrote
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("counted"); // false for an answer to a click answered before
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("words");

    const QStringList d = defaultGraph();
    const QStringList loop = {"4;4", "1;2"};
    const QStringList parallel = {"1;4", "4;1", "2;3"};

    // The answer is given in the other order on purpose: an answer is a set, so "2 0" is as right
    // as "0 2".
    QTest::newRow("stage 0, the two ends") << d << 1 << 0 << "0 2" << "2 0" << true << true << "Верно";
    QTest::newRow("stage 0, one wrong end")
        << d << 1 << 0 << "0 2" << "0 5" << true << false << "Неверно: лишняя V5; не хватает V2";
    // Both ends of a self-loop are the same vertex, so the key holds one vertex and a single digit
    // is the full answer.
    QTest::newRow("stage 0, a self-loop has one row") << loop << 1 << 0 << "4" << "4" << true << true << "Верно";
    QTest::newRow("stage 0, a self-loop answered empty")
        << loop << 1 << 0 << "4" << "" << true << false << "Неверно: не хватает V4";
    QTest::newRow("stage 1, the X pair") << d << 9 << 0 << "0 2" << "0 2" << true << true << "Верно";
    QTest::newRow("stage 1, an extra vertex")
        << d << 9 << 0 << "0 2" << "0 2 6" << true << false << "Неверно: лишняя V6";
    QTest::newRow("stage 1, a self-loop on the diagonal") << loop << 3 << 0 << "4" << "4" << true << true << "Верно";
    // Three edges take three clicks of stage 0, so click 5 is the second of stage 1 and reads the
    // edge "4;1". It gives the pair V1, V4 that "1;4" gave before, and the repeated pair still
    // counts as written.
    QTest::newRow("stage 1, a parallel edge writes its pair again")
        << parallel << 5 << 0 << "1 4" << "1 4" << true << true << "Верно";
    QTest::newRow("stage 1, a parallel edge answered empty")
        << parallel << 5 << 0 << "1 4" << "" << true << false << "Неверно: не хватает V1, V4";
    // Click 11 is the third of stage 1 and reads column 3. With that column emptied beforehand the
    // click writes nothing, so the empty answer is the right one.
    QTest::newRow("stage 1, a column without ones") << d << 11 << 3 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 1, a column without ones answered with its edge")
        << d << 11 << 3 << "" << "1 2" << true << false << "Неверно: этот шаг ничего не записал";
    // Click 19 is the third of stage 2, as 16 clicks go before that stage, so it fills the list of
    // V2.
    QTest::newRow("stage 2, a list") << d << 19 << 0 << "0 1 4 5" << "5 4 1 0" << true << true << "Верно";
    QTest::newRow("stage 2, one missing") << d << 19 << 0 << "0 1 4 5" << "0 1 4" << true << false
                                          << "Неверно: не хватает V5";
    QTest::newRow("stage 2, two extra") << d << 19 << 0 << "0 1 4 5" << "0 1 3 4 5 6" << true << false
                                        << "Неверно: лишние V3, V6";
    // Against the key 0 1 4 5, the answer 0 2 3 has V2 and V3 too many and lacks V1, V4 and V5.
    // The words name the extra vertices first, each group in ascending order and in the plural
    // where it has several.
    QTest::newRow("stage 2, extra and missing")
        << d << 19 << 0 << "0 1 4 5" << "0 2 3" << true << false << "Неверно: лишние V2, V3; не хватает V1, V4, V5";
    // Two edges take two clicks in stage 0 and two in stage 1; the fifth click of stage 2 is then
    // the row of V4.
    QTest::newRow("stage 2, a self-loop lists its own vertex")
        << loop << 2 + 2 + 5 << 0 << "4" << "4" << true << true << "Верно";
    QTest::newRow("stage 2, a vertex without neighbours") << d << 24 << 0 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 2, a vertex without neighbours answered")
        << d << 24 << 0 << "" << "7" << true << false << "Неверно: этот шаг ничего не записал";
    // The eleventh click of stage 2 is the row V10, which the table does not have, so the click
    // writes nothing.
    QTest::newRow("stage 2, a row beyond V9")
        << twelveEdges() << 12 + 12 + 11 << 0 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 2, a row beyond V9 answered")
        << twelveEdges() << 12 + 12 + 11 << 0 << "" << "1 0" << true << false << "Неверно: этот шаг ничего не записал";
    QTest::newRow("stage 3, a new edge") << d << 27 << 0 << "0 2" << "0 2" << true << true << "Верно";
    QTest::newRow("stage 3, after entries passed over, the edge appended")
        << d << 31 << 0 << "2 4" << "2 4" << true << true << "Верно";
    // The wrong answer is the edge that click 27 appended. The key is what this click appends, not
    // what it meets on the way.
    QTest::newRow("stage 3, an entry passed over is not the answer")
        << d << 31 << 0 << "2 4" << "0 2" << true << false << "Неверно: лишняя V0; не хватает V4";
    // After 2 + 2 + 10 clicks, the second of stage 3 appends the loop; the first went to the edge
    // of V1 and V2.
    QTest::newRow("stage 3, a self-loop appended")
        << loop << 2 + 2 + 10 + 2 << 0 << "4" << "4" << true << true << "Верно";
    QTest::newRow("stage 3, the last scan appends nothing") << d << 35 << 0 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 3, the last scan answered with an edge")
        << d << 35 << 0 << "" << "5 6" << true << false << "Неверно: этот шаг ничего не записал";
    // A repeated answer is judged just like a first one; only the note in the words and the
    // counted flag differ.
    QTest::newRow("a re-answer, right") << d << 1 << 0 << "0 2" << "0 2" << false << true
                                        << "Верно (повторный ответ не засчитывается)";
    QTest::newRow("a re-answer, wrong") << d << 1 << 0 << "0 2" << "0 5" << false << false
                                        << "Неверно (повторный ответ не засчитывается): лишняя V5; не хватает V2";
    QTest::newRow("a re-answer to a click that wrote nothing")
        << d << 35 << 0 << "" << "5" << false << false
        << "Неверно (повторный ответ не засчитывается): этот шаг ничего не записал";
}

void TestSelfCheck::judgeAnswerToClick()
{
    QFETCH(QStringList, edges);
    QFETCH(int, click);
    QFETCH(int, emptiedColumn);
    QFETCH(QString, key);
    QFETCH(QString, answer);
    QFETCH(bool, counted);
    QFETCH(bool, right);
    QFETCH(QString, words);

    Conversion c(edges);
    // Stops one click short, so that the click numbered here is the one made below, whose report
    // is judged.
    c.clickUpTo(click);
    if (emptiedColumn > 0) {
        // Guards the row's click number: the cells are emptied for a stage 1 click to read, so in
        // another stage the row would not test what it says.
        QCOMPARE(c.s.StepStage, 1);
        for (int row = 1; row <= Vertices; ++row)
            c.s.gridmi.setCell(emptiedColumn, row, token::Zero);
    }
    const StepReport report = c.click();

    // Checks the key written in the row against the report first, so a mistake in the table shows
    // up here and not as a wrong verdict.
    QCOMPARE(selfcheck::expected(report), vertices(key));
    const selfcheck::Verdict verdict = selfcheck::judge(vertices(answer), report, counted);
    QCOMPARE(verdict.right, right);
    QCOMPARE(verdict.counted, counted);
    // The rings after the verdict: the right picks, the wrong ones and those missed.
    QCOMPARE(verdict.hit, vertices(answer) & vertices(key));
    // For the answer 0 2 3 and the key 0 1 4 5 the hit is V0, the extra ones V2 and V3, and the
    // missing ones V1, V4 and V5. The three sets do not overlap.
    QCOMPARE(verdict.extra, vertices(answer) & ~vertices(key));
    QCOMPARE(verdict.missing, vertices(key) & ~vertices(answer));
    QCOMPARE(verdict.words, words);
}

void TestSelfCheck::questionAboutNextClick_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("clicks"); // clicks made before the question
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("asks"); // false where the click cannot write anything

    const QStringList d = defaultGraph();
    // Two clicks are made, so the question is about the third, which fills column E3.
    QTest::newRow("stage 0") << d << 2 << "В каких строках столбца E3 будут единицы? Цифры или щелчки." << true;
    QTest::newRow("stage 1 names the column it reads")
        << d << 10 << "Где появится X? Укажите концы ребра E3. Цифры или щелчки." << true;
    // Clicks 1 to 16 finish stages 0 and 1 and clicks 17 to 20 the rows V0 to V3, so the next row
    // is V4.
    QTest::newRow("stage 2") << d << 20 << "Какие вершины войдут в список V4? Цифры или щелчки." << true;
    QTest::newRow("stage 2, the last row of the table")
        << twelveEdges() << 12 + 12 + 9 << "Какие вершины войдут в список V9? Цифры или щелчки." << true;
    QTest::newRow("stage 2, a row beyond V9 is no question")
        << twelveEdges() << 12 + 12 + 10 << "Строки V10 нет: шаг ничего не запишет — оставьте ответ пустым." << false;
    QTest::newRow("stage 3 tells how to give an edge and a self-loop")
        << d << 30 << "Какое ребро добавится? Две цифры — концы ребра, петля — одна цифра." << true;
    // A full cycle of the default graph is 8 + 8 + 10 + 9 = 35 clicks, so click 36 begins again at
    // E1.
    QTest::newRow("after the restart, stage 0 again")
        << d << 35 << "В каких строках столбца E1 будут единицы? Цифры или щелчки." << true;
}

void TestSelfCheck::questionAboutNextClick()
{
    QFETCH(QStringList, edges);
    QFETCH(int, clicks);
    QFETCH(QString, question);
    QFETCH(bool, asks);

    Conversion c(edges);
    // The row counts the clicks already made, while clickUpTo() takes the number of the click to
    // stop before; hence the 1 added.
    c.clickUpTo(clicks + 1);
    QCOMPARE(selfcheck::question(c.s), question);
    QCOMPARE(selfcheck::asks(c.s), asks);
    const StepReport report = c.click();
    // The forecast from the state before the click and the result from its report must agree, or
    // the user could be asked about a click that is then not treated as a question.
    QCOMPARE(selfcheck::asks(report), asks);
    // A click that is no question has nothing but the empty answer.
    if (!asks)
        QCOMPARE(selfcheck::expected(report), VertexSet());
}

void TestSelfCheck::answerWordsShowTheChoice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("words");
    QTest::newRow("nothing chosen") << "" << "Ответ: ничего (пустое множество)";
    QTest::newRow("one vertex") << "7" << "Ответ: V7";
    QTest::newRow("in ascending order") << "5 2" << "Ответ: V2, V5";
    QTest::newRow("every vertex") << "0 1 2 3 4 5 6 7 8 9" << "Ответ: V0, V1, V2, V3, V4, V5, V6, V7, V8, V9";
}

void TestSelfCheck::answerWordsShowTheChoice()
{
    QFETCH(QString, answer);
    QFETCH(QString, words);
    QCOMPARE(selfcheck::answerWords(vertices(answer)), words);
}

// counts() only tells whether an answer to that click would be the first, while record() enters it
// and returns whether it was counted.
void TestSelfCheck::tallyCountsFirstAnswerOnly()
{
    selfcheck::Tally tally;
    QVERIFY(tally.counts(1));
    QVERIFY(tally.record(1, true));
    QVERIFY(!tally.counts(1));
    // The second answer to click 1 is refused, so it cannot spoil the right one already recorded;
    // the totals below stay at 1 right of 2 answered.
    QVERIFY(!tally.record(1, false));
    QVERIFY(tally.counts(2));
    QVERIFY(tally.record(2, false));
    QCOMPARE(tally.right(), 1);
    QCOMPARE(tally.answered(), 2);
    QCOMPARE(selfcheck::tallyWords(tally.right(), tally.answered()), QStringLiteral("Верно 1 из 2"));
    QCOMPARE(selfcheck::cycleTallyWords(tally.right(), tally.answered()), QStringLiteral("Цикл пройден: верно 1 из 2"));

    tally.reset();
    QCOMPARE(tally.answered(), 0);
    // reset() forgets which clicks were answered as well as the totals, so click 1 can be counted
    // again in a new cycle.
    QVERIFY(tally.counts(1));
    // With no answers the cycle's summary uses words of its own instead of "0 из 0".
    QCOMPARE(selfcheck::cycleTallyWords(tally.right(), tally.answered()),
             QStringLiteral("Цикл пройден: ответов не было"));
    QVERIFY(tally.record(1, true));
    QCOMPARE(selfcheck::tallyWords(tally.right(), tally.answered()), QStringLiteral("Верно 1 из 1"));
}

QTEST_GUILESS_MAIN(TestSelfCheck)
#include "tst_self_check.moc"
