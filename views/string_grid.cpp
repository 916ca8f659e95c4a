/*
 * Presents a grid of texts as a Qt table model in which the fixed columns and rows become header
 * sections and the rest data cells. Cells and marks are addressed in grid coordinates; signals
 * subtract the fixed counts to get model positions, and reads from the views add them back.
 * setCell hands the old text to the change log while it records, then changes the store, then
 * signals. Inside a beginUpdate and endUpdate pair such signals are held back, because the model
 * reset covers them. Marks live apart from the texts and signal only their own roles.
 */
#include "views/string_grid.h"

#include "views/mark_words.h"

#include <QStringList>

#include <algorithm>
#include <utility>

StringGrid::StringGrid(int colCount, int rowCount, int fixedCols, int fixedRows, QObject *parent)
    : QAbstractTableModel(parent), m_colCount(colCount), m_rowCount(rowCount),
      m_fixedCols(fixedCols), m_fixedRows(fixedRows)
{
}

QString StringGrid::Cells(int col, int row) const
{
    QString text = m_cells.text(col, row);
    // A stored text wins over the number, and column 0 has none. After numbering row 0 with 'E'
    // and count 3, column 2 reads "E2" and column 4 reads "" unless it was written.
    if (text.isEmpty() && row == m_numberedRow && col >= 1 && col <= m_numberedCount)
        return m_numberPrefix + QString::number(col);
    return text;
}

void StringGrid::numberCells(int row, QChar prefix, int count)
{
    const bool sameNumbering = m_numberedRow == row && m_numberPrefix == prefix;
    if ((m_log && m_log->isRecording()) || (m_numberedRow >= 0 && !sameNumbering)) {
        // Another numbering, or one the undo log must see: written cell by cell.
        for (int col = 1; col <= count; ++col)
            setCell(col, row, prefix + QString::number(col));
        return;
    }
    // Texts written there give way to the numbers, as writing these would.
    const bool overwritten = count > 0 && !m_cells.take(1, count, row, row).isEmpty();
    // Only headers whose text can differ are signalled: growing from 3 to 5 starts at 4, while
    // removed texts or a first numbering start at 1. A shorter count puts first above last, so
    // nothing is sent.
    const int first = overwritten || !sameNumbering ? 1 : m_numberedCount + 1;
    m_numberedRow = row;
    m_numberPrefix = prefix;
    m_numberedCount = sameNumbering ? std::max(m_numberedCount, count) : count;
    const int last = std::min(count, m_colCount - 1);
    if (!m_updating && row < m_fixedRows && first <= last)
        emit headerDataChanged(Qt::Horizontal, first - m_fixedCols, last - m_fixedCols);
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    if (m_log && m_log->isRecording()) {
        // Read before the store changes, and through Cells, so a numbered header is logged with
        // its visible number and not as an empty cell.
        const QString old = Cells(col, row);
        if (old == text || col < 0 || row < 0)
            return;
        m_log->cellWritten(m_view, col, row, old);
    }
    if (m_cells.setText(col, row, text))
        announce(col, row);
}

void StringGrid::clearRange(int firstCol, int lastCol, int firstRow, int lastRow)
{
    // The reset opens before the cells go, so the views never read a half-cleared table. What was
    // taken moves into the log, which can hand it to restore later; an empty result leaves no
    // entry.
    beginUpdate();
    CellStore::Taken taken = m_cells.take(firstCol, lastCol, firstRow, lastRow);
    if (m_log && m_log->isRecording() && !taken.isEmpty())
        m_log->cellsTaken(m_view, std::move(taken));
    endUpdate();
}

void StringGrid::restore(CellStore::Taken &&taken)
{
    beginUpdate();
    m_cells.restore(std::move(taken));
    endUpdate();
}

void StringGrid::setChangeLog(ChangeLog *log, View view)
{
    // The log is not owned. Null turns logging off, as UndoLog does when it is destroyed.
    m_log = log;
    m_view = view;
}

namespace {

quint64 markKey(int col, int row)
{
    // Column 3 of row 2 gives 0x200000003. Going through quint32 keeps a negative column from
    // sign-extending over the row's half.
    return (quint64(quint32(row)) << 32) | quint32(col);
}

} // namespace

void StringGrid::setMark(int col, int row, MarkKind kind)
{
    if (col < 0 || row < 0)
        return;
    if (kind == MarkKind::None)
        m_marks.remove(markKey(col, row));
    else
        m_marks.insert(markKey(col, row), kind);
    announceMarks(QRect(col, row, 1, 1));
}

MarkKind StringGrid::mark(int col, int row) const
{
    return m_marks.value(markKey(col, row), MarkKind::None);
}

void StringGrid::clearMarks()
{
    // The marks are emptied before the signals go out, so a view that reads back at once finds
    // None.
    const QHash<quint64, MarkKind> old = std::exchange(m_marks, {});
    for (auto it = old.cbegin(); it != old.cend(); ++it)
        announceMarks(QRect(int(quint32(it.key())), int(it.key() >> 32), 1, 1));
}

void StringGrid::setNextRead(const QRect &cells)
{
    const QRect old = std::exchange(m_nextRead, cells);
    announceMarks(old);
    announceMarks(cells);
}

void StringGrid::announceMarks(const QRect &cells)
{
    // Only the part inside the shown data cells concerns the views.
    const QRect shown(m_fixedCols, m_fixedRows, columnCount(), rowCount());
    const QRect part = cells.intersected(shown);
    if (m_updating || part.isEmpty())
        return;
    // QRect's bottom and right are inclusive, as dataChanged expects. With one fixed column and
    // row, grid column 3 of row 2 becomes index(1, 2).
    emit dataChanged(index(part.top() - m_fixedRows, part.left() - m_fixedCols),
                     index(part.bottom() - m_fixedRows, part.right() - m_fixedCols),
                     {markrole::Kind, markrole::NextRead});
}

void StringGrid::reserveRow(int row, int count)
{
    m_cells.reserveRow(row, count);
}

void StringGrid::setColCount(int count)
{
    count = std::max(count, 0);
    if (count == m_colCount)
        return;
    if (m_log && m_log->isRecording())
        m_log->colCountChanged(m_view, m_colCount);
    // Taken before m_colCount changes, because columnCount derives from it. With one fixed column,
    // going from 4 to 6 columns inserts data columns 3 to 4, and going back removes them.
    const int oldData = columnCount();
    const int newData = std::max(0, count - m_fixedCols);
    // The open model reset already covers the change, and insert or remove signals must not be
    // nested in it.
    if (m_updating) {
        m_colCount = count;
    } else if (newData > oldData) {
        beginInsertColumns({}, oldData, newData - 1);
        m_colCount = count;
        endInsertColumns();
    } else if (newData < oldData) {
        beginRemoveColumns({}, newData, oldData - 1);
        m_colCount = count;
        endRemoveColumns();
    } else {
        // Reached when both counts lie within the fixed columns, so no data column comes or goes.
        m_colCount = count;
    }
}

void StringGrid::beginUpdate()
{
    // Calls nest: the outermost pair opens and closes the reset, so each beginUpdate needs its
    // endUpdate.
    if (m_updating++ == 0)
        beginResetModel();
}

void StringGrid::endUpdate()
{
    if (m_updating > 0 && --m_updating == 0)
        endResetModel();
}

void StringGrid::announce(int col, int row)
{
    // Cells outside the counts are stored but have no index or section. The corner where fixed
    // columns and rows meet matches no branch below and signals nothing.
    if (m_updating || col >= m_colCount || row >= m_rowCount)
        return;
    if (col >= m_fixedCols && row >= m_fixedRows) {
        const QModelIndex at = index(row - m_fixedRows, col - m_fixedCols);
        emit dataChanged(at, at, {Qt::DisplayRole});
    } else if (row < m_fixedRows && col >= m_fixedCols) {
        emit headerDataChanged(Qt::Horizontal, col - m_fixedCols, col - m_fixedCols);
    } else if (col < m_fixedCols && row >= m_fixedRows) {
        emit headerDataChanged(Qt::Vertical, row - m_fixedRows, row - m_fixedRows);
    }
}

QString StringGrid::spokenCell(int col, int row) const
{
    // A screen reader moving through the table hears where it is as well as
    // what is there: "V2, E3: 1". A column whose header is still empty is
    // named by its number, and so is a place in a list's row. " 1" and " X"
    // are spaced for the eye; a screen reader says "1", "X".
    QStringList where;
    if (m_fixedCols > 0)
        where << Cells(0, row).trimmed();
    // The fallback number counts data columns from 1: with one fixed column, grid column 3 is
    // named 3.
    const QString column = m_fixedRows > 0 ? Cells(col, 0).trimmed() : QString();
    if (!column.isEmpty())
        where << column;
    else
        where << (m_fixedRows > 0 ? QStringLiteral("столбец %1") : QStringLiteral("место %1")).arg(col - m_fixedCols + 1);
    where.removeAll(QString());
    const QString value = Cells(col, row).trimmed();
    return where.join(QStringLiteral(", ")) + QStringLiteral(": ")
        + (value.isEmpty() ? QStringLiteral("пусто") : value);
}

int StringGrid::rowCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, hence 0 for a valid parent. The clamp covers a count
    // below the fixed rows.
    return parent.isValid() ? 0 : std::max(0, m_rowCount - m_fixedRows);
}

int StringGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_colCount - m_fixedCols);
}

QVariant StringGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column() + m_fixedCols;
    const int row = index.row() + m_fixedRows;
    switch (role) {
    case Qt::DisplayRole:
        return Cells(col, row);
    case Qt::AccessibleTextRole:
        return spokenCell(col, row);
    case Qt::AccessibleDescriptionRole:
        return markwords::describe(mark(col, row), m_nextRead.contains(col, row));
    case markrole::Kind:
        return int(mark(col, row));
    case markrole::NextRead:
        return m_nextRead.contains(col, row);
    default:
        return {};
    }
}

QVariant StringGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tooltip repeats the header's text, which a narrow cell may show condensed.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Header texts come from grid row 0 and grid column 0 alone, even where more are fixed.
    if (orientation == Qt::Horizontal)
        return m_fixedRows > 0 ? QVariant(Cells(section + m_fixedCols, 0)) : QVariant();
    return m_fixedCols > 0 ? QVariant(Cells(0, section + m_fixedRows)) : QVariant();
}

Qt::ItemFlags StringGrid::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
