// libFuzzer target for the edge list format. Any input must either fail, saying
// where in a way that matches the input, or give pairs of vertices 0..9; pairs
// that were read must survive being written out and read again unchanged, and
// read the same from their notation on screen ("a;b" lines) and from one line
// of numbers between commas; ';' and ',' in place of spaces change nothing,
// not even where a failure is found and which word it names; separators after
// the data add nothing, and one more number on its own line is refused as a
// number without its pair.
#include "editing/files/edge_list_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "edge list format property broken: %s\n", what);
    std::abort();
}

void checkFailure(std::string_view input, const edgefile::ReadResult &result)
{
    if (result.token.empty())
        fail("a failed read names no word");
    if (result.token.size() > edgefile::MaxTokenBytes)
        fail("a failed read names a word longer than the limit");
    for (const char c : result.token) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 32 || c == ';' || c == ',')
            fail("the word at fault holds a separator or byte 26");
    }
    const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    if (result.line < 1 || result.line > lines + 1)
        fail("a failed read names a line the input does not have");
    if (input.find(result.token) == std::string_view::npos)
        fail("the word at fault is not in the input");
}

bool sameOutcome(const edgefile::ReadResult &a, const edgefile::ReadResult &b)
{
    if (a.error != b.error)
        return false;
    if (a.ok())
        return a.pairs == b.pairs;
    return a.line == b.line && a.token == b.token && a.tokenCut == b.tokenCut;
}

// Every space of the input written as the given separator instead.
void checkSpacesReplacedBy(char separator, std::string_view input, const edgefile::ReadResult &result)
{
    std::string replaced(input);
    std::replace(replaced.begin(), replaced.end(), ' ', separator);
    if (!sameOutcome(edgefile::readPairs(replaced), result))
        fail("';' or ',' in place of spaces changed what was read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const edgefile::ReadResult result = edgefile::readPairs(input);
    checkSpacesReplacedBy(';', input, result);
    checkSpacesReplacedBy(',', input, result);
    if (!result.ok()) {
        checkFailure(input, result);
        return 0;
    }

    std::vector<std::string> items;
    items.reserve(result.pairs.size());
    for (const edgefile::VertexPair &pair : result.pairs) {
        if (pair.a < 0 || pair.a > 9 || pair.b < 0 || pair.b > 9)
            fail("a number outside 0..9 was accepted");
        items.push_back({char('0' + pair.a), ';', char('0' + pair.b)});
    }

    const std::string file = edgefile::composeFile(items);
    const std::size_t expectedSize = items.empty() ? 0 : items.size() * 5 - 2;
    if (file.size() != expectedSize)
        fail("the written file does not take five bytes a line");

    const edgefile::ReadResult again = edgefile::readPairs(file);
    if (!again.ok())
        fail("a written file does not read back");
    if (again.pairs != result.pairs)
        fail("a written file reads back different pairs");

    std::string onScreen;
    std::string commas;
    for (const std::string &item : items) {
        onScreen += (onScreen.empty() ? "" : "\r\n") + item;
        commas += (commas.empty() ? "" : ",") + std::string {item[0], ',', item[2]};
    }
    const edgefile::ReadResult screen = edgefile::readPairs(onScreen);
    if (!screen.ok() || screen.pairs != result.pairs)
        fail("the pairs in their notation on screen read differently");
    const edgefile::ReadResult commaSeparated = edgefile::readPairs(commas);
    if (!commaSeparated.ok() || commaSeparated.pairs != result.pairs)
        fail("the numbers between commas read differently");

    // Nothing after a byte 26 is read, so only data without one can be extended.
    if (input.find('\x1A') != std::string_view::npos)
        return 0;

    const std::string trailing = std::string(input) + "\r\n;, \t\n,";
    const edgefile::ReadResult padded = edgefile::readPairs(trailing);
    if (!padded.ok() || padded.pairs != result.pairs)
        fail("separators after the data changed what was read");

    const std::string odd = std::string(input) + "\n5";
    const edgefile::ReadResult unpaired = edgefile::readPairs(odd);
    const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    if (unpaired.error != edgefile::ReadError::UnpairedNumber || unpaired.token != "5"
        || unpaired.line != lines + 2)
        fail("a last number without its pair was not refused where it stands");
    return 0;
}
