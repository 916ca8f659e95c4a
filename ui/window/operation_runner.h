// The user's operations, one at a time. An operation started while another
// runs (a drop, a key, an action of a screen reader, a timer's tick, a close)
// waits and runs once the other has ended: nothing starts halfway through
// another, and nothing is lost. A long operation runs in slices from the
// event loop, so the window keeps painting and answering meanwhile, and
// never in a nested event loop. A failure that escapes an operation ends it
// and is handed to the error report.
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class OperationRunner : public QObject
{
    Q_OBJECT
public:
    using Operation = std::function<void()>;
    // Shows a failure: its message and detail.
    using Report = std::function<void(const QString &message, const QString &detail)>;

    explicit OperationRunner(Report report, QObject *parent = nullptr);

    // Runs the operation now, or once the one under way has ended.
    void run(const Operation &operation);
    // Runs the operation now, or, while another runs, not at all; true when it ran.
    bool runIfIdle(const Operation &operation);
    bool isBusy() const { return m_depth > 0 || m_slice; }

    // A long operation: slice is called from the event loop until it returns
    // true; stop ends it early, where it stands. Started from inside an
    // operation, it holds every other operation back until it ends.
    void runInSlices(std::function<bool()> slice, Operation stop);
    bool isRunningInSlices() const { return bool(m_slice); }
    // Ends the long operation where it stands.
    void stopSlices();

    // The operations waiting, for the tests.
    int waiting() const { return int(m_waiting.size()); }

signals:
    // Nothing runs and nothing waits.
    void idle();

private:
    void guarded(const Operation &operation);
    void nextSlice();
    void runWaiting();

    Report m_report;
    int m_depth = 0;
    std::function<bool()> m_slice;
    Operation m_stop;
    QTimer m_slices;
    QList<Operation> m_waiting;
};
