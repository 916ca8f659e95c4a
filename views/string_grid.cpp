#include "views/string_grid.h"

#include <algorithm>
#include <cstring>

StringGrid::StringGrid(int colCount, int rowCount, int fixedCols, int fixedRows, QObject *parent)
    : QAbstractTableModel(parent), m_colCount(colCount), m_rowCount(rowCount),
      m_fixedCols(fixedCols), m_fixedRows(fixedRows)
{
}

QString StringGrid::Cells(int col, int row) const
{
    if (col < 0 || row < 0 || std::size_t(row) >= m_rows.size())
        return QString();
    const auto &cells = m_rows[std::size_t(row)];
    if (std::size_t(col) >= cells.size())
        return QString();
    const Cell &cell = cells[std::size_t(col)];
    if (cell.length == LongText) {
        auto it = m_long.find(key(col, row));
        return it == m_long.end() ? QString() : it->second;
    }
    return QString::fromLatin1(cell.text, cell.length);
}

StringGrid::Cell *StringGrid::cellForWrite(int col, int row, bool empty)
{
    if (col < 0 || row < 0)
        return nullptr;
    const bool inRows = std::size_t(row) < m_rows.size();
    const bool inCols = inRows && std::size_t(col) < m_rows[std::size_t(row)].size();
    if (empty && !inCols)
        return nullptr; // nothing stored there: it reads empty already

    if (!inRows)
        m_rows.resize(std::size_t(row) + 1);
    auto &cells = m_rows[std::size_t(row)];
    if (!inCols) {
        if (std::size_t(col) >= cells.capacity())
            cells.reserve(std::max<std::size_t>(std::size_t(col) + 1, cells.capacity() * 2));
        cells.resize(std::size_t(col) + 1);
    }
    Cell *cell = &cells[std::size_t(col)];
    if (cell->length == LongText)
        m_long.erase(key(col, row));
    return cell;
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    Cell *cell = cellForWrite(col, row, text.isEmpty());
    if (!cell)
        return;
    bool latin = text.size() <= qsizetype(sizeof cell->text);
    for (QChar ch : text) {
        if (!latin || ch.unicode() > 0xFF) {
            latin = false;
            break;
        }
    }
    if (latin) {
        cell->length = static_cast<unsigned char>(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            cell->text[i] = static_cast<char>(text.at(i).unicode());
    } else {
        cell->length = LongText;
        m_long[key(col, row)] = text;
    }
    announce(col, row);
}

void StringGrid::setCell(int col, int row, QLatin1String text)
{
    if (text.size() > qsizetype(sizeof(Cell::text))) {
        setCell(col, row, QString(text));
        return;
    }
    Cell *cell = cellForWrite(col, row, text.isEmpty());
    if (!cell)
        return;
    cell->length = static_cast<unsigned char>(text.size());
    std::memcpy(cell->text, text.data(), std::size_t(text.size()));
    announce(col, row);
}

void StringGrid::reserveRow(int row, int count)
{
    if (row < 0 || count <= 0)
        return;
    if (std::size_t(row) >= m_rows.size())
        m_rows.resize(std::size_t(row) + 1);
    m_rows[std::size_t(row)].reserve(std::size_t(count));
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
