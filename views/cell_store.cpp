#include "views/cell_store.h"

#include <algorithm>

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
    return QString::fromLatin1(cell.text, cell.length);
}

bool CellStore::fitsInCell(const QString &text)
{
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
        if (std::size_t(col) >= cells.capacity())
            cells.reserve(std::max<std::size_t>(std::size_t(col) + 1, cells.capacity() * 2));
        cells.resize(std::size_t(col) + 1);
    }
    Cell &cell = cells[std::size_t(col)];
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
