// The texts the lists and tables hold: the edge item "a;b" of the lists and
// the cell tokens of the tables, made and read in this one place.
#pragma once

#include <QString>

// The graph's vertices are 0 to 9: ten rows and columns in the tables.
constexpr int Vertices = 10;

// Cell tokens.
namespace token {
inline const QString One = QStringLiteral(" 1");
inline const QString Zero = QStringLiteral(" 0");
inline const QString Joined = QStringLiteral(" X");
inline const QString Diagonal = QStringLiteral(" O");

// "V" and the vertex number: the vertex headers and the adjacency-list entries.
QString vertex(int v);
// The vertex of a "V" cell, read from its 2nd character: "V3" gives 3, and
// anything else -1.
int vertexOf(const QString &cell);
// "E" and the edge number, from 1: the incidence matrix's column headers.
QString edge(int n);
} // namespace token

// The edge item of the lists: the first vertex, ";", the second vertex, as in
// "0;2". Readers take the vertices from the 1st and the 3rd character only.
namespace edgeitem {
QString make(const QString &a, const QString &b);
QString make(int a, int b);

// The vertex in the item's 1st or 3rd character, each converted by itself as
// a decimal number. Throws ConvertError ("'%s' is not a valid integer value")
// with that character, or with "" where the item is too short.
int first(const QString &item);
int second(const QString &item);
// Both vertices without failing: false, and a and b untouched, where either
// character is not a digit.
bool read(const QString &item, int &a, int &b);
} // namespace edgeitem
