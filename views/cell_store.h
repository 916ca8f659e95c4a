// Where a table keeps its cell texts: row-major rows that grow to their last
// written column, with short Latin-1 texts packed into the cell itself, so
// that a row of a million cells stays lean. Cells beyond any count are kept
// like the others; a cell never written reads as "".
#pragma once

#include <QString>
#include <unordered_map>
#include <vector>

class CellStore
{
    // Up to 15 Latin-1 characters live in the cell; longer or other texts
    // live in m_long, keyed by position, and the cell says so.
    struct Cell
    {
        unsigned char length = 0;
        char text[15] = {};
    };

public:
    // The cells a clearing took out of a range, kept whole so that they can
    // be put back exactly: the rows as they were, moved rather than copied.
    class Taken
    {
    public:
        bool isEmpty() const { return m_rows.empty(); }

    private:
        friend class CellStore;
        std::vector<std::pair<std::size_t, std::vector<Cell>>> m_rows;
        std::vector<std::pair<unsigned long long, QString>> m_long;
    };

    QString text(int col, int row) const;
    // Writes the text; "" over a cell that holds nothing stores nothing.
    // Negative positions are ignored. False when nothing was stored.
    bool setText(int col, int row, const QString &text);
    // Makes room for a row's first count cells ahead of a bulk write.
    void reserveRow(int row, int count);
    // Writes count texts of 1 to 15 Latin-1 characters into row, from column
    // firstCol (>= 0) on: make(k, text) puts the k-th one's characters into
    // text and gives their number (it may fill all 15 places; those past the
    // number are never read). What setText does for each, in one pass.
    template <typename Make>
    void setShortTexts(int row, int firstCol, int count, Make make);

    // Empties columns firstCol..lastCol of rows firstRow..lastRow, as writing
    // "" into each would but without a write per cell, and hands over what
    // the rows held. Cells outside the range keep their texts.
    Taken take(int firstCol, int lastCol, int firstRow, int lastRow);
    // Puts back what take handed over. Only right after that take, or after
    // every change since has been undone: the rows return as they were then.
    void restore(Taken &&taken);

private:
    static constexpr unsigned char LongText = 0xFF;
    static unsigned long long key(int col, int row)
    {
        return (static_cast<unsigned long long>(static_cast<unsigned>(row)) << 32) | static_cast<unsigned>(col);
    }
    static bool fitsInCell(const QString &text);

    std::vector<std::vector<Cell>> m_rows;
    std::unordered_map<unsigned long long, QString> m_long;
};

template <typename Make>
void CellStore::setShortTexts(int row, int firstCol, int count, Make make)
{
    if (row < 0 || firstCol < 0 || count <= 0)
        return;
    if (std::size_t(row) >= m_rows.size())
        m_rows.resize(std::size_t(row) + 1);
    auto &cells = m_rows[std::size_t(row)];
    const std::size_t end = std::size_t(firstCol) + std::size_t(count);
    if (cells.size() < end)
        cells.resize(end);
    for (int k = 0; k < count; ++k) {
        Cell &cell = cells[std::size_t(firstCol) + std::size_t(k)];
        if (cell.length == LongText)
            m_long.erase(key(firstCol + k, row));
        cell.length = static_cast<unsigned char>(make(k, cell.text));
    }
}
