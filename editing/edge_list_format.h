// The edge list file's reading and writing rules, on plain bytes. No Qt here,
// so the rules can be tested and fuzzed on their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace edgefile {

struct VertexPair
{
    int a = 0;
    int b = 0;
    bool operator==(const VertexPair &o) const { return a == o.a && b == o.b; }
};

// Code of a number that breaks the reading rules (the file's "Invalid numeric input").
constexpr int InvalidNumericInput = 106;

struct ReadResult
{
    std::vector<VertexPair> pairs; // complete only when ok
    bool ok = true;
};

// Reads the whole data by the reading rules: bytes, byte 26 ends the data,
// separators are the codes 0..32 but 26, numbers two by two, a missing second
// number reads as 0. Every number must be a vertex 0..9; any other number, or a
// malformed one, makes the read fail (ok false).
ReadResult readPairs(std::string_view data);

// The bytes of a file for these items: "a b" per item (the item's 1st and 3rd
// character), CR LF between lines, none after the last; no items, no bytes.
std::string composeFile(const std::vector<std::string> &items);

} // namespace edgefile
