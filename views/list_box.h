// The items of a list box: texts in the order they were added, indexed from 0,
// held compact (see ItemList), with at most one selected item. It is the model its list view shows, and it
// owns the selection so that the editor can work without a view.
#pragma once

#include "views/change_log.h"
#include "views/item_list.h"
#include "views/marks.h"
#include "views/step_report.h"

#include <QAbstractListModel>
#include <QHash>
#include <QItemSelectionModel>
#include <QStringList>

class ListBox : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ListBox(QObject *parent = nullptr);

    int Count() const { return int(m_items.size()); }
    // Fails with "List index out of bounds (%d)" outside 0..Count()-1.
    QString Items(int index) const;
    // The items, shared and compact; items() makes their texts.
    const ItemList &itemList() const { return m_items; }
    QStringList items() const { return m_items.toStringList(); }

    void Add(const QString &item);
    void Clear();
    void setItems(const ItemList &items);
    // Replaces all items by those of the source, in their order.
    void Assign(const ListBox &source) { setItems(source.m_items); }

    // The selected item, -1 when none.
    int ItemIndex() const;
    void setItemIndex(int index);
    // Removes the selected item, if any; afterwards nothing is selected.
    void DeleteSelected();

    QItemSelectionModel *selectionModel() { return &m_selection; }

    // Removes the last item (for the undo log).
    void removeLast();
    // The log told of every change while it records, under this list's name.
    void setChangeLog(ChangeLog *log, View view);

    // Marks of items (the markrole roles); they do not follow the items when
    // items come and go, and clearing them costs only the marked items.
    void setMark(int index, MarkKind kind);
    MarkKind mark(int index) const { return m_marks.value(index, MarkKind::None); }
    void clearMarks();
    // The item the next click will read; -1 for none.
    void setNextRead(int index);
    int nextRead() const { return m_nextRead; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void announceMark(int index);

    ItemList m_items;
    QItemSelectionModel m_selection;
    ChangeLog *m_log = nullptr;
    View m_view = View::lb;
    QHash<int, MarkKind> m_marks;
    int m_nextRead = -1;
};
