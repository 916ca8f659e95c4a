/*
 * Busy means a nonzero depth or a held slice: run then queues, runIfIdle declines. Operations,
 * slices and stop functions all go through guarded, which keeps the depth and reports failures.
 * The entry points then call runWaiting, which empties the queue in order.
 */
#include "ui/window/operation_runner.h"

#include "views/failures.h"

#include <new>

OperationRunner::OperationRunner(Report report, QObject *parent) : QObject(parent), m_report(std::move(report))
{
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &OperationRunner::nextSlice);
}

void OperationRunner::guarded(const Operation &operation)
{
    ++m_depth;
    QString failure;
    QString detail;
    bool failed = false;
    try {
        operation();
    } catch (const OperationFailure &f) {
        failed = true;
        failure = f.message();
        detail = f.detail();
    } catch (const std::bad_alloc &) {
        failed = true;
        failure = QStringLiteral("Out of memory");
    }
    if (failed) {
        // A long operation that fails ends with it.
        if (m_slice) {
            m_slices.stop();
            m_slice = nullptr;
            m_stop = nullptr;
        }
        // Reported before the depth drops, so an operation started during the report waits.
        m_report(failure, detail);
    }
    --m_depth;
}

void OperationRunner::run(const Operation &operation)
{
    if (isBusy()) {
        m_waiting.append(operation);
        return;
    }
    guarded(operation);
    runWaiting();
}

bool OperationRunner::runIfIdle(const Operation &operation)
{
    if (isBusy())
        return false;
    guarded(operation);
    runWaiting();
    return true;
}

void OperationRunner::runInSlices(std::function<bool()> slice, Operation stop)
{
    m_slice = std::move(slice);
    m_stop = std::move(stop);
    m_slices.start();
}

void OperationRunner::nextSlice()
{
    // A tick inside a running operation's nested event loop is skipped; the timer repeats, so the
    // slice gets a later turn.
    if (!m_slice || m_depth > 0)
        return;
    bool done = false;
    guarded([&] { done = m_slice(); });
    // After a failure done is still false and guarded has already cleared the slice.
    if (done && m_slice) {
        m_slices.stop();
        m_slice = nullptr;
        m_stop = nullptr;
    }
    runWaiting();
}

void OperationRunner::stopSlices()
{
    if (!m_slice)
        return;
    m_slices.stop();
    // Copied out and cleared first, so stop may itself start a new long operation.
    const Operation stop = m_stop;
    m_slice = nullptr;
    m_stop = nullptr;
    if (stop)
        guarded(stop);
    runWaiting();
}

void OperationRunner::runWaiting()
{
    // One at a time, each as an operation of its own; one that starts a
    // long operation holds the rest back again.
    while (!isBusy() && !m_waiting.isEmpty())
        guarded(m_waiting.takeFirst());
    // Tested again: the last operation taken may have started slices.
    if (!isBusy() && m_waiting.isEmpty())
        emit idle();
}
