// Reading and writing the bytes of an edge list file. One pass over the data,
// no allocation per number: numbers are parsed in place from the input.
#include "editing/edge_list_format.h"

#include <cstddef>
#include <cstdint>

namespace edgefile {

namespace {

constexpr char EndOfData = 26;        // Ctrl-Z: nothing after it is ever read
constexpr std::size_t MaxNumberRun = 32; // longer runs are split into several numbers
constexpr int LastVertex = 9;

bool isSeparator(unsigned char c)
{
    return c <= 32 && c != EndOfData;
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

// Parses one run of bytes as a 32-bit integer: an optional sign, then either
// decimal digits or a hex prefix ("$", "x", "X", "0x", "0X") and hex digits.
// Decimal values must fit the signed 32-bit range; hex values go up to FFFFFFFF
// and are taken as two's complement. The result is returned as its 32-bit
// pattern, so that a negated value wraps exactly like a 32-bit integer would.
bool parseInt32(const char *run, std::size_t length, std::uint32_t &bits)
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
        return false; // a sign alone, a prefix without digits, or nothing at all

    // The accumulated value is capped as soon as it leaves the allowed range,
    // so a long run of digits can never wrap around to a small number.
    std::uint64_t value = 0;
    if (hex) {
        for (; i < length; ++i) {
            const int digit = hexDigitValue(static_cast<unsigned char>(run[i]));
            if (digit < 0)
                return false;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFull)
                return false;
        }
    } else {
        const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
        for (; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(run[i]);
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
            if (value > limit)
                return false;
        }
    }

    const auto magnitude = static_cast<std::uint32_t>(value);
    bits = negative ? 0u - magnitude : magnitude;
    return true;
}

class Scanner
{
public:
    Scanner(const char *begin, const char *end) : m_pos(begin), m_end(end) {}

    // True when the next byte is the end of the data; separators are not skipped.
    bool atEnd() const { return m_pos == m_end; }

    // Reads one number that must be a vertex. Reaching the end of the data while
    // looking for it gives 0. The separator ending the number stays unread.
    bool readVertex(int &vertex)
    {
        while (m_pos != m_end && isSeparator(static_cast<unsigned char>(*m_pos)))
            ++m_pos;
        if (m_pos == m_end) {
            vertex = 0;
            return true;
        }

        const char *start = m_pos;
        while (m_pos != m_end && !isSeparator(static_cast<unsigned char>(*m_pos))
               && static_cast<std::size_t>(m_pos - start) < MaxNumberRun)
            ++m_pos;

        std::uint32_t bits = 0;
        if (!parseInt32(start, static_cast<std::size_t>(m_pos - start), bits))
            return false;
        // As a signed 32-bit value, 0..9 are exactly the patterns 0..9.
        if (bits > static_cast<std::uint32_t>(LastVertex))
            return false;
        vertex = static_cast<int>(bits);
        return true;
    }

private:
    const char *m_pos;
    const char *m_end;
};

} // namespace

ReadResult readPairs(std::string_view data)
{
    const std::size_t stop = data.find(EndOfData);
    if (stop != std::string_view::npos)
        data = data.substr(0, stop);

    ReadResult result;
    // The saved form takes five bytes a pair; denser data just grows the vector.
    result.pairs.reserve(data.size() / 5 + 1);

    Scanner scanner(data.data(), data.data() + data.size());
    while (!scanner.atEnd()) {
        VertexPair pair;
        if (!scanner.readVertex(pair.a) || !scanner.readVertex(pair.b)) {
            result.ok = false;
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
