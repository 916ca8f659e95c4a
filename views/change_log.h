// What the lists and tables tell about their changes: the interface a store
// sees of whoever keeps its changes (the undo log), so that the store knows
// nothing of the log's class. Each call comes before the change it names and
// carries what the change is about to overwrite.
#pragma once

#include "views/cell_store.h"
#include "views/item_list.h"
#include "views/step_report.h"

#include <QString>
#include <QStringList>

class ChangeLog
{
public:
    // The stores tell of their changes only while this is true.
    virtual bool isRecording() const = 0;

    // Told by the tables: a cell about to get another text (old is its text
    // before), the cells a clearing took, the column count before a change.
    virtual void cellWritten(View grid, int col, int row, const QString &old) = 0;
    virtual void cellsTaken(View grid, CellStore::Taken &&taken) = 0;
    virtual void colCountChanged(View grid, int oldCount) = 0;
    // Told by the lists: an item about to be appended, the items before they
    // are replaced or one of them deleted.
    virtual void itemAppended(View list) = 0;
    virtual void itemsReplaced(View list, const ItemList &old) = 0;

protected:
    ChangeLog() = default;
    ChangeLog(const ChangeLog &) = default;
    ChangeLog &operator=(const ChangeLog &) = default;
    // Not deleted through this interface: a store holds it without owning it.
    ~ChangeLog() = default;
};
