// The learner's own fill of a stage's target while he builds it by himself:
// one value per cell of the target's area, what each kind of target lets a
// click or a key put into a cell, and which cells «Показать ответ» filled.
#pragma once

#include "editing/construction/construction_target.h"

#include <QPoint>
#include <QString>
#include <QVector>

namespace construction {

// Values, as the cells show them (tokens of the tables, items of the list):
//   incidence matrix: "" (counts as 0), " 1", " 0";
//   adjacency matrix: "" or " X"; an empty diagonal cell shows " O";
//   adjacency lists: "" or "V0".."V9" (no vertex beyond V9, no eleventh entry);
//   edge list: "", a pair "0;2" of two digits, or its first vertex "0;" while
//   it is being typed.
class LearnerTable
{
public:
    LearnerTable() = default;
    LearnerTable(Kind kind, const Area &area);
    // An empty fill in the target's shape.
    explicit LearnerTable(const Target &target);

    Kind kind() const { return m_kind; }
    const Area &area() const { return m_area; }
    bool contains(int col, int row) const { return m_area.contains(col, row); }

    // "" for an empty cell and outside the area.
    QString value(int col, int row) const;
    // What the cell shows: its value, or " O" on the adjacency matrix's
    // diagonal while it holds no loop.
    QString text(int col, int row) const;
    // Filled by «Показать ответ». It stays so while the learner changes the
    // cell: a cell once shown is never his own.
    bool isGiven(int col, int row) const;

    // Each returns false, and changes nothing, for a cell outside the area or
    // a value the cell does not take.
    // Any value of the kind; " O" on the diagonal stands for its empty value.
    bool setValue(int col, int row, const QString &value);
    // A click: incidence " 1" <-> "" (a " 0" becomes " 1"); adjacency
    // " X" <-> "" (on the diagonal " X" <-> " O"); lists "" -> V0 -> ... ->
    // V9 -> "". Edge-list cells are filled by the keyboard only: false.
    bool click(int col, int row);
    // One typed character, in the cell only:
    //   incidence "1" -> " 1", "0" -> " 0";
    //   adjacency "x", "X", Cyrillic "х", "Х", and "ч", "Ч" (the X key on a
    //   Russian layout) -> " X";
    //   lists a digit d -> "Vd", replacing what was there; "V", "v", Cyrillic
    //   "В", "в" are taken and change nothing (the name typed whole);
    //   edge list a digit on an empty cell or a full pair -> "d;", on "a;" ->
    //   "a;d"; ";" and "-" after the first vertex are taken and change nothing.
    // A space or a comma, which separate entries, is taken by every kind and
    // changes nothing. Anything else is refused.
    bool type(int col, int row, const QString &text);
    // Delete: the cell empty.
    bool clear(int col, int row);

    // What a key did at a cell: whether the cell took it, and the cell the
    // keys go on in.
    struct Entry
    {
        bool taken = false;
        int col = 0;
        int row = 0;
    };
    // A key as the window receives it. A whole entry moves on to the next
    // cell (next): the next place in a list, the next edge-list row once the
    // pair has its two digits, the next column in a matrix. Delete clears the
    // cell and stays; Backspace clears a filled cell and stays, and on an
    // empty one goes back to the cell before and clears that, as a typo is
    // taken back. Separators, and a first vertex alone, stay.
    Entry keyPress(int col, int row, int key, const QString &text);
    // The cell after this one in the order the keys fill the table: the
    // matrices row by row, from a row's last column to the next row's first;
    // a list along its row; the edge list down. The last cell has none and
    // gives itself. previous is the reverse.
    QPoint next(int col, int row) const;
    QPoint previous(int col, int row) const;

    // The right value put in by «Показать ответ», marked as given.
    void give(int col, int row, const QString &value);

    // Whether the kind takes this value in this cell.
    bool accepts(int col, int row, const QString &value) const;

private:
    struct Cell
    {
        QString value;
        bool given = false;
    };
    bool onDiagonal(int col, int row) const { return m_kind == Kind::Adjacency && col == row; }
    // What a typed character did: refused, taken without a change (a
    // separator), began an entry (an edge's first vertex) or wrote a whole one.
    enum class Typed { Refused, Kept, Begun, Written };
    Typed typeInto(int col, int row, const QString &text);

    Kind m_kind = Kind::Incidence;
    Area m_area;
    QVector<Cell> m_cells; // row-major over the area
};

} // namespace construction
