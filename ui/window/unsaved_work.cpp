#include "ui/window/unsaved_work.h"

#include "editing/edge_editor.h"
#include "editing/files/edge_file.h"
#include "editing/files/recovery_copy.h"
#include "editing/files/recovery_file.h"
#include "ui/window/operation_runner.h"
#include "ui/window/recovery_session.h"
#include "views/failures.h"
#include "views/graph_state.h"
#include "views/ticker.h"

#include <QFileInfo>

UnsavedWork::UnsavedWork(GraphState &state, OperationRunner &runner, Window window, QObject *parent)
    : QObject(parent), m_state(state), m_window(std::move(window))
{
    // The end of the desktop's session asks as "Выход" does when nothing is
    // under way, at once or not at all; during an operation or a dialog the
    // graph is kept for the next start instead, and nothing is put off to
    // ask later.
    m_session = new RecoverySession({[this] { return edgesToKeep(); },
                                     [this, &runner] {
                                         bool discard = false;
                                         runner.runIfIdle([&] {
                                             discard = mayDiscard();
                                             m_window.changed();
                                         });
                                         return discard;
                                     },
                                     [&runner] { return runner.isBusy(); }},
                                    this);
    remember();
}

void UnsavedWork::remember()
{
    m_saved = m_state.lb.itemList();
    if (m_copy)
        m_copy->remember();
}

bool UnsavedWork::isChanged() const
{
    return !editor::sameGraph(m_state.lb.itemList(), m_saved);
}

bool UnsavedWork::mayDiscard()
{
    if (!isChanged())
        return true;
    switch (m_window.askSaveChanges()) {
    case SaveChanges::Discard:
        // Given up: the copy goes too, and comes back with the next change.
        if (m_copy)
            m_copy->giveUp();
        return true;
    case SaveChanges::Cancel:
        return false;
    case SaveChanges::Save:
        break;
    }
    // Saved through the save dialog; cancelling it, or a save that fails,
    // keeps the graph and the window.
    return m_window.saveAs();
}

std::optional<QStringList> UnsavedWork::edgesToKeep() const
{
    if (!isChanged())
        return std::nullopt;
    return m_state.lb.items();
}

bool UnsavedWork::offerRecovered()
{
    // Started first, so that a graph taken from the file is kept again.
    if (!m_copy && m_window.makeTicker)
        m_copy = new RecoveryCopy(m_state.lb, m_saved, m_window.makeTicker(), this);
    return offerKept();
}

bool UnsavedWork::offerKept()
{
    for (;;) {
        const QString kept = recovery::pending();
        if (kept.isEmpty())
            return false;
        // Read before the question, so that a file that cannot be read is
        // said once and put aside, and never offered again.
        std::vector<edgefile::VertexPair> pairs;
        try {
            pairs = recovery::read(kept);
        } catch (const InOutError &failure) {
            // Taken meanwhile by another start: nothing to say.
            if (!QFileInfo::exists(kept) && !QFileInfo(kept).isSymLink())
                continue;
            const QString aside = recovery::putAside(kept);
            if (m_window.report)
                m_window.report(recovery::unreadableText(aside), failure.message() + QStringLiteral(". ")
                                                                      + failure.detail());
            continue;
        }
        // A file of separators alone holds no graph to offer.
        if (pairs.empty()) {
            recovery::discard(kept);
            continue;
        }
        if (m_window.askYesNo(recovery::offerQuestion())) {
            recovery::discard(kept);
            // Unsaved work still: nothing is remembered as saved.
            m_state.replaceEdges(edgefile::itemsOf(pairs));
            m_window.restart();
            return true;
        }
        recovery::discard(kept);
        return false;
    }
}

bool UnsavedWork::settledBySession() const
{
    return m_session->settled();
}

void UnsavedWork::install(QGuiApplication &app)
{
    m_session->install(app);
}
