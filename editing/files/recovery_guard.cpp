// The signal handler does the one thing that is safe in it: a write of one
// byte into a pipe that never blocks. A socket notifier in the event loop
// reads the byte and does the rest, where Qt and the file code may be used.
#include "editing/files/recovery_guard.h"

#include "editing/files/recovery_file.h"
#include "views/failures.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int GuardedSignals[] = {SIGTERM, SIGHUP};
constexpr int SignalCount = int(sizeof GuardedSignals / sizeof GuardedSignals[0]);

// The pipe's write end while a guard is installed, else -1. Lock-free, so the
// handler may read it.
std::atomic<int> writeEnd {-1};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction savedActions[SignalCount];
bool caught[SignalCount];

extern "C" void onGuardedSignal(int signal)
{
    const int savedErrno = errno;
    const int fd = writeEnd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal);
        if (::write(fd, &byte, 1) != 1) {
            // The pipe is full: a signal is already waiting to be handled.
        }
    }
    errno = savedErrno;
}

// Ends the process by signal, as its default action would have at first.
[[noreturn]] void endBy(int signal)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace

RecoveryGuard::RecoveryGuard(QObject *parent) : QObject(parent) {}

RecoveryGuard::~RecoveryGuard()
{
    if (m_installed) {
        for (int i = 0; i < SignalCount; ++i) {
            if (caught[i])
                ::sigaction(GuardedSignals[i], &savedActions[i], nullptr);
            caught[i] = false;
        }
        writeEnd.store(-1);
    }
    if (m_readEnd >= 0)
        ::close(m_readEnd);
    if (m_writeEnd >= 0)
        ::close(m_writeEnd);
}

bool RecoveryGuard::install()
{
    if (m_installed || writeEnd.load() >= 0)
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RecoveryGuard::signalArrived);
    writeEnd.store(m_writeEnd);
    m_installed = true;

    struct sigaction action {};
    action.sa_handler = onGuardedSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < SignalCount; ++i) {
        struct sigaction before {};
        if (::sigaction(GuardedSignals[i], nullptr, &before) != 0)
            return false;
        if (before.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(GuardedSignals[i], &action, &savedActions[i]) != 0)
            return false;
        caught[i] = true;
    }
    return true;
}

void RecoveryGuard::signalArrived()
{
    // The first signal decides; any that came after it end the process the same way.
    int signal = 0;
    unsigned char byte = 0;
    while (::read(m_readEnd, &byte, 1) == 1) {
        if (signal == 0)
            signal = byte;
    }
    if (signal == 0)
        return;
    m_notifier->setEnabled(false);
    keepUnsavedGraph();
    endBy(signal);
}

void RecoveryGuard::keepUnsavedGraph()
{
    const std::optional<QStringList> edges = unsavedEdges ? unsavedEdges() : std::nullopt;
    QString said;
    try {
        // The last write of the process: the copy kept while it ran, if any,
        // is replaced by the graph as it is now, or goes when there is none.
        const QString path = recovery::keepLast(edges ? *edges : QStringList());
        if (edges && !path.isEmpty())
            said = QStringLiteral("несохранённый граф записан в %1").arg(path);
    } catch (const OperationFailure &failure) {
        said = QStringLiteral("несохранённый граф не записан: %1. %2").arg(failure.message(), failure.detail());
    }
    if (!said.isEmpty()) {
        std::fputs((QCoreApplication::applicationName() + QStringLiteral(": ") + said + QLatin1Char('\n'))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        std::fflush(stderr);
    }
}
