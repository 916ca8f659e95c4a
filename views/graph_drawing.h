// The drawing of the graph as data: where the ten vertices stand, which
// vertex pairs are joined by how many edges and how each is drawn (arcs, a
// loop, one line with the count), and what the last click of the step button
// marks on it. The window's view paints exactly this; nothing here knows
// about colours, fonts or widgets.
#pragma once

#include "views/step_report.h"
#include "views/tokens.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <vector>

namespace drawing {

// Up to this many edges between one pair are drawn as separate arcs; more are
// drawn as one line labelled with their number.
constexpr int MaxArcs = 3;
// The accessible description names at most this many edges.
constexpr int DescribedEdges = 30;

// The number of items joining each vertex pair, in one pass over the list,
// and where in the list the items of a pair drawn as separate arcs stand, so
// that the arc of a clicked item is found without another pass.
class PairCounts
{
public:
    // Counts one item in (delta 1) or out (delta -1); an item that cannot be
    // read counts as unreadable. The places are not kept up to date by this:
    // see append.
    void add(const QString &item, int delta = 1);
    // Counts in the item standing at this place at the end of the list.
    void append(const QString &item, int place);
    int count(int a, int b) const;
    int readable() const { return m_readable; }
    int unreadable() const { return m_unreadable; }
    // The arc of the item at this place among its pair's arcs (0 for a pair
    // drawn as one counted line): how many of the pair's items come before it.
    int arcOf(int place, int a, int b) const;

private:
    std::array<int, Vertices * Vertices> m_count {};
    // The places of the first MaxArcs items of each pair, in list order.
    std::array<std::array<int, MaxArcs>, Vertices * Vertices> m_places {};
    int m_readable = 0;
    int m_unreadable = 0;
};

PairCounts countPairs(const QStringList &items);

// In painting order: a later mark is drawn over an earlier one.
enum class Mark { None, Passed, Read, Written };

// What the last click marks, in the graph's terms. Stages 0 and 1 read one
// edge, item line of the list: the arc it is drawn as among its pair's
// parallel edges. Stage 2 reads a vertex row and writes its neighbours.
// Stage 3 writes the edge it appends and passes over edges listed already.
struct Marks
{
    int edgeA = -1;     // stages 0 and 1: the item's vertices, lower first
    int edgeB = -1;
    int edgeArc = 0;    // how many items of the same pair come before it
    int edgeNumber = 0; // line + 1: the item's column in the incidence matrix
    int readVertex = -1;
    std::bitset<Vertices> writtenVertices;
    int writtenA = -1;  // stage 3: the appended edge
    int writtenB = -1;
    std::bitset<Vertices * Vertices> passed; // stage 3: pairs a * 10 + b, a <= b
};

// The marks of a report of one click on this list, whose pairs are counted
// in counts. A default report, an item that cannot be read, a vertex row of
// 10 or more mark nothing. Bounded by what the click touched, not the list.
Marks marksOf(const StepReport &report, const QStringList &items, const PairCounts &counts);

// One drawn connection between two vertices: an arc of a parallel group, the
// single counted line of a large group, or a loop.
struct Arc
{
    int a = 0;             // lower vertex first
    int b = 0;
    int index = 0;         // among the arcs drawn for this pair
    int multiplicity = 0;  // items joining a and b
    bool loop = false;
    bool counted = false;  // stands for all multiplicity edges, labelled with their number
    // A quadratic curve from, control, to; a loop is the ellipse in loopRect.
    QPointF from;
    QPointF control;
    QPointF to;
    QRectF loopRect;
    Mark mark = Mark::None;
    QString label;         // "E5" for the click's edge, "×12" for a counted line, or both
    QPointF labelAt;       // the label's centre
};

// A ring drawn around a marked vertex.
struct Ring
{
    int vertex = 0;
    Mark mark = Mark::None;
    qreal radius = 0;
};

struct Drawing
{
    QSizeF size;
    qreal vertexRadius = 0;
    std::array<QPointF, Vertices> vertices {};
    std::array<Mark, Vertices> vertexFill {};
    // Plain arcs first, then by mark, so that the marked ones lie on top.
    std::vector<Arc> arcs;
    std::vector<Ring> rings;
};

// Lays the graph out in an area of this size. Bounded by the vertex pairs:
// at most MaxArcs arcs for each of the 55 pairs.
Drawing layout(const PairCounts &counts, const Marks &marks, QSizeF size);

// The whole drawing of a list and a report, for one-off use.
Drawing draw(const QStringList &items, const StepReport &report, QSizeF size);

// "Рёбра: 0–2, 0–6, …" in the list's order, items that cannot be read left
// out; past DescribedEdges edges "… и ещё N". readable is the number of
// readable items, as PairCounts counts them.
QString describe(const QStringList &items, int readable);

} // namespace drawing
