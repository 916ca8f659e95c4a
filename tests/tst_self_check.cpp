// The self-check mode's questions, answer keys, verdicts and tally.
#include "views/self_check.h"

#include <QtTest>

class TestSelfCheck : public QObject
{
    Q_OBJECT
private slots:
    void tallyCountsFirstAnswerOnly();
};

void TestSelfCheck::tallyCountsFirstAnswerOnly()
{
    selfcheck::Tally tally;
    QVERIFY(tally.record(1, true));
    QVERIFY(!tally.record(1, false));
    QVERIFY(tally.record(2, false));
    QCOMPARE(tally.right(), 1);
    QCOMPARE(tally.answered(), 2);
}

QTEST_GUILESS_MAIN(TestSelfCheck)
#include "tst_self_check.moc"
