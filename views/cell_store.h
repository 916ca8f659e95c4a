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
