#include "views/drawing/drawing_pair_counts.h"

namespace drawing {

int PairCounts::count(int a, int b) const
{
    return m_count[pairIndex(a, b)];
}

void PairCounts::add(const QString &item, int delta)
{
    int a = 0;
    int b = 0;
    if (!edgeitem::read(item, a, b)) {
        m_unreadable += delta;
        return;
    }
    m_count[pairIndex(a, b)] += delta;
    m_readable += delta;
}

void PairCounts::append(const QString &item, int place)
{
    int a = 0;
    int b = 0;
    if (edgeitem::read(item, a, b)) {
        const int pair = pairIndex(a, b);
        if (m_count[pair] < MaxArcs)
            m_places[pair][m_count[pair]] = place;
    }
    add(item);
}

void PairCounts::append(const ItemList &items, int place)
{
    int a = 0;
    int b = 0;
    if (!items.read(place, a, b)) {
        ++m_unreadable;
        return;
    }
    const int pair = pairIndex(a, b);
    if (m_count[pair] < MaxArcs)
        m_places[pair][m_count[pair]] = place;
    ++m_count[pair];
    ++m_readable;
}

int PairCounts::arcOf(int place, int a, int b) const
{
    const int pair = pairIndex(a, b);
    const int drawn = std::min(m_count[pair], MaxArcs);
    if (m_count[pair] > MaxArcs)
        return 0;
    for (int arc = 0; arc < drawn; ++arc) {
        if (m_places[pair][arc] == place)
            return arc;
    }
    return 0;
}

PairCounts countPairs(const ItemList &items)
{
    PairCounts counts;
    for (int place = 0; place < items.size(); ++place)
        counts.append(items, place);
    return counts;
}

} // namespace drawing
