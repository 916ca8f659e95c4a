/*
 * Presents the items as a Qt list model and keeps the selection and the marks beside them. Adding,
 * replacing and deleting first tell the change log, if it is recording, then change the items
 * between the model's begin and end calls, so that attached views follow. Marks are kept by row
 * number and announced through dataChanged without touching the items.
 */
#include "views/list_box.h"

#include "views/failures.h"
#include "views/mark_words.h"

#include <utility>

ListBox::ListBox(QObject *parent) : QAbstractListModel(parent), m_selection(this) {}

QString ListBox::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw ListIndexError(index, QStringLiteral("Элемента с номером %1 в списке нет: %2.")
                                        .arg(QString::number(index),
                                             Count() == 0 ? QStringLiteral("список пуст")
                                                          : QStringLiteral("номера идут от 0 до %1").arg(Count() - 1)));
    return m_items.at(index);
}

void ListBox::Add(const QString &item)
{
    if (m_log && m_log->isRecording())
        m_log->itemAppended(m_view);
    // The new row's number is the count before the append: with 8 items, row 8.
    beginInsertRows({}, Count(), Count());
    m_items.append(item);
    endInsertRows();
}

void ListBox::Clear()
{
    setItems({});
}

void ListBox::setItems(const ItemList &items)
{
    // Has to come before the assignment, because the log is handed the old items.
    if (m_log && m_log->isRecording())
        m_log->itemsReplaced(m_view, m_items);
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
    // Any index outside the list, such as -1, deselects; clear() also drops the current index.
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
    // The removed item may stand anywhere in the list, so the log gets the whole list as it was,
    // not just a note of one item.
    if (m_log && m_log->isRecording())
        m_log->itemsReplaced(m_view, m_items);
    beginRemoveRows({}, selected, selected);
    m_items.removeAt(selected);
    endRemoveRows();
    m_selection.clearSelection();
}

void ListBox::removeLast()
{
    // Unlike the other changes, this one is not reported to the log, as it serves the undo itself.
    if (m_items.isEmpty())
        return;
    beginRemoveRows({}, Count() - 1, Count() - 1);
    m_items.removeLast();
    endRemoveRows();
}

void ListBox::setChangeLog(ChangeLog *log, View view)
{
    m_log = log;
    m_view = view;
}

int ListBox::rowCount(const QModelIndex &parent) const
{
    // Items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : Count();
}

QVariant ListBox::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_items.at(index.row());
    case Qt::AccessibleDescriptionRole:
        return markwords::describe(mark(index.row()), index.row() == m_nextRead);
    case markrole::Kind:
        return int(mark(index.row()));
    case markrole::NextRead:
        return index.row() == m_nextRead;
    default:
        return {};
    }
}

void ListBox::setMark(int index, MarkKind kind)
{
    // None is stored as absence, which keeps m_marks down to the marked items and lets clearMarks
    // visit just those.
    if (kind == MarkKind::None)
        m_marks.remove(index);
    else
        m_marks.insert(index, kind);
    announceMark(index);
}

void ListBox::clearMarks()
{
    // The marks are emptied before the announcements, so a view that reads a mark in response
    // already finds None.
    const QHash<int, MarkKind> old = std::exchange(m_marks, {});
    for (auto it = old.cbegin(); it != old.cend(); ++it)
        announceMark(it.key());
}

void ListBox::setNextRead(int index)
{
    // Both rows are announced, the old one to lose its outline and the new one to gain it.
    const int old = std::exchange(m_nextRead, index);
    announceMark(old);
    announceMark(index);
}

void ListBox::announceMark(int index)
{
    // Covers -1 for no next read, and marks left on rows that have since been removed.
    if (index < 0 || index >= Count())
        return;
    const QModelIndex at = this->index(index);
    emit dataChanged(at, at, {markrole::Kind, markrole::NextRead});
}
