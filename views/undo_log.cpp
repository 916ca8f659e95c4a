/*
 * Records changes to two lists and three tables as small entries and takes them back from the
 * newest. The constructor registers the log with each of them, and while it records they report
 * their old state. Positions go into m_entries; texts, lists and taken cells go onto side stacks.
 * An undone entry pops its payload from the back of the matching stack, so entries must be undone
 * strictly in reverse order.
 */
#include "views/undo_log.h"

#include "views/list_box.h"
#include "views/string_grid.h"

#include <algorithm>
#include <utility>

UndoLog::UndoLog(ListBox &lb, ListBox &lbE, StringGrid &gridmi, StringGrid &gridms, StringGrid &gridls)
    : m_lb(lb), m_lbE(lbE), m_gridmi(gridmi), m_gridms(gridms), m_gridls(gridls)
{
    m_lb.setChangeLog(this, View::lb);
    m_lbE.setChangeLog(this, View::lbE);
    m_gridmi.setChangeLog(this, View::gridmi);
    m_gridms.setChangeLog(this, View::gridms);
    m_gridls.setChangeLog(this, View::gridls);
}

UndoLog::~UndoLog()
{
    // The tables keep a plain pointer to the log, so it is withdrawn here. The log holds
    // references in turn, so tables and lists must outlive it.
    m_lb.setChangeLog(nullptr, View::lb);
    m_lbE.setChangeLog(nullptr, View::lbE);
    m_gridmi.setChangeLog(nullptr, View::gridmi);
    m_gridms.setChangeLog(nullptr, View::gridms);
    m_gridls.setChangeLog(nullptr, View::gridls);
}

StringGrid &UndoLog::grid(View view)
{
    switch (view) {
    case View::gridms: return m_gridms;
    case View::gridls: return m_gridls;
    default: return m_gridmi;
    }
}

ListBox &UndoLog::list(View view)
{
    return view == View::lbE ? m_lbE : m_lb;
}

void UndoLog::cellWritten(View view, int col, int row, const QString &old)
{
    if (!old.isEmpty()) {
        m_entries.push_back({Kind::OldText, view, false, col, row, 1});
        m_texts.push_back(old);
        return;
    }
    // A cell that held nothing extends the run before it where it comes next
    // in the same column (stage 0 fills a column) or row (stage 2 a row).
    if (m_entries.size() > m_sealed) {
        // The size test above also guarantees that an entry exists. Writing rows 1, 2 and 3 of
        // column 2 gives one entry with count 3. A run of one cell can still grow either way; the
        // second cell fixes its direction.
        Entry &last = m_entries.back();
        if (last.kind == Kind::EmptyCells && last.view == view) {
            const bool below = col == last.col && row == last.row + last.count;
            const bool right = row == last.row && col == last.col + last.count;
            if ((below && (last.down || last.count == 1)) || (right && (!last.down || last.count == 1))) {
                last.down = below;
                ++last.count;
                return;
            }
        }
    }
    m_entries.push_back({Kind::EmptyCells, view, true, col, row, 1});
}

void UndoLog::cellsTaken(View view, CellStore::Taken &&taken)
{
    m_entries.push_back({Kind::Taken, view, false, 0, 0, 0});
    m_taken.push_back(std::move(taken));
}

void UndoLog::colCountChanged(View view, int oldCount)
{
    m_entries.push_back({Kind::ColCount, view, false, oldCount, 0, 0});
}

void UndoLog::itemAppended(View view)
{
    m_entries.push_back({Kind::Appended, view, false, 0, 0, 0});
}

void UndoLog::itemsReplaced(View view, const ItemList &old)
{
    m_entries.push_back({Kind::Replaced, view, false, 0, 0, 0});
    m_lists.push_back(old);
}

void UndoLog::undo(const Entry &e)
{
    switch (e.kind) {
    case Kind::EmptyCells: {
        StringGrid &g = grid(e.view);
        for (int i = e.count - 1; i >= 0; --i)
            g.setCell(e.down ? e.col : e.col + i, e.down ? e.row + i : e.row, QString());
        break;
    }
    case Kind::OldText:
        grid(e.view).setCell(e.col, e.row, m_texts.back());
        m_texts.pop_back();
        break;
    case Kind::Taken:
        grid(e.view).restore(std::move(m_taken.back()));
        m_taken.pop_back();
        break;
    case Kind::ColCount:
        grid(e.view).setColCount(e.col);
        break;
    case Kind::Appended:
        list(e.view).removeLast();
        break;
    case Kind::Replaced:
        list(e.view).setItems(m_lists.back());
        m_lists.pop_back();
        break;
    }
}

std::size_t UndoLog::mark()
{
    m_sealed = m_entries.size();
    return m_sealed;
}

void UndoLog::undoTo(std::size_t mark)
{
    // Undoing goes through the same setters that report changes. With recording left on, the loop
    // would add entries while it removes them.
    const bool recording = std::exchange(m_recording, false);
    while (m_entries.size() > mark) {
        undo(m_entries.back());
        m_entries.pop_back();
    }
    // Undoing past the seal brings it down to the new end, so that later changes can merge again.
    m_sealed = std::min(m_sealed, m_entries.size());
    m_recording = recording;
}

void UndoLog::clear()
{
    // The seal restarts with the entries; the recording switch stays as it is.
    m_sealed = 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_texts.clear();
    m_lists.clear();
    m_taken.clear();
}
