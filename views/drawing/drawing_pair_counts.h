// How many items of the edit list join each vertex pair, counted once and
// kept up to date as items are appended, so that neither the layout nor a
// click's marks pass over the list again.
#pragma once

#include "views/drawing/drawing_types.h"

#include "views/item_list.h"

#include <QString>

#include <algorithm>
#include <array>

namespace drawing {

// The place of the pair a, b among the 100 ordered pairs, lower vertex first.
inline int pairIndex(int a, int b)
{
    return std::min(a, b) * Vertices + std::max(a, b);
}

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
    // The same for item place of items, read from its byte.
    void append(const ItemList &items, int place);
    // Counts in every item of items, at their places, into counts that hold
    // none yet: the edges by their bytes in one pass.
    void appendAll(const ItemList &items);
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

PairCounts countPairs(const ItemList &items);

} // namespace drawing
