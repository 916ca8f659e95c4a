// The edge list format on raw bytes: the reading rules and the bytes that are
// written.
#include "edge_list_samples.h"
#include "editing/files/edge_list_format.h"

#include <QtTest>

#include <string>
#include <vector>

using edgefile::VertexPair;

// Works on bytes in memory, with no window and no file on disk. Each slot whose name ends in _data
// fills a table, and Qt Test runs the slot of the same name without the suffix once per row. The
// two slots without a table compose a list and read it back, so they fail when either direction
// changes, while the tables pin each direction on its own.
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
    QTest::addColumn<QString>("outcome"); // the pairs, or where and why the read failed

    // Holds 32 bytes: the values 0 to 32 without 26, which ends the data instead of separating.
    // Byte 0 is among them, so the array is built by appending; a C string literal would end at
    // it.
    QByteArray separators;
    for (int c = 0; c <= 32; ++c) {
        if (c != 26)
            separators += char(c);
    }

    // What ends the data and when a pair is read.
    QTest::newRow("empty data: no pairs") << QByteArray() << "";
    QTest::newRow("saved default graph") << defaultFileBytes() << "0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4";
    // The literal is split after \x1A because a hex escape takes every hex digit that follows:
    // "\x1A1" would be a single escape. The same split appears wherever a digit follows such a
    // byte.
    QTest::newRow("Ctrl-Z first: no pairs") << bytes("\x1A" "1 2") << "";
    QTest::newRow("Ctrl-Z first: malformed bytes after it are never read") << bytes("\x1A" "x;y \xFF") << "";
    QTest::newRow("Ctrl-Z ends the data after a pair") << bytes("1 2\x1A" "3;4 x") << "1;2";
    QTest::newRow("Ctrl-Z right after the first number: no pair for it")
        << bytes("7\x1A" " 8") << "no pair at line 1: 7";
    // The number is what stands before byte 26, so the second vertex is 0 and the 5 is never
    // looked at.
    QTest::newRow("Ctrl-Z inside a number cuts it") << bytes("1 0\x1A" "5") << "1;0";
    QTest::newRow("Ctrl-Z after a trailing space adds nothing") << bytes("1 2 \x1A") << "1;2";
    QTest::newRow("trailing CR LF adds nothing") << bytes("0 2\r\n1 2\r\n") << "0;2 1;2";
    QTest::newRow("trailing LF adds nothing") << bytes("0 1\n2 3\n") << "0;1 2;3";
    QTest::newRow("every separator after the last number adds nothing") << "1 2" + separators << "1;2";
    QTest::newRow("only line breaks: no pairs") << bytes("\r\n\r\n") << "";
    QTest::newRow("a single space: no pairs") << bytes(" ") << "";
    QTest::newRow("only separators of every kind: no pairs") << separators + separators << "";
    QTest::newRow("leading separators are skipped") << bytes(" \r\n\t1 2") << "1;2";
    QTest::newRow("odd count: the last number has no pair") << bytes("1 2 3") << "no pair at line 1: 3";
    QTest::newRow("one number alone") << bytes("4") << "no pair at line 1: 4";
    QTest::newRow("one number and a separator") << bytes("4 ") << "no pair at line 1: 4";
    QTest::newRow("the lone number is named as written, on its line")
        << bytes("0 1\r\n2 3\r\n4 5\r\n07\r\n") << "no pair at line 4: 07";
    QTest::newRow("one number per line reads like the saved form") << bytes("0\r\n2\r\n1\r\n2") << "0;2 1;2";
    QTest::newRow("tab separated reads like the saved form") << bytes("0\t2\t1\t2") << "0;2 1;2";
    QTest::newRow("LF only line breaks") << bytes("0 2\n1 2") << "0;2 1;2";
    QTest::newRow("every byte 0..32 but 26 separates")
        << "1" + separators + "2" + separators + "3" + separators + "4" << "1;2 3;4";
    QTest::newRow("byte 127 does not separate") << bytes("1\x7F" "2") << "not a number at line 1: 1\\x7F2";
    QTest::newRow("the same vertex twice") << bytes("5 5") << "5;5";
    QTest::newRow("a repeated pair") << bytes("1 2 1 2") << "1;2 1;2";

    // A UTF-8 byte order mark, skipped only at the very start.
    QTest::newRow("BOM before the data is skipped") << bytes("\xEF\xBB\xBF" "1 2") << "1;2";
    QTest::newRow("BOM alone: no pairs") << bytes("\xEF\xBB\xBF") << "";
    QTest::newRow("BOM, then Ctrl-Z: no pairs") << bytes("\xEF\xBB\xBF\x1A" "1 2") << "";
    // The mark is no longer at byte 0, and its bytes are all above 32, so they join the following
    // 1 into one malformed word.
    QTest::newRow("BOM after a separator is part of a word")
        << bytes(" \xEF\xBB\xBF" "1 2") << "not a number at line 1: \\xEF\\xBB\\xBF1";
    QTest::newRow("BOM twice: the second is part of a word")
        << bytes("\xEF\xBB\xBF\xEF\xBB\xBF" "1 2") << "not a number at line 1: \\xEF\\xBB\\xBF1";
    QTest::newRow("BOM on a later line is part of a word")
        << bytes("1 2\n\xEF\xBB\xBF" "3 4") << "not a number at line 2: \\xEF\\xBB\\xBF3";
    QTest::newRow("two bytes of a BOM are not skipped")
        << bytes("\xEF\xBB" "1 2") << "not a number at line 1: \\xEF\\xBB1";

    // Forms of a number.
    QTest::newRow("plus and minus signs") << bytes("+3 -0") << "3;0";
    QTest::newRow("hex with 0x and $") << bytes("0x1 $9") << "1;9";
    QTest::newRow("hex with x, X and 0X") << bytes("x7 X8 0X2 -$0") << "7;8 2;0";
    QTest::newRow("signed hex") << bytes("+$3 -0x0") << "3;0";
    QTest::newRow("decimal leading zeros") << bytes("0009 00") << "9;0";
    QTest::newRow("hex leading zeros") << bytes("$00000009 0x0000") << "9;0";
    // As 32-bit signed values $FFFFFFF7 is -9 and 0XFFFFFFFF is -1; the minus sign then gives 9
    // and 1, both valid vertices.
    QTest::newRow("negated hex wraps like a 32-bit integer") << bytes("-$FFFFFFF7 -0XFFFFFFFF") << "9;1";
    QTest::newRow("lowercase hex digits") << bytes("-$fffffffa -0xfffffff9") << "6;7";

    // Runs longer than 32 bytes: a failure names the whole word.
    QTest::newRow("32 zeros then 1: two numbers") << repeated('0', 32) + "1" << "0;1";
    // 31 zeros and the 9 make exactly 32 bytes, the longest run that is still read as one number.
    QTest::newRow("32-byte number with leading zeros") << repeated('0', 31) + "9 1" << "9;1";
    // No separator is needed for the split: the first 32 bytes are all zeros and give 0, the next
    // 32 are 31 zeros and a 7 and give 7.
    QTest::newRow("64-byte run: two numbers") << repeated('0', 63) + "7" << "0;7";
    // The $ counts towards the 32 bytes. $ and 31 zeros fill the run and give 0, and the 9 left
    // over is read afresh, without the hex prefix.
    QTest::newRow("33-byte hex run: the 33rd byte is a number of its own") << "$" + repeated('0', 31) + "9" << "0;9";
    QTest::newRow("32-byte hex number") << "$" + repeated('0', 30) + "9 3" << "9;3";
    // The first 32 zeros already read as 0 and only the tail "x" is malformed, yet the message has
    // to name all 33 bytes, as the user sees one word.
    QTest::newRow("tail of a long run is malformed")
        << repeated('0', 32) + "x" << "not a number at line 1: " + QString(32, u'0') + "x";
    // The pair 1;0 is complete after the 32 zeros, so the 7 is the number without a partner; again
    // the whole word is reported.
    QTest::newRow("tail of a long run has no pair")
        << "1 " + repeated('0', 32) + "7" << "no pair at line 1: " + QString(32, u'0') + "7";
    // Only the first 256 bytes are quoted, followed by three dots, which keeps the message bounded
    // for a file that is one endless word.
    QTest::newRow("a word longer than 256 bytes is cut")
        << "1 2\n" + repeated('x', 300) << "not a number at line 2: " + QString(256, u'x') + "...";

    // Numbers that are no vertex.
    QTest::newRow("10 in hex") << bytes("$A 07") << "not a vertex at line 1: $A";
    QTest::newRow("31 in hex") << bytes("0x1f -$2") << "not a vertex at line 1: 0x1f";
    QTest::newRow("two digits") << bytes("12 3") << "not a vertex at line 1: 12";
    QTest::newRow("negative vertex") << bytes("-1 4") << "not a vertex at line 1: -1";
    QTest::newRow("largest int") << bytes("2147483647 1") << "not a vertex at line 1: 2147483647";
    QTest::newRow("beyond the 32-bit range") << bytes("2147483648 1") << "not a vertex at line 1: 2147483648";
    QTest::newRow("smallest int") << bytes("-2147483648 1") << "not a vertex at line 1: -2147483648";
    QTest::newRow("below the 32-bit range") << bytes("-2147483649 1") << "not a vertex at line 1: -2147483649";
    // The low 32 bits of 4294967305 are 9, a valid vertex. The range therefore has to be judged
    // before the value is narrowed to an int.
    QTest::newRow("2^32 + 9 does not wrap to 9") << bytes("4294967305 0") << "not a vertex at line 1: 4294967305";
    QTest::newRow("2^64 + 9 does not wrap to 9")
        << bytes("18446744073709551625 0") << "not a vertex at line 1: 18446744073709551625";
    QTest::newRow("hex 1_0000_0009 does not wrap to 9") << bytes("$100000009 0") << "not a vertex at line 1: $100000009";
    // $, 1, 29 zeros and 9 are 32 bytes, so the word stays one number. Its low digits alone would
    // give 9, so high digits must not be lost while it is read.
    QTest::newRow("hex 2^124 + 9 does not wrap to 9")
        << "$1" + repeated('0', 29) + "9 0" << "not a vertex at line 1: $1" + QString(29, u'0') + "9";
    // Without a minus sign the 32-bit value stays -1 and is refused, whereas -0XFFFFFFFF in the
    // rows above becomes 1.
    QTest::newRow("hex FFFFFFFF is -1") << bytes("$FFFFFFFF 0") << "not a vertex at line 1: $FFFFFFFF";
    QTest::newRow("negated hex 1") << bytes("-$1 0") << "not a vertex at line 1: -$1";
    QTest::newRow("bad second number of a later pair") << bytes("0 2\r\n1 22") << "not a vertex at line 2: 22";

    // ';' and ',' separate as whitespace does: a run of them is one separator.
    QTest::newRow("semicolon inside the pair") << bytes("3;5") << "3;5";
    QTest::newRow("comma between the numbers") << bytes("1,2") << "1;2";
    QTest::newRow("the notation on screen, a pair a line") << bytes("0;2\r\n0;6\r\n1;2") << "0;2 0;6 1;2";
    QTest::newRow("commas only: numbers two by two") << bytes("1,2,3,4") << "1;2 3;4";
    QTest::newRow("comma and space between pairs") << bytes("0;1, 2;3") << "0;1 2;3";
    QTest::newRow("two semicolons are one separator") << bytes("1;;2") << "1;2";
    QTest::newRow("a mixed run is one separator") << bytes("1 ;,\t;2") << "1;2";
    QTest::newRow("leading semicolon is skipped") << bytes(";1 2") << "1;2";
    QTest::newRow("trailing semicolon adds nothing") << bytes("1 2;") << "1;2";
    QTest::newRow("trailing comma and line break add nothing") << bytes("0;1,\r\n") << "0;1";
    QTest::newRow("only semicolons and commas: no pairs") << bytes(";,;\r\n,") << "";
    QTest::newRow("Ctrl-Z after a semicolon ends the data") << bytes("1;2;\x1A" "3") << "1;2";
    QTest::newRow("signs and hex between semicolons") << bytes("-0;$9,+1;0x2") << "0;9 1;2";
    // The 32 zeros give 0 and the next byte starts a new number, 1; the semicolon then separates
    // as usual, leaving 2 and 3 as the second pair.
    QTest::newRow("a run cut at 32 bytes goes on after a semicolon")
        << repeated('0', 32) + "1;2;3" << "0;1 2;3";
    QTest::newRow("odd count: the number after the last semicolon has no pair")
        << bytes("1;2;3") << "no pair at line 1: 3";
    QTest::newRow("a word after a semicolon is named alone") << bytes("1;x") << "not a number at line 1: x";
    QTest::newRow("a word before a comma is named alone") << bytes("x,1") << "not a number at line 1: x";
    QTest::newRow("a word between semicolons is named alone") << bytes("0;1\n2;3x;4") << "not a number at line 2: 3x";
    QTest::newRow("a number out of range between semicolons") << bytes("0;12;3") << "not a vertex at line 1: 12";
    QTest::newRow("a colon does not separate") << bytes("1:2") << "not a number at line 1: 1:2";

    // Words that are no number.
    QTest::newRow("decimal point") << bytes("1.0 2") << "not a number at line 1: 1.0";
    QTest::newRow("exponent") << bytes("1e0 2") << "not a number at line 1: 1e0";
    // In Latin-1 byte B9 is a superscript one, so a digit test that goes by character class
    // instead of '0' to '9' could let it through.
    QTest::newRow("byte above 127") << bytes("\xB9 1") << "not a number at line 1: \\xB9";
    QTest::newRow("plus alone") << bytes("+ 1") << "not a number at line 1: +";
    QTest::newRow("minus alone") << bytes("1 -") << "not a number at line 1: -";
    QTest::newRow("two signs") << bytes("+-1 2") << "not a number at line 1: +-1";
    QTest::newRow("two minus signs") << bytes("--1 2") << "not a number at line 1: --1";
    QTest::newRow("sign after the hex prefix") << bytes("$+1 2") << "not a number at line 1: $+1";
    QTest::newRow("$ without digits") << bytes("$ 1") << "not a number at line 1: $";
    QTest::newRow("0x without digits") << bytes("0x 1") << "not a number at line 1: 0x";
    QTest::newRow("x without digits") << bytes("1 x") << "not a number at line 1: x";
    QTest::newRow("two hex prefixes") << bytes("$$1 2") << "not a number at line 1: $$1";
    // The prefix is 0x with a single zero, directly after an optional sign; a second zero in front
    // makes the x a stray letter.
    QTest::newRow("0x after a leading zero") << bytes("00x1 2") << "not a number at line 1: 00x1";
    QTest::newRow("hex prefix after digits") << bytes("1x 2") << "not a number at line 1: 1x";
    QTest::newRow("non-hex digit after $") << bytes("$G 1") << "not a number at line 1: $G";
    QTest::newRow("letter in the second number") << bytes("1 a") << "not a number at line 1: a";
    // The value is already beyond the range when the x comes, but a malformed word is reported as
    // such: "not a number" goes before "not a vertex".
    QTest::newRow("too many digits and then a letter")
        << bytes("99999999999x 1") << "not a number at line 1: 99999999999x";
    // The x would also lack a partner; being malformed is the failure that is reported.
    QTest::newRow("bad number left over at the end") << bytes("1 2 x") << "not a number at line 1: x";
    QTest::newRow("lines count LF bytes only") << bytes("0 1\r2 3\r\n4 5\n\n6 x") << "not a number at line 4: x";
}

void TestEdgeListFormat::readPairs()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, outcome);

    QCOMPARE(outcomeText(read(data)), outcome);
}

// Covers all 100 ordered pairs from 0;0 to 9;9, including equal vertices and both directions of an
// edge. Comparing the joined texts checks the order of the pairs as well as their values.
void TestEdgeListFormat::readsEveryPairOfVerticesBackFromItsSavedForm()
{
    QStringList items;
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b)
            items << QStringLiteral("%1;%2").arg(a).arg(b);
    }
    const edgefile::ReadResult result = read(compose(items));
    QVERIFY(result.ok());
    QCOMPARE(pairsText(result.pairs), items.join(QLatin1Char(' ')));
}

// Goes through edgefile directly with std::string, without the QByteArray helpers of the other
// tests, and checks every pair of a large list for loss or shift.
void TestEdgeListFormat::readsAMillionPairs()
{
    // Item i is the last digit of i, then its tens digit: i = 37 gives "7;3". The items repeat
    // every 100, and neighbours differ, so a lost or doubled pair shows up.
    const int count = 1000000;
    std::vector<std::string> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.push_back({char('0' + i % 10), ';', char('0' + (i / 10) % 10)});
    // At three bytes an item and CR LF between items this comes to 3000000 + 1999998 = 4999998
    // bytes.
    const std::string data = edgefile::composeFile(items);

    const edgefile::ReadResult result = edgefile::readPairs(data);

    QVERIFY(result.ok());
    // Must stand before the loop, which indexes up to count and relies on the size being right.
    // The cast gives QCOMPARE the same type on both sides.
    QCOMPARE(result.pairs.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const VertexPair expected {i % 10, (i / 10) % 10};
        // The message is built only for a mismatch, and it names the index of the first wrong
        // pair.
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
    // Eight items of three bytes and seven CR LF between them: 24 + 14 = 38.
    QTest::newRow("default list: the 38 bytes") << defaultItems() << defaultFileBytes();
    QTest::newRow("items keep their order") << QStringList{"9;0", "0;9", "9;0"} << bytes("9 0\r\n0 9\r\n9 0");
    QTest::newRow("the middle character is not written") << QStringList{"1-2"} << bytes("1 2");
    // A list with one empty text is not an empty list: it still gives a line, where QStringList()
    // gives no bytes.
    QTest::newRow("empty item: 0 for both characters") << QStringList{""} << bytes("0 0");
    QTest::newRow("one-character item: 0 for the second") << QStringList{"7"} << bytes("7 0");
    // The missing number is filled with 0 rather than left out; otherwise the reader would take
    // the 1 of the next line as its partner and shift all later pairs.
    QTest::newRow("two-character item: 0 for the second") << QStringList{"7;", "1;2"} << bytes("7 0\r\n1 2");
    QTest::newRow("longer item: only 1st and 3rd character") << QStringList{"1;23"} << bytes("1 2");
}

// Compares exact bytes, not the pairs they stand for. LF alone or a tab would read back just as
// well, so only this test notices a change in the written form.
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
    // No application object is created, as nothing here needs widgets or an event loop. The result
    // of qExec becomes the exit code, and it is 0 only when no test failed.
    TestEdgeListFormat test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_edge_list_format.moc"
