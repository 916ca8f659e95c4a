// Runs the benchmarks, then prints the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) == 0)
        std::printf("peak resident memory: %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
