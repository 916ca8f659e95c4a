// libFuzzer target for the edge list format. Any input must either fail or give
// pairs of vertices 0..9, and pairs that were read must survive being written
// out and read again unchanged.
#include "editing/edge_list_format.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const edgefile::ReadResult result = edgefile::readPairs(input);
    if (!result.ok)
        return 0;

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
    if (!again.ok)
        fail("a written file does not read back");
    if (again.pairs != result.pairs)
        fail("a written file reads back different pairs");
    return 0;
}
