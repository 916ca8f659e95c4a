// The self-check mode's questions, answer keys, verdicts and tally, judged
// against the reports of real clicks.
#include "editing/edge_editor.h"
#include "editing/lesson.h"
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
    // Skipping empty parts is what makes "" the empty set: without it the split would give one
    // empty word, toInt would read it as 0, and V0 would be chosen. Any other word that is not a
    // number reads as 0 too, so the rows may hold only vertex numbers and spaces. Order is lost:
    // "2 0" and "0 2" are the same set.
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
    // The far end is 1 + i % 9, so i = 0 to 8 gives V1 to V9 and i = 9 to 11 gives V1 to V3 again.
    // The edges number more than the ten vertices while each end stays within V0 to V9; the last
    // three are parallel to the first three.
    for (int i = 0; i < 12; ++i)
        edges << QStringLiteral("0;%1").arg(1 + i % 9);
    return edges;
}

} // namespace

// Qt Test runs each slot once for each row of the function of the same name with _data. The first
// tests drive a Conversion and judge its reports, the tally is then tested alone, and the last
// test plays whole sequences of moves through a Lesson, where the answers, the history and the
// tally have to agree.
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
    void tallyBelongsToTheCycleOnShow_data();
    void tallyBelongsToTheCycleOnShow();
};

void TestSelfCheck::judgeAnswerToClick_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("emptiedColumn"); // a column of gridmi written " 0" before the click; 0 for none
    QTest::addColumn<QString>("key");       // what the click wrote
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("counted"); // false for an answer to a click answered before
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("words");

    // The default graph has 8 edges, which fixes the click numbers of the rows below: clicks 1 to
    // 8 are stage 0 and 9 to 16 stage 1, one for each edge; 17 to 26 are stage 2, one for each of
    // V0 to V9; 27 to 35 are stage 3. So click 19 is 8 + 8 + 3, the list of V2. Another default
    // graph would need new numbers and keys here.
    const QStringList d = defaultGraph();
    // With two edges stage 1 starts at click 3, and the loop is E1. Both its ends are V4, so a key
    // holds one vertex instead of two.
    const QStringList loop = {"4;4", "1;2"};
    // E1 and E2 join the same vertices in opposite directions. Click 5 is 3 + 2, the stage 1 click
    // for E2, and its key is "1 4" although E1 has written that pair already.
    const QStringList parallel = {"1;4", "4;1", "2;3"};

    QTest::newRow("stage 0, the two ends") << d << 1 << 0 << "0 2" << "2 0" << true << true << "Верно";
    QTest::newRow("stage 0, one wrong end")
        << d << 1 << 0 << "0 2" << "0 5" << true << false << "Неверно: лишняя V5; не хватает V2";
    QTest::newRow("stage 0, a self-loop has one row") << loop << 1 << 0 << "4" << "4" << true << true << "Верно";
    QTest::newRow("stage 0, a self-loop answered empty")
        << loop << 1 << 0 << "4" << "" << true << false << "Неверно: не хватает V4";
    QTest::newRow("stage 1, the X pair") << d << 9 << 0 << "0 2" << "0 2" << true << true << "Верно";
    QTest::newRow("stage 1, an extra vertex")
        << d << 9 << 0 << "0 2" << "0 2 6" << true << false << "Неверно: лишняя V6";
    QTest::newRow("stage 1, a self-loop on the diagonal") << loop << 3 << 0 << "4" << "4" << true << true << "Верно";
    QTest::newRow("stage 1, a parallel edge writes its pair again")
        << parallel << 5 << 0 << "1 4" << "1 4" << true << true << "Верно";
    QTest::newRow("stage 1, a parallel edge answered empty")
        << parallel << 5 << 0 << "1 4" << "" << true << false << "Неверно: не хватает V1, V4";
    // Click 11 is 8 + 3, the stage 1 click that reads column E3, so column 3 is the one to empty.
    // The edge list still has E3 as 1;2, but the key follows what the click wrote, so answering
    // with the edge is wrong.
    QTest::newRow("stage 1, a column without ones") << d << 11 << 3 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 1, a column without ones answered with its edge")
        << d << 11 << 3 << "" << "1 2" << true << false << "Неверно: этот шаг ничего не записал";
    QTest::newRow("stage 2, a list") << d << 19 << 0 << "0 1 4 5" << "5 4 1 0" << true << true << "Верно";
    QTest::newRow("stage 2, one missing") << d << 19 << 0 << "0 1 4 5" << "0 1 4" << true << false
                                          << "Неверно: не хватает V5";
    QTest::newRow("stage 2, two extra") << d << 19 << 0 << "0 1 4 5" << "0 1 3 4 5 6" << true << false
                                        << "Неверно: лишние V3, V6";
    QTest::newRow("stage 2, extra and missing")
        << d << 19 << 0 << "0 1 4 5" << "0 2 3" << true << false << "Неверно: лишние V2, V3; не хватает V1, V4, V5";
    // The sums spell out the stages: 2 clicks of stage 0, 2 of stage 1, then the fifth row of
    // stage 2, which is V4.
    QTest::newRow("stage 2, a self-loop lists its own vertex")
        << loop << 2 + 2 + 5 << 0 << "4" << "4" << true << true << "Верно";
    QTest::newRow("stage 2, a vertex without neighbours") << d << 24 << 0 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 2, a vertex without neighbours answered")
        << d << 24 << 0 << "" << "7" << true << false << "Неверно: этот шаг ничего не записал";
    // 12 + 12 clicks end stage 1, and the eleventh row of stage 2 is V10, which the table does not
    // have.
    QTest::newRow("stage 2, a row beyond V9")
        << twelveEdges() << 12 + 12 + 11 << 0 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 2, a row beyond V9 answered")
        << twelveEdges() << 12 + 12 + 11 << 0 << "" << "1 0" << true << false << "Неверно: этот шаг ничего не записал";
    QTest::newRow("stage 3, a new edge") << d << 27 << 0 << "0 2" << "0 2" << true << true << "Верно";
    QTest::newRow("stage 3, after entries passed over, the edge appended")
        << d << 31 << 0 << "2 4" << "2 4" << true << true << "Верно";
    // The edge 0-2 was appended by click 27. V2 belongs to both edges and counts as a hit, so only
    // V0 is extra and only V4 is missing.
    QTest::newRow("stage 3, an entry passed over is not the answer")
        << d << 31 << 0 << "2 4" << "0 2" << true << false << "Неверно: лишняя V0; не хватает V4";
    QTest::newRow("stage 3, a self-loop appended")
        << loop << 2 + 2 + 10 + 2 << 0 << "4" << "4" << true << true << "Верно";
    QTest::newRow("stage 3, the last scan appends nothing") << d << 35 << 0 << "" << "" << true << true << "Верно";
    QTest::newRow("stage 3, the last scan answered with an edge")
        << d << 35 << 0 << "" << "5 6" << true << false << "Неверно: этот шаг ничего не записал";
    QTest::newRow("a re-answer, right") << d << 1 << 0 << "0 2" << "0 2" << false << true
                                        << "Верно (повторный ответ не засчитывается)";
    QTest::newRow("a re-answer, wrong") << d << 1 << 0 << "0 2" << "0 5" << false << false
                                        << "Неверно (повторный ответ не засчитывается): лишняя V5; не хватает V2";
    // When the key is empty, the words say that the step wrote nothing and do not list the extra
    // vertices, here V5.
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
    // Stops just before the click under test, so that c.click() below is that click and returns
    // its report.
    c.clickUpTo(click);
    if (emptiedColumn > 0) {
        // Guards the row's click number: the emptied column is meant for a stage 1 click, which
        // reads it. Rows are counted from 1, so row 0 is left as it is.
        QCOMPARE(c.s.StepStage, 1);
        for (int row = 1; row <= Vertices; ++row)
            c.s.gridmi.setCell(emptiedColumn, row, token::Zero);
    }
    const StepReport report = c.click();

    QCOMPARE(selfcheck::expected(report), vertices(key));
    const selfcheck::Verdict verdict = selfcheck::judge(vertices(answer), report, counted);
    QCOMPARE(verdict.right, right);
    QCOMPARE(verdict.counted, counted);
    // The rings after the verdict: the right picks, the wrong ones and those missed.
    QCOMPARE(verdict.hit, vertices(answer) & vertices(key));
    // For the answer "0 2 3" to the key "0 1 4 5", hit is V0, extra is V2 and V3, and missing is
    // V1, V4 and V5. The three sets do not overlap and together cover the answer and the key. They
    // are checked for re-answers as well, where only counted and the words differ.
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
    QTest::newRow("stage 0") << d << 2 << "В каких строках столбца E3 будут единицы? Цифры или щелчки." << true;
    QTest::newRow("stage 1 names the column it reads")
        << d << 10 << "Где появится X? Укажите концы ребра E3. Цифры или щелчки." << true;
    QTest::newRow("stage 2") << d << 20 << "Какие вершины войдут в список V4? Цифры или щелчки." << true;
    QTest::newRow("stage 2, the last row of the table")
        << twelveEdges() << 12 + 12 + 9 << "Какие вершины войдут в список V9? Цифры или щелчки." << true;
    // After 34 clicks the next one is the eleventh row of stage 2. That it can write nothing is
    // known before the click, so the learner is told to leave the answer empty.
    QTest::newRow("stage 2, a row beyond V9 is no question")
        << twelveEdges() << 12 + 12 + 10 << "Строки V10 нет: шаг ничего не запишет — оставьте ответ пустым." << false;
    QTest::newRow("stage 3 tells how to give an edge and a self-loop")
        << d << 30 << "Какое ребро добавится? Две цифры — концы ребра, петля — одна цифра." << true;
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
    // The column holds clicks already made, while clickUpTo takes the number of the click to stop
    // before, hence the + 1: for 10 clicks made, the question is about click 11, which reads E3.
    c.clickUpTo(clicks + 1);
    QCOMPARE(selfcheck::question(c.s), question);
    QCOMPARE(selfcheck::asks(c.s), asks);
    const StepReport report = c.click();
    // asks is put to the state before the click and to the report after it, and both must agree;
    // otherwise a click could be asked about and then be treated as no question.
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
    // The words come from a set, so the order in which the vertices were picked does not show.
    QTest::newRow("in ascending order") << "5 2" << "Ответ: V2, V5";
    QTest::newRow("every vertex") << "0 1 2 3 4 5 6 7 8 9" << "Ответ: V0, V1, V2, V3, V4, V5, V6, V7, V8, V9";
}

void TestSelfCheck::answerWordsShowTheChoice()
{
    QFETCH(QString, answer);
    QFETCH(QString, words);
    QCOMPARE(selfcheck::answerWords(vertices(answer)), words);
}

// The tally is keyed by click number. record returns whether the answer was counted, and counts
// tells the same beforehand without recording anything.
void TestSelfCheck::tallyCountsFirstAnswerOnly()
{
    selfcheck::Tally tally;
    QVERIFY(tally.counts(1));
    QVERIFY(tally.record(1, true));
    QVERIFY(!tally.counts(1));
    // The second answer to click 1 is refused and leaves the first in place; the right count of 1
    // checked below would fail if it had overwritten it.
    QVERIFY(!tally.record(1, false));
    QVERIFY(tally.counts(2));
    QVERIFY(tally.record(2, false));
    QCOMPARE(tally.right(), 1);
    QCOMPARE(tally.answered(), 2);
    QCOMPARE(selfcheck::tallyWords(tally.right(), tally.answered()), QStringLiteral("Верно 1 из 2"));
    QCOMPARE(selfcheck::cycleTallyWords(tally.right(), tally.answered()), QStringLiteral("Цикл пройден: верно 1 из 2"));

    tally.reset();
    QCOMPARE(tally.answered(), 0);
    QVERIFY(tally.counts(1));
    QCOMPARE(selfcheck::cycleTallyWords(tally.right(), tally.answered()),
             QStringLiteral("Цикл пройден: ответов не было"));
    QVERIFY(tally.record(1, true));
    QCOMPARE(selfcheck::tallyWords(tally.right(), tally.answered()), QStringLiteral("Верно 1 из 1"));

    // Click 3 ends a cycle: it belongs to that cycle, click 4 to the next.
    QVERIFY(tally.record(3, false));
    // Click 4 is recorded before the end of the cycle is set at click 3, so the split must go by
    // click number and not by the order of the calls.
    QVERIFY(tally.record(4, true));
    tally.endCycleAt(3);
    // Clicks 1 and 3 make up the first cycle, one right of two. Click 0, the place before the
    // first click, belongs to it too.
    for (int click : {0, 1, 3}) {
        QCOMPARE(tally.rightInCycleOf(click), 1);
        QCOMPARE(tally.answeredInCycleOf(click), 2);
    }
    QCOMPARE(tally.rightInCycleOf(4), 1);
    // Click 9 has no answer of its own but lies after the end at 3, so it gets the tally of click
    // 4's cycle.
    QCOMPARE(tally.answeredInCycleOf(9), 1);
    // Turning the mode on again forgets the answers, not where the cycles end.
    tally.forgetAnswers();
    QVERIFY(tally.record(2, true));
    QVERIFY(tally.record(5, true));
    QCOMPARE(tally.answeredInCycleOf(3), 1);
    QCOMPARE(tally.answeredInCycleOf(4), 1);
    tally.reset();
    // This shows that reset also forgets the cycle ends: were the end at 3 still there, click 1
    // would be in a cycle without answers, and the count would be 0.
    QVERIFY(tally.record(5, true));
    QCOMPARE(tally.answeredInCycleOf(1), 1);
}

void TestSelfCheck::tallyBelongsToTheCycleOnShow_data()
{
    // Moves through a lesson of the default graph (35 clicks a cycle) with
    // the self-check on: "R n" n clicks of "Шаг >>" answered right, "W n"
    // answered wrong, "E n" with no answer (the empty answer, wrong for a
    // click that writes something), "B n" n clicks back,
    // "J n" a jump n clicks on, "M 0" and "M 1" the mode off and on; "= k/m"
    // checks the tally shown and the words of a cycle's end, both of which
    // are those of the cycle on show.
    QTest::addColumn<QString>("moves");

    // Click 36 opens the second cycle with 1/1. Two clicks back leave 34 made, within the first
    // cycle; making 35 and 36 again with empty answers counts nothing new, so the second cycle is
    // still 1/1.
    QTest::newRow("one answer of the new cycle, back into the old one, forward unanswered")
        << "R 35 = 35/35 R 1 = 1/1 B 2 = 35/35 E 2 = 1/1";
    QTest::newRow("four answers of the new cycle, back and forward unanswered")
        << "R 35 R 1 W 1 R 2 = 3/4 B 5 = 35/35 E 5 = 3/4";
    QTest::newRow("back to the old cycle's last click and forward")
        << "R 35 R 3 = 3/3 B 4 = 35/35 E 4 = 3/3";
    // The tally changes with click 36, not with 35: after the cycle's last click the old 30/35 is
    // still on show, whether it is reached by going back or by making click 35 again.
    QTest::newRow("the old cycle's own tally while it is on show")
        << "R 30 W 5 = 30/35 R 2 = 2/2 B 2 = 30/35 B 1 = 30/35 E 1 = 30/35 E 1 = 2/2 E 1 = 2/2";
    QTest::newRow("answering the old cycle again changes neither tally")
        << "R 35 R 1 B 3 W 2 = 35/35 E 1 = 1/1";
    QTest::newRow("an empty first answer stays") << "R 35 E 2 = 0/2 B 2 R 2 = 0/2";
    QTest::newRow("back to the start of the history") << "R 35 R 2 B 37 = 35/35 E 37 = 2/2";
    QTest::newRow("three cycles, each with its own tally")
        << "R 35 W 35 = 0/35 R 1 = 1/1 B 36 = 35/35 E 35 = 0/35 E 1 = 1/1 B 1 = 0/35";
    // The jump makes clicks 37 to 39 without answering them, so the tally stays 1/1. After four
    // clicks back, the answer to 36 is a repeat, while 37 to 39 are answered for the first time,
    // which gives 4/4.
    QTest::newRow("clicks made by a jump count when first answered")
        << "R 35 R 1 J 3 = 1/1 B 4 = 35/35 R 4 = 4/4";
    // Clicks 1 to 36 are made with the mode off and leave no answers, yet the cycle still ends at
    // 35. Clicks 37 and 38 give 2/2, and three clicks back show the first cycle at 0/0. Going
    // forward, click 36 gets its first answer, an empty and wrong one, so the second cycle becomes
    // 2/3.
    QTest::newRow("a cycle ended with the mode off has a tally of its own")
        << "M 0 E 36 M 1 R 2 = 2/2 B 3 = 0/0 E 3 = 2/3";
}

void TestSelfCheck::tallyBelongsToTheCycleOnShow()
{
    QFETCH(QString, moves);

    const QStringList edges = defaultGraph();
    // The right answer to each click, by its place in the history from 1.
    Conversion c(edges);
    // The empty set at index 0 only fills the place, so that right.at(n) is the key of click n.
    // Four cycles of keys are enough for the moves above, the longest of which reach click 71; a
    // row that goes past click 140 needs a longer list.
    QList<VertexSet> right {VertexSet()};
    for (int click = 1; click <= 4 * 35; ++click)
        right << selfcheck::expected(c.click());

    Lesson lesson;
    lesson.state().FormCreate();
    lesson.state().replaceEdges(edges);
    lesson.commit();
    // The rows count on 35 clicks a cycle. If the graph changes, the test stops here and not at
    // some tally further on.
    QCOMPARE(lesson.cycleLength(), 35);
    lesson.setSelfCheck(true);
    // Picks the vertices one at a time, as a user would. It toggles, so it gives the set only when
    // nothing is chosen yet, which means each step has to leave the next answer empty.
    const auto answer = [&](const VertexSet &set) {
        for (int v = 0; v < Vertices; ++v) {
            if (set.test(v))
                lesson.toggleAnswer(v);
        }
    };

    const QStringList words = moves.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Moves are read in pairs, a letter and its argument; a last word without a partner would be
    // passed over.
    for (int i = 0; i + 1 < words.size(); i += 2) {
        const QString move = words.at(i);
        const QString what = words.at(i + 1);
        const QString at = QStringLiteral("%1 %2 (move %3)").arg(move, what).arg(i / 2 + 1);
        if (move == QLatin1String("=")) {
            // In this branch right is a number and hides the list of keys declared above.
            const int right = what.section(QLatin1Char('/'), 0, 0).toInt();
            const int answered = what.section(QLatin1Char('/'), 1, 1).toInt();
            QVERIFY2(lesson.selfCheck().tallyWords() == selfcheck::tallyWords(right, answered),
                     qPrintable(at + QStringLiteral(": ") + lesson.selfCheck().tallyWords()));
            QCOMPARE(lesson.selfCheck().cycleTallyWords(), selfcheck::cycleTallyWords(right, answered));
            continue;
        }
        if (move == QLatin1String("M")) {
            lesson.setSelfCheck(what == QLatin1String("1"));
            continue;
        }
        if (move == QLatin1String("J")) {
            lesson.jumpTo(lesson.position() + what.toInt());
            // The jump is made in portions, and continueJump returns true once it is done. The
            // loop waits for that, so that the next move starts from the place jumped to.
            while (!lesson.continueJump(100)) {
            }
            continue;
        }
        for (int n = what.toInt(); n > 0; --n) {
            // The number of the click about to be made. It has to follow the history back: after
            // 39 clicks and four back it is 36, and the key must be that of click 36. A wrong
            // answer is this key with V9 toggled, so it differs from the key whether or not V9 is
            // in it.
            const int next = lesson.history().count() + 1;
            if (move == QLatin1String("B")) {
                lesson.stepBack();
                continue;
            }
            if (move == QLatin1String("R"))
                answer(right.at(next));
            else if (move == QLatin1String("W"))
                answer(right.at(next) ^ VertexSet().set(9));
            else
                QVERIFY2(move == QLatin1String("E"), qPrintable(at));
            // The step judges whatever is chosen at this moment, so the answer has to be given
            // before it; for "E" nothing was chosen, and the empty set is the answer.
            lesson.step();
        }
    }
}

// Runs the tests under a QCoreApplication, without a display: the lesson is driven by calls to its
// methods, not through widgets.
QTEST_GUILESS_MAIN(TestSelfCheck)
#include "tst_self_check.moc"
