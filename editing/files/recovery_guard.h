// Keeps an unsaved graph when the desktop ends the program with SIGTERM or
// SIGHUP: the graph goes to the recovery file (recovery::keepLast), and then
// the program ends as the signal would have ended it.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QSocketNotifier;

class RecoveryGuard : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryGuard(QObject *parent = nullptr);
    // Gives the signals back the actions they had before install.
    ~RecoveryGuard() override;
    RecoveryGuard(const RecoveryGuard &) = delete;
    RecoveryGuard &operator=(const RecoveryGuard &) = delete;

    // Asked in the event loop once a signal has come: the edge items when the
    // graph differs from the one last saved, loaded or started with, else
    // nothing. Unset, nothing is kept.
    std::function<std::optional<QStringList>()> unsavedEdges;

    // Catches SIGTERM and SIGHUP from now on; one guard in a process. A signal
    // that the program was started ignoring (SIGHUP under nohup) stays
    // ignored. The handler only writes the signal's number into a pipe; the
    // rest happens in the event loop, also in the loop of a modal dialog:
    // unsavedEdges is asked, what it gives is kept (and when it gives
    // nothing, a recovery file the process kept goes), a line on standard error
    // says where (or why not), and the process ends by the same signal, its
    // default action restored, so that its parent sees it ended by SIGTERM
    // (status 143 in a shell) or SIGHUP (129). False when the pipe or a
    // handler could not be set up; nothing is caught then.
    bool install();

private:
    void signalArrived();
    void keepUnsavedGraph();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
};
