#include "ui/window/recovery_session.h"

#include "editing/files/recovery_file.h"
#include "views/failures.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>

namespace {

class QtManager : public RecoverySession::Manager
{
public:
    explicit QtManager(QSessionManager &manager) : m_manager(manager) {}
    bool allowsInteraction() override { return m_manager.allowsInteraction(); }
    void release() override { m_manager.release(); }
    void cancel() override { m_manager.cancel(); }

private:
    QSessionManager &m_manager;
};

} // namespace

RecoverySession::RecoverySession(Window window, QObject *parent) : QObject(parent), m_window(std::move(window))
{
    setObjectName(QStringLiteral("recoverySession"));
}

void RecoverySession::install(QGuiApplication &app)
{
    connect(&app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        QtManager asked(manager);
        commitData(asked);
    }, Qt::DirectConnection);
}

void RecoverySession::commitData(Manager &manager)
{
    m_settledEdges.reset();
    const std::optional<QStringList> edges = m_window.unsavedEdges();
    if (!edges)
        return;
    // While an operation or a dialog is under way a question would come
    // halfway through it, and one put off until it ends would come after the
    // session has gone on without it. Waiting for leave to ask lets events
    // run, so whether something is under way is asked again afterwards.
    const bool interacts = !busy() && manager.allowsInteraction();
    if (interacts && !busy()) {
        const bool leave = m_window.mayDiscardGraph();
        manager.release();
        if (!leave) {
            manager.cancel();
            return;
        }
        // Saved, or given up by the user's «Нет».
        m_settledEdges = m_window.unsavedEdges();
        return;
    }
    // The graph as it is now: something may have run while waiting.
    const std::optional<QStringList> kept = interacts ? m_window.unsavedEdges() : edges;
    if (interacts)
        manager.release();
    if (!kept)
        return;
    try {
        recovery::keep(*kept);
        m_settledEdges = kept;
    } catch (const OperationFailure &failure) {
        // Nobody may be asked now; the window's closing will ask if it can.
        std::fputs(QStringLiteral("%1: несохранённый граф не записан: %2. %3\n")
                       .arg(QCoreApplication::applicationName(), failure.message(), failure.detail())
                       .toLocal8Bit()
                       .constData(),
                   stderr);
    }
}

bool RecoverySession::busy() const
{
    return m_window.busy && m_window.busy();
}

bool RecoverySession::settled() const
{
    if (!m_settledEdges)
        return false;
    const std::optional<QStringList> edges = m_window.unsavedEdges();
    return edges && *edges == *m_settledEdges;
}

std::optional<QStringList> RecoverySession::edgesToKeep() const
{
    if (settled())
        return std::nullopt;
    return m_window.unsavedEdges();
}
