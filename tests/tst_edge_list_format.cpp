// The edge list format on raw bytes: the reading rules and the bytes that are
// written.
#include "edge_list_samples.h"
#include "editing/edge_list_format.h"

#include <QtTest>

#include <string>
#include <vector>

using edgefile::VertexPair;

class TestEdgeListFormat : public QObject
{
    Q_OBJECT

private slots:
    void readPairs_data();
    void readPairs();
    void readsEveryPairOfVerticesBackFromItsSavedForm();
    void readsAMillionPairs();

    void composeFile_data();
    void composeFile();
};

void TestEdgeListFormat::readPairs_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("pairs"); // ignored when the read fails

    // What ends the data and when a pair is read.
    QTest::newRow("empty data: no pairs") << QByteArray() << true << "";
    QTest::newRow("saved default graph") << defaultFileBytes() << true
                                         << "0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4";
    QTest::newRow("Ctrl-Z first: no pairs") << bytes("\x1A" "1 2") << true << "";
    QTest::newRow("Ctrl-Z first: malformed bytes after it are never read")
        << bytes("\x1A" "x;y \xFF") << true << "";
    QTest::newRow("Ctrl-Z ends the data after a pair") << bytes("1 2\x1A" "3;4 x") << true << "1;2";
    QTest::newRow("Ctrl-Z right after the first number: second reads 0")
        << bytes("7\x1A" " 8") << true << "7;0";
    QTest::newRow("Ctrl-Z inside a number cuts it") << bytes("1 0\x1A" "5") << true << "1;0";
    QTest::newRow("Ctrl-Z after a trailing space: one more (0,0)") << bytes("1 2 \x1A") << true << "1;2 0;0";
    QTest::newRow("trailing line break: one more (0,0)") << bytes("0 2\r\n1 2\r\n") << true << "0;2 1;2 0;0";
    QTest::newRow("only line breaks: one (0,0)") << bytes("\r\n\r\n") << true << "0;0";
    QTest::newRow("a single space: one (0,0)") << bytes(" ") << true << "0;0";
    QTest::newRow("leading separators are skipped") << bytes(" \r\n\t1 2") << true << "1;2";
    QTest::newRow("odd count: last number pairs with 0") << bytes("1 2 3") << true << "1;2 3;0";
    QTest::newRow("one number alone") << bytes("4") << true << "4;0";
    QTest::newRow("one number and a separator") << bytes("4 ") << true << "4;0";
    QTest::newRow("one number per line reads like the saved form")
        << bytes("0\r\n2\r\n1\r\n2") << true << "0;2 1;2";
    QTest::newRow("tab separated reads like the saved form") << bytes("0\t2\t1\t2") << true << "0;2 1;2";
    QTest::newRow("LF only line breaks") << bytes("0 2\n1 2") << true << "0;2 1;2";
    {
        QByteArray separators;
        for (int c = 0; c <= 32; ++c) {
            if (c != 26)
                separators += char(c);
        }
        QTest::newRow("every byte 0..32 but 26 separates")
            << "1" + separators + "2" + separators + "3" + separators + "4" << true << "1;2 3;4";
    }
    QTest::newRow("byte 127 does not separate") << bytes("1\x7F" "2") << false << "";
    QTest::newRow("the same vertex twice") << bytes("5 5") << true << "5;5";
    QTest::newRow("a repeated pair") << bytes("1 2 1 2") << true << "1;2 1;2";

    // Forms of a number.
    QTest::newRow("plus and minus signs") << bytes("+3 -0") << true << "3;0";
    QTest::newRow("hex with 0x and $") << bytes("0x1 $9") << true << "1;9";
    QTest::newRow("hex with x, X and 0X") << bytes("x7 X8 0X2 -$0") << true << "7;8 2;0";
    QTest::newRow("signed hex") << bytes("+$3 -0x0") << true << "3;0";
    QTest::newRow("decimal leading zeros") << bytes("0009 00") << true << "9;0";
    QTest::newRow("hex leading zeros") << bytes("$00000009 0x0000") << true << "9;0";
    QTest::newRow("negated hex wraps like a 32-bit integer")
        << bytes("-$FFFFFFF7 -0XFFFFFFFF") << true << "9;1";
    QTest::newRow("lowercase hex digits") << bytes("-$fffffffa -0xfffffff9") << true << "6;7";

    // Runs longer than 32 bytes.
    QTest::newRow("32 zeros then 1: two numbers") << repeated('0', 32) + "1" << true << "0;1";
    QTest::newRow("32-byte number with leading zeros") << repeated('0', 31) + "9 1" << true << "9;1";
    QTest::newRow("64-byte run: two numbers") << repeated('0', 63) + "7" << true << "0;7";
    QTest::newRow("33-byte hex run: the 33rd byte is a number of its own")
        << "$" + repeated('0', 31) + "9" << true << "0;9";
    QTest::newRow("32-byte hex number") << "$" + repeated('0', 30) + "9 3" << true << "9;3";
    QTest::newRow("tail of a long run is malformed") << repeated('0', 32) + "x" << false << "";

    // Malformed numbers.
    QTest::newRow("10 in hex is no vertex") << bytes("$A 07") << false << "";
    QTest::newRow("31 and -2 in hex") << bytes("0x1f -$2") << false << "";
    QTest::newRow("two digits") << bytes("12 3") << false << "";
    QTest::newRow("negative vertex") << bytes("-1 4") << false << "";
    QTest::newRow("largest int is no vertex") << bytes("2147483647 1") << false << "";
    QTest::newRow("beyond the 32-bit range") << bytes("2147483648 1") << false << "";
    QTest::newRow("smallest int is no vertex") << bytes("-2147483648 1") << false << "";
    QTest::newRow("below the 32-bit range") << bytes("-2147483649 1") << false << "";
    QTest::newRow("2^32 + 9 does not wrap to 9") << bytes("4294967305 0") << false << "";
    QTest::newRow("2^64 + 9 does not wrap to 9") << bytes("18446744073709551625 0") << false << "";
    QTest::newRow("hex 1_0000_0009 does not wrap to 9") << bytes("$100000009 0") << false << "";
    QTest::newRow("hex 2^124 + 9 does not wrap to 9") << "$1" + repeated('0', 29) + "9 0" << false << "";
    QTest::newRow("hex FFFFFFFF is -1") << bytes("$FFFFFFFF 0") << false << "";
    QTest::newRow("negated hex 1") << bytes("-$1 0") << false << "";
    QTest::newRow("semicolon inside the pair") << bytes("3;5") << false << "";
    QTest::newRow("comma between the numbers") << bytes("1,2") << false << "";
    QTest::newRow("decimal point") << bytes("1.0 2") << false << "";
    QTest::newRow("exponent") << bytes("1e0 2") << false << "";
    QTest::newRow("UTF-8 BOM before the data") << bytes("\xEF\xBB\xBF" "1 2") << false << "";
    QTest::newRow("byte above 127") << bytes("\xB9 1") << false << "";
    QTest::newRow("plus alone") << bytes("+ 1") << false << "";
    QTest::newRow("minus alone") << bytes("1 -") << false << "";
    QTest::newRow("two signs") << bytes("+-1 2") << false << "";
    QTest::newRow("two minus signs") << bytes("--1 2") << false << "";
    QTest::newRow("sign after the hex prefix") << bytes("$+1 2") << false << "";
    QTest::newRow("$ without digits") << bytes("$ 1") << false << "";
    QTest::newRow("0x without digits") << bytes("0x 1") << false << "";
    QTest::newRow("x without digits") << bytes("1 x") << false << "";
    QTest::newRow("two hex prefixes") << bytes("$$1 2") << false << "";
    QTest::newRow("0x after a leading zero") << bytes("00x1 2") << false << "";
    QTest::newRow("hex prefix after digits") << bytes("1x 2") << false << "";
    QTest::newRow("non-hex digit after $") << bytes("$G 1") << false << "";
    QTest::newRow("letter in the second number") << bytes("1 a") << false << "";
    QTest::newRow("bad second number of a later pair") << bytes("0 2\r\n1 22") << false << "";
    QTest::newRow("bad number left over at the end") << bytes("1 2 x") << false << "";
}

void TestEdgeListFormat::readPairs()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QString, pairs);

    const edgefile::ReadResult result = read(data);
    QCOMPARE(result.ok, ok);
    if (ok)
        QCOMPARE(pairsText(result.pairs), pairs);
}

void TestEdgeListFormat::readsEveryPairOfVerticesBackFromItsSavedForm()
{
    QStringList items;
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b)
            items << QStringLiteral("%1;%2").arg(a).arg(b);
    }
    const edgefile::ReadResult result = read(compose(items));
    QVERIFY(result.ok);
    QCOMPARE(pairsText(result.pairs), items.join(QLatin1Char(' ')));
}

void TestEdgeListFormat::readsAMillionPairs()
{
    const int count = 1000000;
    std::vector<std::string> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.push_back({char('0' + i % 10), ';', char('0' + (i / 10) % 10)});
    const std::string data = edgefile::composeFile(items);

    const edgefile::ReadResult result = edgefile::readPairs(data);

    QVERIFY(result.ok);
    QCOMPARE(result.pairs.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const VertexPair expected {i % 10, (i / 10) % 10};
        if (!(result.pairs[std::size_t(i)] == expected))
            QFAIL(qPrintable(QStringLiteral("pair %1 reads wrong").arg(i)));
    }
}

// ---------------------------------------------------------------- writing

void TestEdgeListFormat::composeFile_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("no items: no bytes") << QStringList() << QByteArray();
    QTest::newRow("one item: no line break") << QStringList{"3;4"} << bytes("3 4");
    QTest::newRow("two items: CR LF between, none after") << QStringList{"3;4", "0;9"} << bytes("3 4\r\n0 9");
    QTest::newRow("default list: the 38 bytes") << defaultItems() << defaultFileBytes();
    QTest::newRow("items keep their order") << QStringList{"9;0", "0;9", "9;0"} << bytes("9 0\r\n0 9\r\n9 0");
    QTest::newRow("the middle character is not written") << QStringList{"1-2"} << bytes("1 2");
    QTest::newRow("empty item: 0 for both characters") << QStringList{""} << bytes("0 0");
    QTest::newRow("one-character item: 0 for the second") << QStringList{"7"} << bytes("7 0");
    QTest::newRow("two-character item: 0 for the second") << QStringList{"7;", "1;2"} << bytes("7 0\r\n1 2");
    QTest::newRow("longer item: only 1st and 3rd character") << QStringList{"1;23"} << bytes("1 2");
}

void TestEdgeListFormat::composeFile()
{
    QFETCH(QStringList, items);
    QFETCH(QByteArray, file);

    const QByteArray composed = compose(items);
    QCOMPARE(composed, file);
}

// What QTEST_APPLESS_MAIN expands to, written out: the macro trips -Wpedantic.
int main(int argc, char **argv)
{
    TestEdgeListFormat test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_edge_list_format.moc"
