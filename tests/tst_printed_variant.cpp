// A printed variant opened again: variant k of a seed is the graph its sheet
// shows and the k-th «Случайный граф» of a window started with that seed.
#include "editing/practice_graph.h"
#include "editing/printed_variant.h"
#include "editing/variant_data.h"

#include <QtTest>

#include <limits>

class TestPrintedVariant : public QObject
{
    Q_OBJECT

private slots:
    void opensTheGraphOfTheSheet_data();
    void opensTheGraphOfTheSheet();
    void readsTheNumberTyped_data();
    void readsTheNumberTyped();
    void theSheetsLineOpensItsVariant();
};

void TestPrintedVariant::opensTheGraphOfTheSheet_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 0") << quint64(0);
    QTest::newRow("seed 7") << quint64(7);
    QTest::newRow("a seed of nine digits") << quint64(123456789);
    QTest::newRow("the largest seed") << std::numeric_limits<quint64>::max();
}

void TestPrintedVariant::opensTheGraphOfTheSheet()
{
    QFETCH(quint64, seed);
    practice::RandomGraphs window;
    window.setSeed(seed);
    for (int k = 1; k <= variants::MostVariants; ++k) {
        const QStringList clicked = window.next();
        const variants::Opened opened = variants::open(seed, k);
        QVERIFY(opened.refusal.isEmpty());
        QCOMPARE(opened.edges, clicked);
        // The sheets are painted from this variant's data, their own few numbers in full.
        if (k <= 3 || k == 30 || k == variants::MostVariants)
            QCOMPARE(opened.edges, variants::variant(seed, k).edges);
    }
    // No two neighbouring variants alike: the number is not ignored.
    QVERIFY(variants::open(seed, 1).edges != variants::open(seed, 2).edges);
}

void TestPrintedVariant::readsTheNumberTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number"); // -1 for a refusal
    QTest::newRow("the first") << "1" << 1;
    QTest::newRow("the last a run makes") << "200" << 200;
    QTest::newRow("blanks around it") << " 17 " << 17;
    QTest::newRow("zero") << "0" << -1;
    QTest::newRow("beyond the last") << "201" << -1;
    QTest::newRow("negative") << "-3" << -1;
    QTest::newRow("a word") << "три" << -1;
    QTest::newRow("nothing") << "" << -1;
}

void TestPrintedVariant::readsTheNumberTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    QString refusal;
    QCOMPARE(variants::readNumber(typed, &refusal), number);
    if (number < 0) {
        QCOMPARE(refusal, QStringLiteral("Номер варианта должен быть целым от 1 до 200, а не «%1».").arg(typed));
        QVERIFY(!variants::open(7, typed.toInt()).refusal.isEmpty());
        QVERIFY(variants::open(7, typed.toInt()).edges.isEmpty());
    } else {
        QVERIFY(refusal.isEmpty());
    }
}

void TestPrintedVariant::theSheetsLineOpensItsVariant()
{
    QCOMPARE(variants::openAtHomeLine(7, 3), QStringLiteral("Открыть дома: virlan --seed 7 --variant 3"));
    QCOMPARE(variants::openCommand(std::numeric_limits<quint64>::max(), 200),
             QStringLiteral("virlan --seed 18446744073709551615 --variant 200"));
}

QTEST_MAIN(TestPrintedVariant)
#include "tst_printed_variant.moc"
