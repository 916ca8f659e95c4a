// The cell store of a table: text cells addressed by column and row from 0,
// readable and writable at any non-negative position, also beyond the counts.
// It is also the model that the table's view shows: the header column and
// header row (FixedCols, FixedRows) go to the view's header sections, the rest
// to its cells.
#pragma once

#include "views/cell_store.h"
#include "views/change_log.h"
#include "views/marks.h"
#include "views/step_report.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QRect>
#include <QString>

class StringGrid : public QAbstractTableModel
{
    Q_OBJECT
public:
    StringGrid(int colCount, int rowCount, int fixedCols, int fixedRows, QObject *parent = nullptr);

    // A cell never written, or last written with "", reads as "".
    QString Cells(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Cells 1..count of the row read the prefix and their column's number
    // ("E1", "E2"…) wherever nothing else is written, without a text kept
    // for each: a header row of a million columns costs nothing. Numbering
    // only grows, so that the numbers stay where a shorter count leaves
    // them, as written texts would. A numbered cell written with "" reads
    // its number again.
    void numberCells(int row, QChar prefix, int count);

    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    int FixedCols() const { return m_fixedCols; }
    int FixedRows() const { return m_fixedRows; }
    // Keeps the texts of all cells, also of the columns that drop out of view.
    void setColCount(int count);

    // Makes room for a row's first count cells ahead of a bulk write.
    void reserveRow(int row, int count);

    // Writes "" into columns firstCol..lastCol of rows firstRow..lastRow at
    // once, without a write per cell.
    void clearRange(int firstCol, int lastCol, int firstRow, int lastRow);
    // Puts back what a clearing took (for the undo log).
    void restore(CellStore::Taken &&taken);

    // The log told of every change while it records, under this table's name.
    void setChangeLog(ChangeLog *log, View view);

    // Between beginUpdate and endUpdate single writes signal nothing; the
    // last endUpdate tells the views once that everything may have changed.
    void beginUpdate();
    void endUpdate();

    // Marks of data cells (the markrole roles). They are not texts: no
    // clearing or writing of cells touches them, and clearing them costs
    // only the cells that carry one.
    void setMark(int col, int row, MarkKind kind);
    MarkKind mark(int col, int row) const;
    void clearMarks();
    // The cells the next click will read, as columns x and rows y of the
    // grid; an empty rectangle for none.
    void setNextRead(const QRect &cells);
    QRect nextRead() const { return m_nextRead; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void announce(int col, int row);
    // Tells the views that the marks of these cells changed.
    void announceMarks(const QRect &cells);
    // A cell's text for a screen reader, with its row's and column's names.
    QString spokenCell(int col, int row) const;

    int m_colCount;
    int m_rowCount;
    int m_fixedCols;
    int m_fixedRows;
    int m_updating = 0;
    int m_numberedRow = -1;
    int m_numberedCount = 0;
    QChar m_numberPrefix;
    ChangeLog *m_log = nullptr;
    View m_view = View::gridmi;
    CellStore m_cells;
    QHash<quint64, MarkKind> m_marks; // keyed by row << 32 | column
    QRect m_nextRead;
};
