// Reading and writing the bytes of an edge list file. One pass over the data,
// no allocation per number: numbers are parsed in place from the input.
#include "editing/files/edge_list_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace edgefile {

namespace {

constexpr char EndOfData = 26;           // Ctrl-Z: nothing after it is ever read
constexpr std::size_t MaxNumberRun = 32; // longer runs are split into several numbers
// UTF-8's byte order mark, which some editors write first; skipped only there.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int LastVertex = 9;

// ';' and ',' separate as the lists on screen write an edge ("0;2").
bool isSeparator(unsigned char c)
{
    return (c <= 32 && c != EndOfData) || c == ';' || c == ',';
}

int hexDigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class Parsed { Number, Malformed, OutOfRange };

// Parses one run of bytes as a 32-bit integer: an optional sign, then either
// decimal digits or a hex prefix ("$", "x", "X", "0x", "0X") and hex digits.
// Decimal values must fit the signed 32-bit range; hex values go up to FFFFFFFF
// and are taken as two's complement. The result is returned as its 32-bit
// pattern, so that a negated value wraps exactly like a 32-bit integer would.
// A well-formed number beyond those ranges is OutOfRange.
Parsed parseInt32(const char *run, std::size_t length, std::uint32_t &bits)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < length && (run[i] == '+' || run[i] == '-')) {
        negative = run[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < length && (run[i] == '$' || run[i] == 'x' || run[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < length && run[i] == '0' && (run[i + 1] == 'x' || run[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    if (i == length)
        return Parsed::Malformed; // a sign alone, a prefix without digits, or nothing at all

    // The accumulated value stops growing as soon as it leaves the allowed
    // range, so a long run of digits can never wrap around to a small number;
    // the remaining bytes must still be digits.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : negative ? 2147483648ull : 2147483647ull;
    const unsigned base = hex ? 16 : 10;
    std::uint64_t value = 0;
    bool outOfRange = false;
    for (; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(run[i]);
        const int digit = hex ? hexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return Parsed::Malformed;
        if (!outOfRange) {
            value = value * base + static_cast<std::uint64_t>(digit);
            outOfRange = value > limit;
        }
    }
    if (outOfRange)
        return Parsed::OutOfRange;

    const auto magnitude = static_cast<std::uint32_t>(value);
    bits = negative ? 0u - magnitude : magnitude;
    return Parsed::Number;
}

class Scanner
{
public:
    Scanner(const char *begin, const char *end) : m_begin(begin), m_pos(begin), m_end(end), m_word(begin) {}

    // True when only separators are left before the end of the data. Skips them.
    bool atEnd()
    {
        while (m_pos != m_end && isSeparator(static_cast<unsigned char>(*m_pos)))
            ++m_pos;
        return m_pos == m_end;
    }

    // Reads one number that must be a vertex; call it only when not atEnd().
    // The separator ending the number stays unread.
    ReadError readVertex(int &vertex)
    {
        // A run that directly follows a cut run belongs to the same word.
        if (m_pos == m_begin || isSeparator(static_cast<unsigned char>(m_pos[-1])))
            m_word = m_pos;

        // The saved form's word: one digit alone.
        const unsigned char first = static_cast<unsigned char>(*m_pos);
        if (first >= '0' && first <= '9'
            && (m_pos + 1 == m_end || isSeparator(static_cast<unsigned char>(m_pos[1])))) {
            vertex = first - '0';
            ++m_pos;
            return ReadError::None;
        }

        const char *start = m_pos;
        while (m_pos != m_end && !isSeparator(static_cast<unsigned char>(*m_pos))
               && static_cast<std::size_t>(m_pos - start) < MaxNumberRun)
            ++m_pos;

        std::uint32_t bits = 0;
        switch (parseInt32(start, static_cast<std::size_t>(m_pos - start), bits)) {
        case Parsed::Malformed:
            return ReadError::NotANumber;
        case Parsed::OutOfRange:
            return ReadError::NotAVertex;
        case Parsed::Number:
            break;
        }
        // As a signed 32-bit value, 0..9 are exactly the patterns 0..9.
        if (bits > static_cast<std::uint32_t>(LastVertex))
            return ReadError::NotAVertex;
        vertex = static_cast<int>(bits);
        return ReadError::None;
    }

    // Where the word of the last number read starts.
    const char *word() const { return m_word; }

    // Takes the lines of the saved form, "a b" and CR LF, while they come one
    // after another from a word's start: the bytes of each checked at once,
    // the same pairs as reading its two numbers gives.
    template<typename Take>
    void takeSavedLines(Take take)
    {
        if (m_pos != m_begin && !isSeparator(static_cast<unsigned char>(m_pos[-1])))
            return;
        const char *p = m_pos;
        while (m_end - p >= 5 && isDigit(p[0]) && p[1] == ' ' && isDigit(p[2]) && p[3] == '\r' && p[4] == '\n') {
            take(p[0] - '0', p[2] - '0');
            p += 5;
        }
        m_pos = p;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    const char *m_begin;
    const char *m_pos;
    const char *m_end;
    const char *m_word;
};

// Fills in where the read failed: the line of the word at word and its bytes.
void describeFailure(ReadResult &result, ReadError error, std::string_view data, const char *word)
{
    const std::size_t at = static_cast<std::size_t>(word - data.data());
    std::size_t end = at;
    while (end < data.size() && !isSeparator(static_cast<unsigned char>(data[end])))
        ++end;

    result.error = error;
    result.line = 1 + static_cast<std::size_t>(std::count(data.begin(), data.begin() + at, '\n'));
    result.tokenCut = end - at > MaxTokenBytes;
    result.token.assign(data.substr(at, std::min(end - at, MaxTokenBytes)));
}

} // namespace

ReadResult readPairs(std::string_view data)
{
    if (data.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        data.remove_prefix(ByteOrderMark.size());
    const std::size_t stop = data.find(EndOfData);
    if (stop != std::string_view::npos)
        data = data.substr(0, stop);

    ReadResult result;
    // The saved form takes five bytes a pair; denser data just grows the vector.
    result.pairs.reserve(data.size() / 5 + 1);

    Scanner scanner(data.data(), data.data() + data.size());
    while (!scanner.atEnd()) {
        scanner.takeSavedLines([&result](int a, int b) { result.pairs.push_back(VertexPair {a, b}); });
        if (scanner.atEnd())
            break;
        VertexPair pair;
        ReadError error = scanner.readVertex(pair.a);
        if (error == ReadError::None)
            error = scanner.atEnd() ? ReadError::UnpairedNumber : scanner.readVertex(pair.b);
        if (error != ReadError::None) {
            describeFailure(result, error, data, scanner.word());
            return result;
        }
        result.pairs.push_back(pair);
    }
    return result;
}

std::string composeFile(const std::vector<std::string> &items)
{
    std::string bytes;
    if (items.empty())
        return bytes;
    bytes.reserve(items.size() * 5 - 2);

    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string &item = items[i];
        if (i > 0)
            bytes += "\r\n";
        // Items are "d;d". A shorter one still gets a whole line, with '0' in
        // place of each character it lacks, so the file stays readable.
        bytes += item.size() > 0 ? item[0] : '0';
        bytes += ' ';
        bytes += item.size() > 2 ? item[2] : '0';
    }
    return bytes;
}

} // namespace edgefile
