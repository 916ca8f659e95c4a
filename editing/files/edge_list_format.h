// The edge list file's reading and writing rules, on plain bytes. No Qt here,
// so the rules can be tested and fuzzed on their own.
#pragma once

#include <cstddef>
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

// Why a read failed.
enum class ReadError {
    None,
    NotANumber,     // a word that is no number in any of the accepted forms
    NotAVertex,     // a well-formed number outside 0..9, however large
    UnpairedNumber, // the data ends after the first number of a pair
};

// A word longer than this is kept cut to its first bytes (tokenCut is set).
constexpr std::size_t MaxTokenBytes = 256;

struct ReadResult
{
    std::vector<VertexPair> pairs; // complete only when ok()
    ReadError error = ReadError::None;
    // Where the read failed: the line of the word at fault (1 plus the LF
    // bytes before it) and the word's bytes as they stand in the data.
    std::size_t line = 0;
    std::string token;
    bool tokenCut = false;

    bool ok() const { return error == ReadError::None; }
};

// Reads the whole data by the reading rules: bytes; a UTF-8 byte order mark at
// the very start is skipped; byte 26 ends the data; separators are the codes
// 0..32 but 26, ';' and ','. A run of separators, whatever its bytes, stands
// between two numbers, so "0;2", "0,2" and "0 2" read alike and an empty
// field ("1;;2") adds nothing; separators before the first number are
// skipped and after the last number end the data. Numbers are taken two by
// two. Every number must be a vertex 0..9; any other number, a malformed one
// or a last number without its pair makes the read fail, and the result says
// where: the word at fault is the bytes between two separators.
ReadResult readPairs(std::string_view data);

// The bytes of a file for these items: "a b" per item (the item's 1st and 3rd
// character), CR LF between lines, none after the last; no items, no bytes.
std::string composeFile(const std::vector<std::string> &items);

} // namespace edgefile
