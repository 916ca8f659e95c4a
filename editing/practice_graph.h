// Practice graphs: a random graph of 5 to 12 edges, without self-loops or
// parallel edges, every edge with its lower vertex first, drawn from a seed.
// One seed always gives the same graph, on every machine.
#pragma once

#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace practice {

constexpr int FewestEdges = 5;
constexpr int MostEdges = 12;

// The edge items of the graph drawn from this seed, in the order drawn.
QStringList randomGraph(quint64 seed);

// The seed of the n-th graph (from 0) of a class that shares one seed.
quint64 nthSeed(quint64 classSeed, quint64 n);

// The practice graphs of one run: drawn from a seed the class shares, the
// n-th graph of that seed each time; without a seed, from a fresh seed each time.
class RandomGraphs
{
public:
    void setSeed(quint64 seed);
    // The seed the graphs are drawn from, when one was set.
    std::optional<quint64> seed() const;
    QStringList next();

private:
    quint64 m_seed = 0;
    bool m_seeded = false;
    quint64 m_drawn = 0; // graphs drawn from the seed so far
};

} // namespace practice
