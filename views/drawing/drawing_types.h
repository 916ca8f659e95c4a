// The drawing of the graph as data, and the sizes it keeps to: what a click
// marks, a learner's answer, the arcs, rings and vertices the layout hands
// the view to paint. Shared by every piece of the layout and by the view.
#pragma once

#include "views/tokens.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <bitset>
#include <vector>

namespace drawing {

// Up to this many edges between two vertices are drawn as separate curves,
// up to MaxLoops loops on one vertex as nested loops; more are drawn as one
// line or loop labelled with their number. A crowded vertex draws fewer (see
// MinFanAngle), and loops are nested only where the outer one keeps clear of
// the other vertices.
constexpr int MaxArcs = 3;
constexpr int MaxLoops = 2;
// The accessible description names at most this many edges.
constexpr int DescribedEdges = 30;

// What the layout keeps to, in the drawing's pixels:
constexpr qreal VertexRadius = 9;
// from the stroke of an edge or loop to the circle of a vertex it does not join;
constexpr qreal VertexClearance = 4;
// between the tangents of two edges where they leave one vertex, in degrees,
// a loop's tangents being the two lines from the vertex's centre that touch
// it. Where a vertex has too many edges for that, parallel edges are drawn
// as one counted line, then loops as one counted loop.
constexpr qreal MinFanAngle = 12;
// Line widths: plain edges are dark enough at this width to stand out from
// the background; marked edges are wider; a loop is at least as wide as
// LoopWidth and its circle at least as large as a vertex's.
constexpr qreal PlainWidth = 1.5;
constexpr qreal CountedWidth = 2.5;
constexpr qreal LoopWidth = 2;
constexpr qreal PassedWidth = 2;
constexpr qreal MarkedWidth = 3;
constexpr qreal RingWidth = 2;
// A label's text is this many pixels high, inside a plate this much wider
// on each side than the text.
constexpr int LabelFontPixels = 10;
constexpr qreal LabelPadding = 2;
// A point this close to a vertex's circle, and nearer to it than to any other
// vertex, hits that vertex.
constexpr qreal HitSlack = 3;
// Rings round one vertex, mark rings and then an answer ring, lie this far apart.
constexpr qreal RingStep = 3;

inline bool isVertex(int v)
{
    return v >= 0 && v < Vertices;
}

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

// A learner's answer, a set of vertices: chosen before the click; after it
// the verdict, the answer judged beside the right answer (what the click
// wrote). A vertex carries one answer ring: a verdict's ring (picked and
// right, right but missed, picked but wrong) before a chosen one.
struct Answers
{
    std::bitset<Vertices> chosen;
    std::bitset<Vertices> picked;
    std::bitset<Vertices> right;
};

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
    // The curve from a's centre to b's centre: two cubic pieces, from,
    // control1, control2, middle and middle, control3, control4, to, joined
    // smoothly in the middle. It leaves a towards control1 and b towards
    // control4. A loop is the circle in loopRect, from and to being its vertex.
    QPointF from;
    QPointF control1;
    QPointF control2;
    QPointF middle;
    QPointF control3;
    QPointF control4;
    QPointF to;
    QRectF loopRect;
    qreal width = PlainWidth;
    Mark mark = Mark::None;
    QString label;         // "E5" for the click's edge, "×12" for a counted line, or both
    // Where the label is written, its plate included; null where it found no
    // free place (a crowded drawing keeps the click's label and the largest counts).
    QRectF labelRect;
};

// A ring drawn around a marked vertex.
struct Ring
{
    int vertex = 0;
    Mark mark = Mark::None;
    qreal radius = 0;
    qreal width = RingWidth;
};

// Chosen: in the answer before the click. After it, Hit: picked and right;
// Missed: right but not picked; Extra: picked but not right.
enum class Answer { Chosen, Hit, Missed, Extra };

// A ring drawn around a vertex of a learner's answer, outside the vertex's
// mark rings.
struct AnswerRing
{
    int vertex = 0;
    Answer kind = Answer::Chosen;
    qreal radius = 0;
    qreal width = RingWidth;
};

struct Drawing
{
    QSizeF size;
    qreal vertexRadius = VertexRadius;
    std::array<QPointF, Vertices> vertices {};
    std::array<Mark, Vertices> vertexFill {};
    // Plain arcs first, then by mark, so that the marked ones lie on top.
    std::vector<Arc> arcs;
    std::vector<Ring> rings;
    std::vector<AnswerRing> answerRings;
};

} // namespace drawing
