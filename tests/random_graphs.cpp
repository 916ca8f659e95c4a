// Prints the first count random graphs of a seed, one a line, their edge
// items separated by spaces: the graphs «Случайный граф» gives one after
// another in a window started with --seed seed, for the real program's
// checks to compare with what it printed.
// Usage: random_graphs seed count
#include "editing/practice_graph.h"

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("Usage: random_graphs seed count\n", stderr);
        return 2;
    }
    const quint64 seed = std::stoull(argv[1]);
    const int count = std::stoi(argv[2]);
    for (int n = 0; n < count; ++n)
        std::printf("%s\n", qPrintable(practice::randomGraph(practice::nthSeed(seed, quint64(n))).join(QLatin1Char(' '))));
    return 0;
}
