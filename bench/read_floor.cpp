// The floor of a load as a program of its own: reads the file given, picks
// its numbers out and prints how long that took, and the sum as a check.
// Usage: virlan_read_floor FILE [runs]
#include "read_floor.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    std::vector<double> ms;
    long long sum = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        sum = bench::readFloor(argv[1]);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("read and from_chars: median %.2f ms of %d runs (sum %lld)\n", ms[ms.size() / 2], runs, sum);
    return 0;
}
