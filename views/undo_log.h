// What the clicks of the step button change in the graph's lists and tables,
// kept so that the changes can be taken back, newest first: the old text of
// an overwritten cell, runs of cells that held nothing, the rows a clearing
// took away, old column counts, items appended and lists replaced. It keeps
// only what changed: a clearing hands over the rows it empties instead of
// copying them, and a replaced list shares its items with the list it was.
#pragma once

#include "views/cell_store.h"
#include "views/change_log.h"
#include "views/step_report.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

class ListBox;
class StringGrid;

class UndoLog final : public ChangeLog
{
public:
    UndoLog(ListBox &lb, ListBox &lbE, StringGrid &gridmi, StringGrid &gridms, StringGrid &gridls);
    ~UndoLog();
    UndoLog(const UndoLog &) = delete;
    UndoLog &operator=(const UndoLog &) = delete;

    // While recording, the lists and tables tell the log what they change.
    void setRecording(bool on) { m_recording = on; }
    bool isRecording() const override { return m_recording; }

    // Told by the tables and lists.
    void cellWritten(View grid, int col, int row, const QString &old) override;
    void cellsTaken(View grid, CellStore::Taken &&taken) override;
    void colCountChanged(View grid, int oldCount) override;
    void itemAppended(View list) override;
    void itemsReplaced(View list, const ItemList &old) override;

    // The number of changes kept: a mark to come back to. Changes after a
    // mark never merge with those before it.
    std::size_t mark();
    std::size_t size() const { return m_entries.size(); }
    // Takes back the changes made after the mark, newest first, and forgets them.
    void undoTo(std::size_t mark);
    // Forgets every change without taking it back.
    void clear();

private:
    enum class Kind : unsigned char { EmptyCells, OldText, Taken, ColCount, Appended, Replaced };
    struct Entry
    {
        Kind kind;
        View view;
        bool down;  // EmptyCells: the run goes down a column, else along a row
        int col;    // EmptyCells and OldText: the first cell; ColCount: the old count
        int row;
        int count;  // EmptyCells: cells in the run
    };

    StringGrid &grid(View view);
    ListBox &list(View view);
    void undo(const Entry &entry);

    ListBox &m_lb;
    ListBox &m_lbE;
    StringGrid &m_gridmi;
    StringGrid &m_gridms;
    StringGrid &m_gridls;
    bool m_recording = false;
    std::vector<Entry> m_entries;
    std::size_t m_sealed = 0; // entries before this one are closed to merging
    // What the entries need beyond their position, in the order of the
    // entries that need it, so that undoing takes them from the back.
    std::vector<QString> m_texts;
    std::vector<ItemList> m_lists;
    std::vector<CellStore::Taken> m_taken;
};
