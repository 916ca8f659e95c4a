// The printed variants of a test as data: variant k's graph, the k-th
// random graph of a seed, and its tables as the conversion fills them; how
// many pages they take. Widget-free: the pages are painted in ui/.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace variants {

// How many variants one run makes.
constexpr int FewestVariants = 1;
constexpr int MostVariants = 200;
// The answer pages hold this many variants each.
constexpr int KeysPerPage = 3;

// A variant's graph and its filled tables, each cell as the program's table
// holds it (" 1", " X", " O", "V3", "" for an empty one). Rows are the
// vertices 0..9.
struct Variant
{
    int number = 0;               // from 1
    QStringList edges;            // the edge items "a;b", in the order drawn
    QList<QStringList> incidence; // columns E1..En
    QList<QStringList> adjacency; // columns V0..V9
    QList<QStringList> lists;     // the neighbour cells, columns 1..9 of the lists
};

// The graph of variant number (from 1): the one «Случайный граф» gives the
// number-th time in a window started with this seed.
QStringList edgesOf(quint64 seed, int number);

// The tables of this graph as the conversion fills them, clicked through as
// the step button does it: each as the window shows it when the stage that
// writes it ends (the next stage empties it again).
Variant solve(const QStringList &edges);

// Both of the above.
Variant variant(quint64 seed, int number);

// Pages: count variant pages, then the answer pages.
int answerPages(int count);
int pageCount(int count);

// "Число вариантов должно быть …" for a count outside FewestVariants..MostVariants; else empty.
QString countRefusal(int count);

} // namespace variants
