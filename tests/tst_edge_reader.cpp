// Edge list files: the reading rules on raw bytes, the bytes that are written,
// the file name rule, the codes of failed system calls and real files on disk.
#include "raw_files.h"
#include "editing/edge_file.h"
#include "editing/edge_reader.h"
#include "views/failures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using edgefile::VertexPair;

namespace {

// A byte string with its embedded NUL bytes kept.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the terminating NUL of the literal, so N - 1 is the number of bytes written in it:
    // bytes("1 2") has N = 4 and gives 3 bytes. Passing the length keeps a \x00 in the middle from
    // ending the data.
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

QByteArray repeated(char c, int count)
{
    // The count comes first in this QByteArray constructor and the fill byte second.
    return QByteArray(count, c);
}

// "a;b a;b ..." so that a mismatch shows the whole list.
QString pairsText(const std::vector<VertexPair> &pairs)
{
    // Gives the same "a;b" form that the item lists use, so a list of items joined with spaces can
    // be compared with it directly.
    QStringList parts;
    for (const VertexPair &pair : pairs)
        parts << QStringLiteral("%1;%2").arg(pair.a).arg(pair.b);
    return parts.join(QLatin1Char(' '));
}

edgefile::ReadResult read(const QByteArray &data)
{
    // The view is built from pointer and size, so NUL bytes inside the data reach the reader. It
    // borrows the bytes of data, which stay alive for the length of this call.
    return edgefile::readPairs(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

QByteArray compose(const QStringList &items)
{
    // Latin-1 gives one byte per character, so the first and third character of an item are also
    // its first and third byte, which are the ones composeFile writes.
    std::vector<std::string> plain;
    for (const QString &item : items)
        plain.push_back(item.toLatin1().toStdString());
    return QByteArray::fromStdString(edgefile::composeFile(plain));
}

const QStringList &defaultItems()
{
    // Built on the first call and shared afterwards. The order matters: defaultFileBytes spells
    // out the same eight pairs in the same order, so the two have to be changed together.
    static const QStringList items = {"0;2", "0;6", "1;2", "2;5", "3;5", "4;6", "1;4", "2;4"};
    return items;
}

QByteArray defaultFileBytes()
{
    // fromHex skips the spaces. Eight pairs of 3 bytes and seven CR LF breaks between them make 24
    // + 14 = 38 bytes, and no break follows the last pair.
    return QByteArray::fromHex("30 20 32 0D 0A 30 20 36 0D 0A 31 20 32 0D 0A 32 20 35 0D 0A"
                               "33 20 35 0D 0A 34 20 36 0D 0A 31 20 34 0D 0A 32 20 34");
}

// Items i%10;(i/10)%10 for i < count, as the saved file and as the expected pairs.
QByteArray manyPairsFile(int count, QString *expected)
{
    // Item 37 is "7;3" and the pattern repeats after 100 items. The result takes 3 bytes per pair
    // and 2 per break, so 100000 items give 300000 + 199998 = 499998 bytes.
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1;%2").arg(i % 10).arg((i / 10) % 10);
    // Null is allowed for callers that need the file bytes alone. The joined text has the form of
    // pairsText.
    if (expected)
        *expected = QStringList(items).join(QLatin1Char(' '));
    return compose(items);
}

// The descriptor number the next open would get; unchanged after a call means
// the call left no file open.
int lowestFreeDescriptor()
{
    // POSIX open returns the lowest number not in use, which makes the result a probe for leaks.
    // The descriptor is closed again at once, so the probe does not change what it measures. If
    // the open itself fails, the result is -1.
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd;
}

// While alive, this process cannot open one more file.
class NoFileHandlesLeft
{
public:
    // Lowers the soft limit to a point where every permitted descriptor number is already taken.
    // Files that are open stay usable.
    NoFileHandlesLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        // Starting from the saved values keeps the hard limit as it was, which lets the destructor
        // raise the soft limit again without special rights.
        rlimit lowered = m_saved;
        // rlim_cur is one more than the highest number allowed. If the lowest free descriptor is
        // 7, a limit of 7 permits 0 to 6, which are all in use, and the next open fails with
        // EMFILE.
        lowered.rlim_cur = static_cast<rlim_t>(lowestFreeDescriptor());
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    // Also runs while an exception leaves the scope, so the limit is already back when a handler
    // outside that scope starts.
    ~NoFileHandlesLeft() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    // A copy would put the old limit back a second time, at the end of its own life and possibly
    // while another object still relies on the lowered one.
    NoFileHandlesLeft(const NoFileHandlesLeft &) = delete;
    NoFileHandlesLeft &operator=(const NoFileHandlesLeft &) = delete;

private:
    // The soft and hard limit as they were before the constructor changed them.
    rlimit m_saved {};
};

} // namespace

// Qt Test calls the private slots as tests in the order they are declared. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row. The tests share one
// temporary folder, so a file left by one test is still there for the next.
class TestEdgeReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name once, before the first test; if a check in it fails, the
    // tests do not run.
    void initTestCase();

    void readPairs_data();
    void readPairs();
    void readsEveryPairOfVerticesBackFromItsSavedForm();
    void readsAMillionPairs();

    void composeFile_data();
    void composeFile();

    void withTxtExtension_data();
    void withTxtExtension();

    void codeForErrno_data();
    void codeForErrno();
    void failureMessages_data();
    void failureMessages();
    void otherFailuresKeepTheirNumber();

    void savedFileHoldsTheComposedBytes();
    void loadsTheDefaultGraphFixture();
    void saveReplacesALongerFile();
    void loadFile_data();
    void loadFile();
    void loadFailures_data();
    void loadFailures();
    void saveFailures_data();
    void saveFailures();
    void refusedAccess();

private:
    // Turns the situation names used in the data tables into paths. The tables hold names so that
    // they stay readable and free of the random temporary path.
    QString pathFor(const QString &where) const;

    // Created with the test object and removed with its contents when that object is destroyed.
    QTemporaryDir m_dir;
};

void TestEdgeReader::initTestCase()
{
    // Without a usable folder the paths built by pathFor would mean nothing, so this is checked
    // before anything is written. The two entries made next are the fixed points of pathFor:
    // plain.txt is the existing file and also the file misused as a folder, and "folder" is the
    // directory given as a file.
    QVERIFY(m_dir.isValid());
    QVERIFY(writeRaw(m_dir.filePath("plain.txt"), "1 2"));
    QVERIFY(QDir(m_dir.path()).mkdir("folder"));
}

// Paths by the situation they put a file call in.
QString TestEdgeReader::pathFor(const QString &where) const
{
    // No test may create absent.txt or no-such-folder, because the rows for missing files and
    // folders depend on their absence.
    if (where == "missing file")
        return m_dir.filePath("absent.txt");
    if (where == "missing folder")
        return m_dir.filePath("no-such-folder/absent.txt");
    // plain.txt is a regular file, so the system cannot look up a name beneath it and a real open
    // fails with ENOTDIR.
    if (where == "path through a file")
        return m_dir.filePath("plain.txt/absent.txt");
    if (where == "folder")
        return m_dir.filePath("folder");
    // Has no folder part at all, so the folder to look in is the working folder, which exists.
    if (where == "relative missing file")
        return QStringLiteral("no-such-file-in-the-working-folder.txt");
    // Rows that bring their own content write it here first, each replacing what the row before it
    // left.
    if (where == "new file")
        return m_dir.filePath("new.txt");
    if (where == "existing file")
        return m_dir.filePath("plain.txt");
    // Text that is none of the names above is taken as the path itself.
    return where;
}

// ---------------------------------------------------------------- reading rules

void TestEdgeReader::readPairs_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("pairs"); // ignored when the read fails

    // What ends the data and when a pair is read.
    QTest::newRow("empty data: no pairs") << QByteArray() << true << "";
    // The rows about the end of the data follow one rule: another pair is read as long as any byte
    // is left before the end, even if it is a separator. A number that finds no digits before the
    // end reads as 0.
    QTest::newRow("saved default graph") << defaultFileBytes() << true
                                         << "0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4";
    // The literal is split because a hex escape takes in all hex digits that follow it; written in
    // one piece, \x1A1 would be a single escape.
    QTest::newRow("Ctrl-Z first: no pairs") << bytes("\x1A" "1 2") << true << "";
    QTest::newRow("Ctrl-Z first: malformed bytes after it are never read")
        << bytes("\x1A" "x;y \xFF") << true << "";
    QTest::newRow("Ctrl-Z ends the data after a pair") << bytes("1 2\x1A" "3;4 x") << true << "1;2";
    QTest::newRow("Ctrl-Z right after the first number: second reads 0")
        << bytes("7\x1A" " 8") << true << "7;0";
    QTest::newRow("Ctrl-Z inside a number cuts it") << bytes("1 0\x1A" "5") << true << "1;0";
    // After "1 2" one space is still left, so a further pair is begun. Both of its numbers meet
    // the end and read 0. Without the space, as in "1 2\x1A", no further pair appears.
    QTest::newRow("Ctrl-Z after a trailing space: one more (0,0)") << bytes("1 2 \x1A") << true << "1;2 0;0";
    QTest::newRow("trailing line break: one more (0,0)") << bytes("0 2\r\n1 2\r\n") << true << "0;2 1;2 0;0";
    // Four separator bytes still give one pair, since looking for its first number uses them all
    // up.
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
        // Collects 32 separator bytes, NUL among them. Byte 26 is left out because it is Ctrl-Z
        // and would end the data instead of separating two numbers.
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
    // Hex digits fill a 32-bit pattern that is then taken as signed: FFFFFFF7 is -9, and the minus
    // sign turns it into 9. In the same way FFFFFFFF is -1 and becomes 1.
    QTest::newRow("negated hex wraps like a 32-bit integer")
        << bytes("-$FFFFFFF7 -0XFFFFFFFF") << true << "9;1";
    QTest::newRow("lowercase hex digits") << bytes("-$fffffffa -0xfffffff9") << true << "6;7";

    // Runs longer than 32 bytes.
    QTest::newRow("32 zeros then 1: two numbers") << repeated('0', 32) + "1" << true << "0;1";
    // A number takes at most 32 bytes, leading zeros included. Here 31 zeros and the 9 just fit,
    // so the value is 9; one zero more would leave the 9 as a number of its own.
    QTest::newRow("32-byte number with leading zeros") << repeated('0', 31) + "9 1" << true << "9;1";
    // The first 32 zeros read as 0, then the other 31 zeros and the 7 form the second number.
    QTest::newRow("64-byte run: two numbers") << repeated('0', 63) + "7" << true << "0;7";
    // The $ counts towards the 32 bytes: with 31 zeros it fills the first number, which is 0. The
    // 9 left over is then read as decimal, without a prefix.
    QTest::newRow("33-byte hex run: the 33rd byte is a number of its own")
        << "$" + repeated('0', 31) + "9" << true << "0;9";
    QTest::newRow("32-byte hex number") << "$" + repeated('0', 30) + "9 3" << true << "9;3";
    // The 32 zeros are a valid 0, but the x starts the next number and has no digits after it, so
    // the whole read fails.
    QTest::newRow("tail of a long run is malformed") << repeated('0', 32) + "x" << false << "";

    // Malformed numbers.
    QTest::newRow("10 in hex is no vertex") << bytes("$A 07") << false << "";
    // The values are 31 and -2. Being well formed is not enough, as a vertex has to lie in 0..9.
    QTest::newRow("31 and -2 in hex") << bytes("0x1f -$2") << false << "";
    QTest::newRow("two digits") << bytes("12 3") << false << "";
    QTest::newRow("negative vertex") << bytes("-1 4") << false << "";
    QTest::newRow("largest int is no vertex") << bytes("2147483647 1") << false << "";
    QTest::newRow("beyond the 32-bit range") << bytes("2147483648 1") << false << "";
    QTest::newRow("smallest int is no vertex") << bytes("-2147483648 1") << false << "";
    QTest::newRow("below the 32-bit range") << bytes("-2147483649 1") << false << "";
    QTest::newRow("2^32 + 9 does not wrap to 9") << bytes("4294967305 0") << false << "";
    QTest::newRow("2^64 + 9 does not wrap to 9") << bytes("18446744073709551625 0") << false << "";
    // The low 32 bits of this value are 9. Nine significant hex digits do not fit in 32 bits, and
    // such a number has to be refused, not shortened to a valid vertex.
    QTest::newRow("hex 1_0000_0009 does not wrap to 9") << bytes("$100000009 0") << false << "";
    // The $, the 1, 29 zeros and the 9 are exactly 32 bytes, so this is one number of 31 hex
    // digits and the refusal comes from its size, not from a split.
    QTest::newRow("hex 2^124 + 9 does not wrap to 9") << "$1" + repeated('0', 29) + "9 0" << false << "";
    // The same bit pattern is accepted with a minus sign in front, where it becomes 1; without the
    // sign it stays -1 and is out of range.
    QTest::newRow("hex FFFFFFFF is -1") << bytes("$FFFFFFFF 0") << false << "";
    QTest::newRow("negated hex 1") << bytes("-$1 0") << false << "";
    // The semicolon belongs to the item text in memory. In a file it does not separate, so "3;5"
    // is one malformed number.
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
    // The prefix is a single 0 and the x; with a second zero in front the x is a wrong digit in a
    // decimal number.
    QTest::newRow("0x after a leading zero") << bytes("00x1 2") << false << "";
    QTest::newRow("hex prefix after digits") << bytes("1x 2") << false << "";
    QTest::newRow("non-hex digit after $") << bytes("$G 1") << false << "";
    QTest::newRow("letter in the second number") << bytes("1 a") << false << "";
    // A good first pair does not save the read: one bad number anywhere before the end makes the
    // whole result fail.
    QTest::newRow("bad second number of a later pair") << bytes("0 2\r\n1 22") << false << "";
    QTest::newRow("bad number left over at the end") << bytes("1 2 x") << false << "";
}

void TestEdgeReader::readPairs()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QString, pairs);

    const edgefile::ReadResult result = read(data);
    // QCOMPARE leaves the function on a mismatch, so the pairs are looked at when the read
    // succeeded as expected. For a failed read the test makes no demand on them.
    QCOMPARE(result.ok, ok);
    if (ok)
        QCOMPARE(pairsText(result.pairs), pairs);
}

void TestEdgeReader::readsEveryPairOfVerticesBackFromItsSavedForm()
{
    // Covers all 100 combinations of two vertices in one file, which ties composeFile and
    // readPairs together: what one writes, the other has to read back in the same order.
    QStringList items;
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b)
            items << QStringLiteral("%1;%2").arg(a).arg(b);
    }
    const edgefile::ReadResult result = read(compose(items));
    QVERIFY(result.ok);
    QCOMPARE(pairsText(result.pairs), items.join(QLatin1Char(' ')));
}

void TestEdgeReader::readsAMillionPairs()
{
    const int count = 1000000;
    std::vector<std::string> items;
    items.reserve(count);
    // Builds the items as plain strings, without a detour through QString for a million entries.
    // Item 37 is '7', ';', '3'.
    for (int i = 0; i < count; ++i)
        items.push_back({char('0' + i % 10), ';', char('0' + (i / 10) % 10)});
    const std::string data = edgefile::composeFile(items);

    const edgefile::ReadResult result = edgefile::readPairs(data);

    QVERIFY(result.ok);
    // Has to come before the loop: it ends the test on a wrong size, so the indexing below stays
    // within the vector.
    QCOMPARE(result.pairs.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const VertexPair expected {i % 10, (i / 10) % 10};
        // Compares pair by pair and builds a message at the first mismatch, where pairsText would
        // join a million entries into one string.
        if (!(result.pairs[std::size_t(i)] == expected))
            QFAIL(qPrintable(QStringLiteral("pair %1 reads wrong").arg(i)));
    }
}

// ---------------------------------------------------------------- writing

void TestEdgeReader::composeFile_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("no items: no bytes") << QStringList() << QByteArray();
    QTest::newRow("one item: no line break") << QStringList{"3;4"} << bytes("3 4");
    QTest::newRow("two items: CR LF between, none after") << QStringList{"3;4", "0;9"} << bytes("3 4\r\n0 9");
    QTest::newRow("default list: the 38 bytes") << defaultItems() << defaultFileBytes();
    QTest::newRow("items keep their order") << QStringList{"9;0", "0;9", "9;0"} << bytes("9 0\r\n0 9\r\n9 0");
    QTest::newRow("the middle character is not written") << QStringList{"1-2"} << bytes("1 2");
    // Missing characters are written as 0, so an item too short for a pair still yields a complete
    // line: "" gives "0 0" and "7" gives "7 0".
    QTest::newRow("empty item: 0 for both characters") << QStringList{""} << bytes("0 0");
    QTest::newRow("one-character item: 0 for the second") << QStringList{"7"} << bytes("7 0");
    QTest::newRow("two-character item: 0 for the second") << QStringList{"7;", "1;2"} << bytes("7 0\r\n1 2");
    // Position decides, not the separator: of "1;23" the characters 1 and 2 are written and the 3
    // is dropped.
    QTest::newRow("longer item: only 1st and 3rd character") << QStringList{"1;23"} << bytes("1 2");
}

void TestEdgeReader::composeFile()
{
    QFETCH(QStringList, items);
    QFETCH(QByteArray, file);

    const QByteArray composed = compose(items);
    QCOMPARE(composed, file);
}

// ---------------------------------------------------------------- file names and codes

void TestEdgeReader::withTxtExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");

    QTest::newRow("no extension") << "graph" << "graph.txt";
    QTest::newRow("already .txt") << "graph.txt" << "graph.txt";
    // The comparison is case-sensitive, so a name ending in .TXT gets a second extension.
    QTest::newRow("uppercase .TXT is not .txt") << "graph.TXT" << "graph.TXT.txt";
    QTest::newRow(".txt not at the end") << "graph.txt.bak" << "graph.txt.bak.txt";
    QTest::newRow("one character") << "a" << "a.txt";
    // A name that consists of the extension alone counts as having it, while an empty name becomes
    // ".txt".
    QTest::newRow("exactly .txt") << ".txt" << ".txt";
    QTest::newRow("shorter than four characters ending in txt") << "txt" << "txt.txt";
    QTest::newRow("ends in txt without the dot") << "graphtxt" << "graphtxt.txt";
    QTest::newRow("folder path kept") << "/tmp/dir.txt/graph" << "/tmp/dir.txt/graph.txt";
    QTest::newRow("empty name") << "" << ".txt";
}

void TestEdgeReader::withTxtExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);

    QCOMPARE(edgefile::withTxtExtension(name), saved);
}

void TestEdgeReader::codeForErrno_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("code");

    // ENOENT alone does not tell a missing file from a missing folder. The path decides: code 2 if
    // the folder part exists, code 3 if it does not.
    QTest::newRow("ENOENT, folder exists: file not found") << ENOENT << "missing file" << 2;
    QTest::newRow("ENOENT, relative name in the working folder") << ENOENT << "relative missing file" << 2;
    QTest::newRow("ENOENT, folder missing: invalid filename") << ENOENT << "missing folder" << 3;
    // The error number is handed in directly, so it can differ from what a real open of this path
    // reports. The parent plain.txt exists but is no folder, and that has to give 3 as well.
    QTest::newRow("ENOENT, folder is a file: invalid filename") << ENOENT << "path through a file" << 3;
    QTest::newRow("ENOTDIR") << ENOTDIR << "path through a file" << 3;
    QTest::newRow("EMFILE") << EMFILE << "missing file" << 4;
    QTest::newRow("ENFILE") << ENFILE << "missing file" << 4;
    QTest::newRow("EACCES") << EACCES << "existing file" << 5;
    QTest::newRow("EPERM") << EPERM << "existing file" << 5;
    QTest::newRow("EROFS") << EROFS << "existing file" << 5;
    QTest::newRow("EISDIR") << EISDIR << "folder" << 5;
    // Errors without a code of their own keep their system number, which the message then shows.
    QTest::newRow("ENOSPC is passed on") << ENOSPC << "existing file" << ENOSPC;
    QTest::newRow("ENAMETOOLONG is passed on") << ENAMETOOLONG << "missing file" << ENAMETOOLONG;
    QTest::newRow("ELOOP is passed on") << ELOOP << "missing file" << ELOOP;
    QTest::newRow("EEXIST is passed on") << EEXIST << "existing file" << EEXIST;
}

void TestEdgeReader::codeForErrno()
{
    QFETCH(int, err);
    QFETCH(QString, where);
    QFETCH(int, code);

    QCOMPARE(edgefile::codeForErrno(err, pathFor(where)), code);
}

void TestEdgeReader::failureMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("2") << 2 << "File not found";
    QTest::newRow("3") << 3 << "Invalid filename";
    QTest::newRow("4") << 4 << "Too many open files";
    QTest::newRow("5") << 5 << "File access denied";
    QTest::newRow("106") << 106 << "Invalid numeric input";
    QTest::newRow("other: 32") << 32 << "I/O error 32";
    QTest::newRow("other: ENOSPC") << ENOSPC << QStringLiteral("I/O error %1").arg(ENOSPC);
}

void TestEdgeReader::failureMessages()
{
    QFETCH(int, code);
    QFETCH(QString, message);

    const InOutError error(code);
    // The number has to survive next to the text, because the tests on real files compare the code
    // and not the message.
    QCOMPARE(error.code(), code);
    QCOMPARE(error.message(), message);
}

void TestEdgeReader::otherFailuresKeepTheirNumber()
{
    // A system error without a message of its own reads "I/O error %d", also
    // when its number equals one of the codes that have one.
    QCOMPARE(InOutError::other(EIO).message(), QStringLiteral("I/O error %1").arg(EIO));
    // On Linux EIO is 5, the number that otherwise reads "File access denied". other() keeps the
    // number but has to give the general message.
    QCOMPARE(InOutError::other(EIO).code(), EIO);
    // This device exists on Linux but not on every system. Opening it succeeds and writing to it
    // fails with ENOSPC, so the part below shows that saveFile reports failed writes as well as
    // failed opens.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        return;
    try {
        edgefile::saveFile(QStringLiteral("/dev/full"), {QStringLiteral("0;2")});
        QFAIL("writing to a full device did not fail");
    } catch (const InOutError &error) {
        QCOMPARE(error.message(), QStringLiteral("I/O error %1").arg(ENOSPC));
    }
}

// ---------------------------------------------------------------- real files

void TestEdgeReader::savedFileHoldsTheComposedBytes()
{
    const QString path = m_dir.filePath("default.txt");
    edgefile::saveFile(path, defaultItems());
    QCOMPARE(readRaw(path), defaultFileBytes());

    // The items of the loaded pairs save back to the very same bytes.
    QStringList items;
    // Goes the whole way round: file to pairs, pairs to item texts, and those items to a second
    // file that has to equal the first byte for byte.
    for (const VertexPair &pair : edgefile::loadFile(path))
        items << edgefile::itemText(pair);
    QCOMPARE(items, defaultItems());

    const QString again = m_dir.filePath("again.txt");
    edgefile::saveFile(again, items);
    QCOMPARE(readRaw(again), defaultFileBytes());
}

void TestEdgeReader::loadsTheDefaultGraphFixture()
{
    // The macro has to be defined by the build as a string literal, since it is joined with the
    // file name at compile time.
    const QString path = QStringLiteral(VIRLAN_TEST_DATA "/default_graph.txt");
    // Checked before loading, so that a fixture with changed line breaks shows up as such and not
    // as a reading error.
    QCOMPARE(readRaw(path), defaultFileBytes());
    QCOMPARE(pairsText(edgefile::loadFile(path)), QStringLiteral("0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4"));
}

void TestEdgeReader::saveReplacesALongerFile()
{
    const QString path = m_dir.filePath("longer.txt");
    // 100 bytes are far more than the 3 written next, so any old content that survives the save
    // shows up in the comparison.
    QVERIFY(writeRaw(path, QByteArray(100, '7')));

    edgefile::saveFile(path, {"3;4"});
    QCOMPARE(readRaw(path), bytes("3 4"));

    // Saving an empty list leaves a file of zero bytes; it neither removes the file nor keeps the
    // old content. Loading that file gives no pairs and no error.
    edgefile::saveFile(path, {});
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(readRaw(path), QByteArray());
    QVERIFY(edgefile::loadFile(path).empty());
}

void TestEdgeReader::loadFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("pairs");

    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("saved form") << defaultFileBytes() << "0;2 0;6 1;2 2;5 3;5 4;6 1;4 2;4";
    QTest::newRow("Ctrl-Z, then bytes never read") << bytes("1 2\x1A\xFF\x00 x;y") << "1;2";
    QTest::newRow("trailing line break") << bytes("1 2\r\n") << "1;2 0;0";
    QString expected;
    // 499998 bytes, enough to make a loader that works in blocks join numbers and line breaks
    // across block borders.
    const QByteArray big = manyPairsFile(100000, &expected);
    QTest::newRow("larger than one read") << big << expected;
}

void TestEdgeReader::loadFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, pairs);

    const QString path = m_dir.filePath("content.txt");
    QVERIFY(writeRaw(path, content));
    QCOMPARE(pairsText(edgefile::loadFile(path)), pairs);
}

void TestEdgeReader::loadFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QByteArray>("content"); // written to the path first unless null
    QTest::addColumn<bool>("noHandles");
    QTest::addColumn<int>("code");

    // A default-constructed QByteArray is null, which tells the test to write nothing, so the path
    // stays as pathFor describes it.
    QTest::newRow("missing file") << "missing file" << QByteArray() << false << 2;
    QTest::newRow("missing folder") << "missing folder" << QByteArray() << false << 3;
    QTest::newRow("a file used as a folder") << "path through a file" << QByteArray() << false << 3;
    QTest::newRow("a folder given as the file") << "folder" << QByteArray() << false << 5;
    // Uses a file that exists and can be read, so the lack of descriptors is the one reason left
    // for the failure.
    QTest::newRow("no file handles left") << "existing file" << QByteArray() << true << 4;
    QTest::newRow("malformed number") << "new file" << bytes("3;5") << false << 106;
    QTest::newRow("vertex out of range") << "new file" << bytes("0 2\r\n0 10") << false << 106;
    QString ignored;
    // 100000 good pairs come before the bad number, and the load still has to fail as a whole.
    QTest::newRow("malformed number after the first read")
        << "new file" << manyPairsFile(100000, &ignored) + " x" << false << 106;
}

void TestEdgeReader::loadFailures()
{
    QFETCH(QString, where);
    QFETCH(QByteArray, content);
    QFETCH(bool, noHandles);
    QFETCH(int, code);

    const QString path = pathFor(where);
    if (!content.isNull())
        QVERIFY(writeRaw(path, content));

    // Taken after the content is written, so the comparison at the end covers the load alone.
    const int freeBefore = lowestFreeDescriptor();
    // No row expects 0, so a load that throws nothing fails the comparison below.
    int thrown = 0;
    try {
        if (noHandles) {
            // Lives in this inner block so that the limit is lifted before the handler runs. If it
            // lasted longer, the descriptor probe at the end could not open anything and would
            // return -1.
            NoFileHandlesLeft limit;
            edgefile::loadFile(path);
        } else {
            edgefile::loadFile(path);
        }
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, code);
    QCOMPARE(lowestFreeDescriptor(), freeBefore); // nothing left open
}

void TestEdgeReader::saveFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("noHandles");
    QTest::addColumn<int>("code");

    // There is no row for a plain missing file, because saving to such a path creates it.
    QTest::newRow("missing folder") << "missing folder" << false << 3;
    QTest::newRow("a file used as a folder") << "path through a file" << false << 3;
    QTest::newRow("a folder given as the file") << "folder" << false << 5;
    QTest::newRow("no file handles left") << "existing file" << true << 4;
}

void TestEdgeReader::saveFailures()
{
    QFETCH(QString, where);
    QFETCH(bool, noHandles);
    QFETCH(int, code);

    const QString path = pathFor(where);
    // The file has to be the same after every row, above all after the one without descriptors,
    // which tries to save over this very file.
    const QByteArray plainBefore = readRaw(pathFor("existing file"));

    const int freeBefore = lowestFreeDescriptor();
    int thrown = 0;
    try {
        if (noHandles) {
            NoFileHandlesLeft limit;
            edgefile::saveFile(path, defaultItems());
        } else {
            edgefile::saveFile(path, defaultItems());
        }
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, code);
    QCOMPARE(lowestFreeDescriptor(), freeBefore);
    // A failed save must not create the missing folder on its way, nor put a file in the place of
    // an existing folder.
    QVERIFY(!QFileInfo::exists(pathFor("missing folder")));
    QVERIFY(QFileInfo(pathFor("folder")).isDir());
    QCOMPARE(readRaw(pathFor("existing file")), plainBefore);
}

void TestEdgeReader::refusedAccess()
{
    // The superuser may open files whatever their permission bits say, so neither failure below
    // would occur.
    if (::geteuid() == 0) {
        QTest::qSkip("file permissions do not bind the superuser", __FILE__, __LINE__);
        // qSkip is called as a function and merely records the skip, so the test has to return by
        // itself.
        return;
    }

    // A file of its own, so that changed permissions cannot disturb tests that use plain.txt.
    const QString path = m_dir.filePath("locked.txt");
    QVERIFY(writeRaw(path, bytes("1 2")));

    // Reading stays allowed so that the content can be checked after the refused save.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    int thrown = 0;
    try {
        edgefile::saveFile(path, defaultItems());
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, 5);
    QCOMPARE(readRaw(path), bytes("1 2")); // not truncated

    // Turns the permissions round: the owner may now write but not read, which makes the load fail
    // with the same code 5.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    // Reset, or the 5 left from the save would satisfy the second check even if the load threw
    // nothing.
    thrown = 0;
    try {
        edgefile::loadFile(path);
    } catch (const InOutError &error) {
        thrown = error.code();
    }
    QCOMPARE(thrown, 5);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// What QTEST_APPLESS_MAIN expands to, written out: the macro trips -Wpedantic.
int main(int argc, char **argv)
{
    // Lives until main returns, so the temporary folder is removed after all tests have run. No
    // application object is created, and the result of qExec becomes the exit code, which is 0
    // when no test failed.
    TestEdgeReader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_edge_reader.moc"
