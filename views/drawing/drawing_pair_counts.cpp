/*
 * Tallies the items of the edit list by unordered vertex pair and notes where the first MaxArcs
 * items of each pair stand. Counts and places share one index, so a pair's count doubles as its
 * next free slot; arcOf later searches those slots to turn a list place into an arc.
 */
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
        // Stored before add raises the count, which is still the slot to fill.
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
    // A pair over MaxArcs has one counted line, so each of its items maps to arc 0.
    if (m_count[pair] > MaxArcs)
        return 0;
    for (int arc = 0; arc < drawn; ++arc) {
        if (m_places[pair][arc] == place)
            return arc;
    }
    return 0;
}

void PairCounts::appendAll(const ItemList &items)
{
    if (items.hasOtherTexts()) {
        for (int place = 0; place < items.size(); ++place)
            append(items, place);
        return;
    }
    const QByteArray &codes = items.codes();
    std::array<int, 256> byCode {};
    for (const char code : codes)
        ++byCode[static_cast<unsigned char>(code)];
    std::array<int, Vertices * Vertices> pairOf {};
    for (int code = 0; code < Vertices * Vertices; ++code) {
        // Both orders of a pair fold onto one index: with 10 vertices, code 72 gives 7 and 2,
        // hence pair 27, the same as code 27.
        pairOf[std::size_t(code)] = pairIndex(code / Vertices, code % Vertices);
        m_count[std::size_t(pairOf[std::size_t(code)])] += byCode[std::size_t(code)];
        m_readable += byCode[std::size_t(code)];
    }
    // The first MaxArcs places of each pair, from the start until all are found.
    std::array<int, Vertices * Vertices> placed {};
    int missing = 0;
    // Summed over the whole of m_count, so counts from before this call would be waited for too;
    // hence the need to start empty.
    for (const int count : m_count)
        missing += std::min(count, MaxArcs);
    for (qsizetype place = 0; missing > 0 && place < codes.size(); ++place) {
        const int pair = pairOf[static_cast<unsigned char>(codes.at(place))];
        if (placed[std::size_t(pair)] < std::min(m_count[std::size_t(pair)], MaxArcs)) {
            m_places[std::size_t(pair)][std::size_t(placed[std::size_t(pair)]++)] = int(place);
            --missing;
        }
    }
}

PairCounts countPairs(const ItemList &items)
{
    PairCounts counts;
    counts.appendAll(items);
    return counts;
}

} // namespace drawing
