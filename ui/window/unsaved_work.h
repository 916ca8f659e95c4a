// The graph the user has not saved: whether the edit list differs from the
// graph last saved, loaded or started with; the question «Сохранить изменения
// в графе?» before it goes (a load, «Выход», the close button, the end of the
// desktop's session); what a signal to end keeps of it; at start, the graph
// kept when the program was last ended with unsaved work; and from then on
// the copy of the unsaved graph kept in the recovery file.
#pragma once

#include "ui/dialogs/modal_world.h"

#include <QObject>
#include <QStringList>

#include "views/item_list.h"

#include <functional>
#include <memory>
#include <optional>

class GraphState;
class OperationRunner;
class QGuiApplication;
class RecoveryCopy;
class RecoverySession;
class Ticker;

class UnsavedWork : public QObject
{
    Q_OBJECT
public:
    // What it needs of the window; the questions run through its modal calls.
    struct Window
    {
        std::function<SaveChanges()> askSaveChanges;
        // The save dialog and the save; true when the graph was saved.
        std::function<bool()> saveAs;
        std::function<bool(const QString &question)> askYesNo;
        // The recovered graph, in the edit list now, as a fresh cycle.
        std::function<void()> restart;
        // The controls shown anew after the session's question.
        std::function<void()> changed;
        // The error report: a failure's message and detail.
        std::function<void(const QString &message, const QString &detail)> report;
        // The pace of the recovery file's writes; none: no copy is kept.
        std::function<std::unique_ptr<Ticker>()> makeTicker;
    };
    UnsavedWork(GraphState &state, OperationRunner &runner, Window window, QObject *parent);

    // The edit list as it is now counts as saved.
    void remember();
    bool isChanged() const;
    // Asks before unsaved work goes; false when the user chose to stay.
    bool mayDiscard();
    // What is kept on SIGTERM or SIGHUP: the unsaved edge items, if any.
    std::optional<QStringList> edgesToKeep() const;
    // At start: tidies the recovery folder, reports and puts aside a kept
    // file that cannot be read, offers the graph kept last time (true when it
    // was taken), and from then on keeps a copy of the unsaved graph in the
    // recovery file, a moment after each change (see RecoveryCopy).
    bool offerRecovered();
    // The copy kept since the start; null before it.
    RecoveryCopy *copy() const { return m_copy; }
    // The end of the session has settled the graph's fate: closing asks nothing.
    bool settledBySession() const;
    // Answers the end of the desktop's session from now on.
    void install(QGuiApplication &app);
    RecoverySession &session() const { return *m_session; }

private:
    GraphState &m_state;
    Window m_window;
    // Offers the graph kept last time; true when it was taken.
    bool offerKept();

    RecoverySession *m_session;
    RecoveryCopy *m_copy = nullptr;
    // The edit list as last saved, loaded or started with.
    ItemList m_saved;
};
