#include "views/list_box.h"

#include "views/failures.h"

ListBox::ListBox(QObject *parent) : QAbstractListModel(parent), m_selection(this) {}

QString ListBox::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw ListIndexError(index);
    return m_items.at(index);
}

void ListBox::Add(const QString &item)
{
    beginInsertRows({}, Count(), Count());
    m_items.append(item);
    endInsertRows();
}

void ListBox::Clear()
{
    setItems({});
}

void ListBox::setItems(const QStringList &items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

int ListBox::ItemIndex() const
{
    const QModelIndexList rows = m_selection.selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setItemIndex(int index)
{
    if (index < 0 || index >= Count()) {
        m_selection.clear();
        return;
    }
    m_selection.setCurrentIndex(this->index(index), QItemSelectionModel::ClearAndSelect);
}

void ListBox::DeleteSelected()
{
    const int selected = ItemIndex();
    if (selected < 0)
        return;
    beginRemoveRows({}, selected, selected);
    m_items.removeAt(selected);
    endRemoveRows();
    m_selection.clearSelection();
}

int ListBox::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant ListBox::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count() || role != Qt::DisplayRole)
        return {};
    return m_items.at(index.row());
}
