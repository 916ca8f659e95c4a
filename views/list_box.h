// The items of a list box: texts in the order they were added, indexed from 0,
// with at most one selected item. It is the model its list view shows, and it
// owns the selection so that the editor can work without a view.
#pragma once

#include <QAbstractListModel>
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
    const QStringList &items() const { return m_items; }

    void Add(const QString &item);
    void Clear();
    void setItems(const QStringList &items);
    // Replaces all items by those of the source, in their order.
    void Assign(const ListBox &source) { setItems(source.m_items); }

    // The selected item, -1 when none.
    int ItemIndex() const;
    void setItemIndex(int index);
    // Removes the selected item, if any; afterwards nothing is selected.
    void DeleteSelected();

    QItemSelectionModel *selectionModel() { return &m_selection; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_items;
    QItemSelectionModel m_selection;
};
