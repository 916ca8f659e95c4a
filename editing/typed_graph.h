// A graph typed or pasted as text, in any of the four representations, told
// apart by the text's shape: edge lines ("0 2", read by the edge list file's
// rules), an adjacency matrix, an incidence matrix or adjacency lists. The
// editor's rules hold for what is read: no loop and no edge twice. A text
// that is no graph is refused with words that name its line and column.
#pragma once

#include <QString>
#include <QStringList>

namespace typed {

enum class Shape {
    Empty,           // nothing but blanks
    EdgeLines,       // "0 2" per line, or any form an edge list file may take
    IncidenceMatrix, // a row per vertex, a column per edge
    AdjacencyMatrix, // rows and columns V0..V9, symmetric
    AdjacencyLists,  // "V0: V2 V6" or "0: 2 6"
};

// A longer text is refused unread: the largest graph on ten vertices, in any
// of the four forms with headers, takes a few hundred characters.
constexpr qsizetype MaxChars = 10000;

struct Graph
{
    Shape shape = Shape::Empty;
    // The edge items "a;b". Edge lines keep the order and the vertices'
    // order as typed; the incidence matrix gives its columns' order; a
    // matrix and lists give the rows from V0, each edge from its lower vertex.
    QStringList edges;
    QString error; // empty when the text is a graph
    // Where the error is, from 1; 0 when it is about the whole text.
    int line = 0;
    int column = 0;

    bool ok() const { return error.isEmpty(); }
    // "Строка 3, столбец 5: …", or the error alone when it has no place.
    QString located() const;
};

// Reads text (at most MaxChars characters). listed are the edges already in
// the edit list, which edge lines add to: an edge of them typed again is
// refused as the editor refuses it. A matrix or lists are a whole graph and
// replace the list, so listed does not concern them.
Graph read(const QString &text, const QStringList &listed = {});

// True when the shape is a whole graph, which replaces the edit list; edge
// lines are added to it.
bool replacesList(Shape shape);

// The graph as edge lines, "0 2" a line: what the box to type a graph into
// starts with.
QString edgeLines(const QStringList &edges);

} // namespace typed
