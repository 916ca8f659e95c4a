/*
 * Stores each text either in its cell or, marked by LongText, in the m_long map under its
 * position. The two must change together: a marked cell finds its text only through the map.
 * setText() grows rows on demand, while take() moves whole rows and their long texts out and
 * restore() moves them back.
 */
#include "views/cell_store.h"

#include <algorithm>
#include <utility>

QString CellStore::text(int col, int row) const
{
    if (col < 0 || row < 0 || std::size_t(row) >= m_rows.size())
        return QString();
    const auto &cells = m_rows[std::size_t(row)];
    if (std::size_t(col) >= cells.size())
        return QString();
    const Cell &cell = cells[std::size_t(col)];
    if (cell.length == LongText) {
        const auto it = m_long.find(key(col, row));
        return it == m_long.end() ? QString() : it->second;
    }
    // A text of 15 characters leaves no terminating zero, so the length is passed.
    return QString::fromLatin1(cell.text, cell.length);
}

bool CellStore::fitsInCell(const QString &text)
{
    // Lengths in a cell are thus 0 to 15 and never meet LongText. A 16-character text or one
    // Cyrillic letter goes to the map.
    if (text.size() > qsizetype(sizeof Cell::text))
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() <= 0xFF; });
}

bool CellStore::setText(int col, int row, const QString &text)
{
    if (col < 0 || row < 0)
        return false;
    const bool inRows = std::size_t(row) < m_rows.size();
    const bool inCols = inRows && std::size_t(col) < m_rows[std::size_t(row)].size();
    if (text.isEmpty() && !inCols)
        return false; // nothing stored there: it reads empty already

    if (!inRows)
        m_rows.resize(std::size_t(row) + 1);
    auto &cells = m_rows[std::size_t(row)];
    if (!inCols) {
        // Capacity at least doubles, so filling a row column by column seldom moves it: at
        // capacity 8, column 8 reserves 16, column 40 reserves 41.
        if (std::size_t(col) >= cells.capacity())
            cells.reserve(std::max<std::size_t>(std::size_t(col) + 1, cells.capacity() * 2));
        cells.resize(std::size_t(col) + 1);
    }
    Cell &cell = cells[std::size_t(col)];
    // Done before the length is overwritten, or a short text would leave the old long one stranded
    // in the map.
    if (cell.length == LongText)
        m_long.erase(key(col, row));

    if (fitsInCell(text)) {
        cell.length = static_cast<unsigned char>(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            cell.text[i] = static_cast<char>(text.at(i).unicode());
    } else {
        cell.length = LongText;
        m_long[key(col, row)] = text;
    }
    return true;
}

void CellStore::reserveRow(int row, int count)
{
    if (row < 0 || count <= 0)
        return;
    if (std::size_t(row) >= m_rows.size())
        m_rows.resize(std::size_t(row) + 1);
    m_rows[std::size_t(row)].reserve(std::size_t(count));
}

CellStore::Taken CellStore::take(int firstCol, int lastCol, int firstRow, int lastRow)
{
    Taken taken;
    firstCol = std::max(firstCol, 0);
    firstRow = std::max(firstRow, 0);
    if (lastCol < firstCol || lastRow < firstRow)
        return taken;
    // The 1 is added after widening, so a lastRow of INT_MAX does not overflow.
    const std::size_t endRow = std::min(m_rows.size(), std::size_t(lastRow) + 1);
    for (std::size_t row = std::size_t(firstRow); row < endRow; ++row) {
        std::vector<Cell> &cells = m_rows[row];
        const std::size_t from = std::size_t(firstCol);
        const std::size_t to = std::min(cells.size(), std::size_t(lastCol) + 1);
        bool holdsText = false;
        for (std::size_t col = from; col < to && !holdsText; ++col)
            holdsText = cells[col].length != 0;
        // Rows with no text in the range stay untouched, so Taken is empty when nothing was
        // cleared. Past this point from < to holds.
        if (!holdsText)
            continue;
        // The row keeps its cells left of the range and right of it; the
        // range in between reads empty.
        std::vector<Cell> kept;
        // In a row of 10 cells, columns 3..5 give to = 6 and cells 6..9 must survive, so the row
        // is copied and blanked between. Columns 3..20 give to = 10, and the first 3 cells are
        // enough.
        if (to < cells.size()) {
            kept = cells;
            std::fill(kept.begin() + std::ptrdiff_t(from), kept.begin() + std::ptrdiff_t(to), Cell());
        } else {
            kept.assign(cells.begin(), cells.begin() + std::ptrdiff_t(from));
        }
        if (!m_long.empty()) {
            for (std::size_t col = from; col < to; ++col) {
                if (cells[col].length != LongText)
                    continue;
                const auto it = m_long.find(key(int(col), int(row)));
                if (it != m_long.end()) {
                    taken.m_long.emplace_back(it->first, std::move(it->second));
                    m_long.erase(it);
                }
            }
        }
        taken.m_rows.emplace_back(row, std::exchange(cells, std::move(kept)));
    }
    return taken;
}

void CellStore::restore(Taken &&taken)
{
    for (auto &row : taken.m_rows) {
        if (row.first >= m_rows.size())
            m_rows.resize(row.first + 1);
        // The whole row is replaced, including cells outside the range taken, so anything written
        // to it since would be lost.
        m_rows[row.first] = std::move(row.second);
    }
    for (auto &text : taken.m_long)
        m_long[text.first] = std::move(text.second);
    taken.m_rows.clear();
    taken.m_long.clear();
}
