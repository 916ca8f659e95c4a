/*
 * Keeps one value per cell of a target's area and decides, by kind of target, which values a cell
 * takes. What the learner does, a click, a typed character or a deletion, ends in setValue, which
 * asks accepts before it writes. keyPress puts typeInto's result together with next and previous
 * to say where typing goes on. give alone writes without asking accepts, and it alone marks a cell
 * as given. The diagonal's " O" is never stored: it is an empty value that text turns into a sign.
 */
#include "editing/construction/construction_fill.h"

#include <QStringList>
#include <Qt>

namespace construction {
namespace {

// ASCII digits only, because typeInto takes '0' from the character code to get the vertex number.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "3;" or "3;4": one or two vertex digits around the separator.
bool isEdgeValue(const QString &value)
{
    // The two-character form is an edge half typed; it has to be a legal value or setValue would
    // refuse the first digit.
    if (value.size() == 2)
        return isDigit(value.at(0)) && value.at(1) == QLatin1Char(';');
    return value.size() == 3 && isDigit(value.at(0)) && value.at(1) == QLatin1Char(';') && isDigit(value.at(2));
}

} // namespace

LearnerTable::LearnerTable(Kind kind, const Area &area)
    : m_kind(kind), m_area(area), m_cells(area.count())
{
}

LearnerTable::LearnerTable(const Target &target) : LearnerTable(target.kind, target.area) {}

QString LearnerTable::value(int col, int row) const
{
    // The bounds are tested first, since an index worked out for a cell outside the area could
    // land on another cell or past the vector.
    return contains(col, row) ? m_cells.at(m_area.index(col, row)).value : QString();
}

QString LearnerTable::text(int col, int row) const
{
    const QString v = value(col, row);
    if (v.isEmpty() && contains(col, row) && onDiagonal(col, row))
        return token::Diagonal;
    return v;
}

bool LearnerTable::isGiven(int col, int row) const
{
    return contains(col, row) && m_cells.at(m_area.index(col, row)).given;
}

bool LearnerTable::accepts(int col, int row, const QString &value) const
{
    if (!contains(col, row))
        return false;
    // Empty is taken by every kind before the switch, which is what lets clear work on any cell of
    // the area.
    if (value.isEmpty())
        return true;
    switch (m_kind) {
    case Kind::Incidence:
        return value == token::One || value == token::Zero;
    case Kind::Adjacency:
        return value == token::Joined || (value == token::Diagonal && onDiagonal(col, row));
    case Kind::Lists:
        // Exactly "V" and one digit: "V10" is not a vertex.
        return value.size() == 2 && token::vertexOf(value) >= 0;
    case Kind::Edges:
        return isEdgeValue(value);
    }
    return false;
}

bool LearnerTable::setValue(int col, int row, const QString &value)
{
    if (!accepts(col, row, value))
        return false;
    // " O" is stored as empty, so a diagonal cell without a loop reads as empty to Backspace too.
    // The given mark is left as it is.
    m_cells[m_area.index(col, row)].value = value == token::Diagonal ? QString() : value;
    return true;
}

bool LearnerTable::click(int col, int row)
{
    if (!contains(col, row))
        return false;
    const QString v = value(col, row);
    switch (m_kind) {
    case Kind::Incidence:
        return setValue(col, row, v == token::One ? QString() : token::One);
    case Kind::Adjacency:
        return setValue(col, row, v == token::Joined ? QString() : token::Joined);
    case Kind::Lists: {
        const int vertex = token::vertexOf(v);
        // An empty cell relies on vertexOf giving -1, so that -1 + 1 makes V0; the last vertex
        // goes back to empty instead of stepping past the range.
        return setValue(col, row, vertex == Vertices - 1 ? QString() : token::vertex(vertex + 1));
    }
    case Kind::Edges:
        return false;
    }
    return false;
}

LearnerTable::Typed LearnerTable::typeInto(int col, int row, const QString &text)
{
    // Exactly one character is handled, so a key that brings no text is refused here.
    if (!contains(col, row) || text.size() != 1)
        return Typed::Refused;
    const QChar c = text.at(0);
    if (c == QLatin1Char(' ') || c == QLatin1Char(','))
        return Typed::Kept;
    const auto written = [&](const QString &value) { return setValue(col, row, value) ? Typed::Written : Typed::Refused; };
    const QString v = value(col, row);
    switch (m_kind) {
    case Kind::Incidence:
        if (c == QLatin1Char('1'))
            return written(token::One);
        if (c == QLatin1Char('0'))
            return written(token::Zero);
        return Typed::Refused;
    case Kind::Adjacency:
        // Latin x and Cyrillic х, either case; «ч» is the X key on a Russian layout.
        if (c.toLower() == QLatin1Char('x') || c.toLower() == QChar(0x0445) || c.toLower() == QChar(0x0447))
            return written(token::Joined);
        return Typed::Refused;
    case Kind::Lists:
        if (isDigit(c))
            return written(token::vertex(c.unicode() - '0'));
        // Latin V and Cyrillic В, either case.
        return c.toUpper() == QLatin1Char('V') || c.toUpper() == QChar(0x0412) ? Typed::Kept : Typed::Refused;
    case Kind::Edges:
        // The length of the old value tells the state: on an empty cell 3 gives "3;" (Begun), then
        // 4 gives "3;4" (Written), and a further 5 gives "5;" (Begun again).
        if (isDigit(c)) {
            // A digit on a full pair starts the row over.
            if (v.size() != 2)
                return setValue(col, row, QString(c) + QLatin1Char(';')) ? Typed::Begun : Typed::Refused;
            return written(v + c);
        }
        return v.size() == 2 && (c == QLatin1Char(';') || c == QLatin1Char('-')) ? Typed::Kept : Typed::Refused;
    }
    return Typed::Refused;
}

bool LearnerTable::type(int col, int row, const QString &text)
{
    return typeInto(col, row, text) != Typed::Refused;
}

bool LearnerTable::clear(int col, int row)
{
    return setValue(col, row, QString());
}

LearnerTable::Entry LearnerTable::keyPress(int col, int row, int key, const QString &text)
{
    if (!contains(col, row))
        return {};
    if (key == Qt::Key_Delete)
        return {clear(col, row), col, row};
    if (key == Qt::Key_Backspace) {
        // Where there is no cell before, previous gives the same cell, so Backspace there clears
        // an empty cell and still counts as taken.
        const QPoint back = value(col, row).isEmpty() ? previous(col, row) : QPoint(col, row);
        return {clear(back.x(), back.y()), back.x(), back.y()};
    }
    switch (typeInto(col, row, text)) {
    // The default Entry has taken false, and its column and row 0 are no place to go to; callers
    // must test taken first.
    case Typed::Refused:
        return {};
    case Typed::Kept:
    case Typed::Begun:
        return {true, col, row};
    case Typed::Written: {
        const QPoint on = next(col, row);
        return {true, on.x(), on.y()};
    }
    }
    return {};
}

QPoint LearnerTable::next(int col, int row) const
{
    if (!contains(col, row))
        return {col, row};
    // Only a cell in the last column gets past this test, so the row changes just at a row's end.
    if (col < m_area.lastCol())
        return {col + 1, row};
    // A list ends at its row's end; a matrix goes on in the next row.
    if (m_kind != Kind::Lists && row < m_area.lastRow())
        return {m_area.firstCol, row + 1};
    return {col, row};
}

QPoint LearnerTable::previous(int col, int row) const
{
    if (!contains(col, row))
        return {col, row};
    if (col > m_area.firstCol)
        return {col - 1, row};
    if (m_kind != Kind::Lists && row > m_area.firstRow)
        return {m_area.lastCol(), row - 1};
    return {col, row};
}

// The value is not checked against the kind, so the caller must pass one that fits. Nothing here
// takes the given mark off again; it goes only when the whole table is replaced.
void LearnerTable::give(int col, int row, const QString &value)
{
    if (!contains(col, row))
        return;
    Cell &cell = m_cells[m_area.index(col, row)];
    cell.value = value == token::Diagonal ? QString() : value;
    cell.given = true;
}

} // namespace construction
