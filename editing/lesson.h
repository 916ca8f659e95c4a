// The lesson: the graph as the window shows it, the clicks of "Шаг >>" made
// since the last commit, going back and jumping through them, and the
// self-check session. Every operation changes the lesson and tells what it
// did through one signal; it never asks a window anything. The window, the
// close-up and the tests drive it and show what it holds.
#pragma once

#include "views/graph_state.h"
#include "views/history.h"
#include "views/self_check_session.h"
#include "views/step_report.h"

#include <QList>
#include <QObject>
#include <QString>

class Lesson : public QObject
{
    Q_OBJECT
public:
    // What a change touched, for the views that follow the lesson.
    enum Change {
        ClickShown = 0x1,  // another click is shown: marks, words, stage, place in the cycle
        ClickFailed = 0x2, // a click failed part way: no marks of the click before
        Answer = 0x4,      // the learner's answer or the self-check mode
        Mode = 0x8,        // editing or viewing
    };
    // How the click on show came to be shown.
    enum class Shown { None, Step, Back, Jump };

    explicit Lesson(QObject *parent = nullptr);

    GraphState &state() { return m_state; }
    const GraphState &state() const { return m_state; }
    History &history() { return m_history; }
    SelfCheckSession &selfCheck() { return m_check; }
    const SelfCheckSession &selfCheck() const { return m_check; }

    // Editing mode: the edit list is being made; viewing mode: it is committed.
    bool isEditing() const { return m_editing; }

    // The commit: the views filled from the edit list, a new history. The
    // caller has checked that the list holds an edge.
    void commit();
    // The re-edit: the tables cleared, a new history, the self-check off.
    void reedit();
    // A fresh cycle of the graph the edit list holds (a load, a recovered
    // graph), as one change of the lesson: from either mode to viewing, the
    // self-check off, the views built anew.
    void restart();

    // One click of "Шаг >>", kept in the history, judged by the self-check.
    // At the end of a cycle the click also restarts it: the tables cleared and
    // the rebuilt list committed, as one change. A click that fails throws,
    // and what it changed stays for the retry.
    StepReport step();
    bool canStepBack() const { return !m_editing && m_history.canTakeBack(); }
    // Back one click: the lesson after the click before, made once more.
    void stepBack();

    // The clicks made in the cycle under way, and the clicks it takes.
    int position() const;
    int cycleLength() const;
    // The place the counter names, "Шаг k из N": the click on show. After the
    // last click of a cycle, which restarts it, that is N of the cycle it
    // ended; before any click, 0.
    int shownPosition() const;
    int shownLength() const;
    // The places after the clicks that end a stage (the last of them ends
    // the cycle), in the cycle under way.
    QList<int> stageEnds() const;
    // The nearest stage end after the place on show; -1 for none (also after
    // the last click of a cycle).
    int nextStageEnd() const;
    // Back to the nearest stage end before the place on show, or to the
    // cycle's start; from the last click of a cycle, into the cycle it ended.
    void toPreviousStageEnd();

    // Goes to the place after click `position` of the cycle (0 is its start,
    // cycleLength() the last click, which restarts the cycle). After that
    // last click the places are those of the cycle it ended.
    // Going back happens at once; going forward is a jump made in slices by
    // continueJump, so that nothing else has to wait long.
    void jumpTo(int position);
    bool isJumping() const { return m_jumpTarget >= 0; }
    int jumpTarget() const { return m_jumpTarget; }
    // Makes up to maxClicks clicks of the jump; true once it has arrived and
    // shows its last click.
    bool continueJump(int maxClicks);
    // Ends the jump where it stands, showing the last click it made.
    void stopJump();

    // The self-check.
    void setSelfCheck(bool on);
    void toggleAnswer(int vertex);

    // The click on show (a default report for none) and how it came.
    const StepReport &shownClick() const { return m_shown; }
    Shown shownBy() const { return m_shownBy; }

    // The words under the views: the verdict, what the click on show did and
    // what comes next (or the self-check's question), at the screen's length
    // and in full. Empty in editing mode.
    struct Words
    {
        QString verdict;
        QString last;
        QString lastFull;
        QString next;
        QString nextFull;
        // Both lines in full, the verdict first: for the tooltip, the close-up
        // and the screen reader.
        QString full() const;
    };
    Words words() const;

signals:
    void changed(int changes);

private:
    StepReport makeClick();
    void show(const StepReport &report, Shown by, bool judged);
    void newHistory();
    void showHistoryAt(int index);

    GraphState m_state;
    History m_history{m_state};
    SelfCheckSession m_check;
    bool m_editing = true;
    StepReport m_shown;
    Shown m_shownBy = Shown::None;
    int m_jumpTarget = -1;
    bool m_jumpMadeClick = false;
    int m_endedCycleLength = 0; // the clicks of the cycle the click on show ended
    // The clicks a cycle of the edit list takes; -1 until counted again
    // after the list changed.
    mutable int m_cycleLength = -1;
};
