// The clicks of the step button since the last commit, load or drop, each
// kept as what it changed and the counters before it, so that the window can
// take clicks back exactly, also across the end of a cycle, and make them
// again. Memory follows what the clicks changed, not the size of the tables.
#pragma once

#include "views/graph_state.h"
#include "views/undo_log.h"

#include <vector>

class History
{
public:
    explicit History(GraphState &state);

    // Forgets every click: the state as it stands is the start.
    void clear();

    // Around one click: what the lists, tables and counters change from
    // beginClick to endClick belongs to that click.
    void beginClick();
    void endClick();
    // The click failed part way: what it changed stays, and belongs to the
    // next click, which tries the same step again, or is taken back with the
    // click before.
    void abandonClick();
    bool isRecording() const { return m_log.isRecording(); }

    // The clicks kept, a failed one not counted.
    int count() const { return int(m_clicks.size()) - (m_pending ? 1 : 0); }
    bool canTakeBack() const { return !m_clicks.empty() || m_pending; }
    // Takes back the last n clicks (and what a failed click left): the
    // state is as it was before them. n is at most count().
    void takeBack(int n = 1);

private:
    struct Click
    {
        std::size_t mark; // the log's size before the click
        int stepStage;
        int stepLine;
        int stepCol;
        int countE;
    };

    GraphState &m_state;
    UndoLog m_log;
    std::vector<Click> m_clicks;
    bool m_pending = false; // a failed click's record is open
};
