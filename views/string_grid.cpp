#include "views/string_grid.h"

#include <algorithm>

StringGrid::StringGrid(int colCount, int rowCount, int fixedCols, int fixedRows, QObject *parent)
    : QAbstractTableModel(parent), m_colCount(colCount), m_rowCount(rowCount),
      m_fixedCols(fixedCols), m_fixedRows(fixedRows)
{
}

QString StringGrid::Cells(int col, int row) const
{
    return m_cells.text(col, row);
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    if (m_cells.setText(col, row, text))
        announce(col, row);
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
    const int oldData = columnCount();
    const int newData = std::max(0, count - m_fixedCols);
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
        m_colCount = count;
    }
}

void StringGrid::beginUpdate()
{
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

int StringGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_rowCount - m_fixedRows);
}

int StringGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_colCount - m_fixedCols);
}

QVariant StringGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return Cells(index.column() + m_fixedCols, index.row() + m_fixedRows);
}

QVariant StringGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_fixedRows > 0 ? QVariant(Cells(section + m_fixedCols, 0)) : QVariant();
    return m_fixedCols > 0 ? QVariant(Cells(0, section + m_fixedRows)) : QVariant();
}

Qt::ItemFlags StringGrid::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
