// The drawing's words: the labels written on its arcs, the room a label
// takes, and the description of the graph told to assistive technology.
#pragma once

#include <QSizeF>
#include <QString>
#include "views/item_list.h"

#include <QStringList>

namespace drawing {

// "E5": the label of the click's edge, by its column in the incidence matrix.
QString edgeLabel(int number);
// "×12": the label of a counted line or loop.
QString countLabel(int count);

// The size of a label's plate, from an estimate of its text's width that
// holds for the usual sans-serif fonts: the view narrows a wider text to fit.
QSizeF labelSize(const QString &text);

// "Рёбра: 0;2, 0;6, …" in the list's order, each edge named as the edge
// list names it, items that cannot be read left out; past DescribedEdges
// edges "… и ещё N". readable is the number of readable items, as PairCounts
// counts them.
QString describe(const ItemList &items, int readable);

} // namespace drawing
