#include "editing/practice_graph.h"

#include "views/tokens.h"

#include <QRandomGenerator>

#include <array>
#include <random>
#include <utility>

namespace practice {

QStringList randomGraph(quint64 seed)
{
    // mt19937_64 is the same generator everywhere; the draws below use only
    // its raw numbers, never a distribution whose results a library chooses.
    std::mt19937_64 random(seed);
    std::array<std::pair<int, int>, Vertices * (Vertices - 1) / 2> pairs;
    std::size_t n = 0;
    for (int a = 0; a < Vertices; ++a)
        for (int b = a + 1; b < Vertices; ++b)
            pairs[n++] = {a, b};
    const int count = FewestEdges + int(random() % (MostEdges - FewestEdges + 1));
    // The first count places of a Fisher–Yates shuffle.
    QStringList items;
    for (int i = 0; i < count; ++i) {
        const std::size_t j = std::size_t(i) + std::size_t(random() % (pairs.size() - std::size_t(i)));
        std::swap(pairs[std::size_t(i)], pairs[j]);
        items << edgeitem::make(pairs[std::size_t(i)].first, pairs[std::size_t(i)].second);
    }
    return items;
}

quint64 nthSeed(quint64 classSeed, quint64 n)
{
    // SplitMix64 of the class's seed and the graph's number: neighbouring
    // numbers give unrelated seeds.
    quint64 z = classSeed + (n + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void RandomGraphs::setSeed(quint64 seed)
{
    m_seed = seed;
    m_seeded = true;
    m_drawn = 0;
}

std::optional<quint64> RandomGraphs::seed() const
{
    if (!m_seeded)
        return std::nullopt;
    return m_seed;
}

QStringList RandomGraphs::next()
{
    return randomGraph(m_seeded ? nthSeed(m_seed, m_drawn++) : QRandomGenerator::system()->generate64());
}

} // namespace practice
