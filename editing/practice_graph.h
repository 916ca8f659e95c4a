// Practice graphs: a random graph of 5 to 12 edges, without self-loops or
// parallel edges, every edge with its lower vertex first, drawn from a seed.
// One seed always gives the same graph, on every machine.
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace practice {

constexpr int FewestEdges = 5;
constexpr int MostEdges = 12;

// The edge items of the graph drawn from this seed, in the order drawn.
QStringList randomGraph(quint64 seed);

// The seed of the n-th graph (from 0) of a class that shares one seed.
quint64 nthSeed(quint64 classSeed, quint64 n);

} // namespace practice
