// The floor a load is held against: the file's bytes read whole and its
// vertex pairs picked out by a plain std::from_chars loop, nothing checked,
// nothing kept but a sum, so that the work is not thrown away.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>

namespace bench {

inline std::string readWhole(const char *path)
{
    std::string bytes;
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return bytes;
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    std::fclose(file);
    return bytes;
}

// The sum of every number in the bytes, each read by std::from_chars.
inline long long sumOfNumbers(const std::string &bytes)
{
    long long sum = 0;
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        if (*p < '0' || *p > '9') {
            ++p;
            continue;
        }
        int value = 0;
        p = std::from_chars(p, end, value).ptr;
        sum += value;
    }
    return sum;
}

inline long long readFloor(const char *path)
{
    return sumOfNumbers(readWhole(path));
}

} // namespace bench
