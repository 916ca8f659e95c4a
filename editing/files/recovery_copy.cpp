// The event loop's side only starts the ticker at a change and, at its tick,
// puts the items and the saved items (shared, so no copy is made) in the one
// place a job waits; a newer job replaces one not yet taken. The thread takes
// it, compares the graph with the saved one, and writes or removes the file.
#include "editing/files/recovery_copy.h"

#include "editing/edge_editor.h"
#include "editing/files/recovery_file.h"
#include "views/failures.h"
#include "views/list_box.h"
#include "views/ticker.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

RecoveryCopy::RecoveryCopy(const ListBox &list, const ItemList &saved, std::unique_ptr<Ticker> ticker,
                           QObject *parent)
    : QObject(parent), m_list(list), m_saved(saved), m_delay(std::move(ticker)),
      m_program(QCoreApplication::applicationName())
{
    // The items change by these alone; the marks' changes are no change of the graph.
    connect(&list, &QAbstractItemModel::rowsInserted, this, &RecoveryCopy::changed);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &RecoveryCopy::changed);
    connect(&list, &QAbstractItemModel::modelReset, this, &RecoveryCopy::changed);

    // The thread takes no signal: the recovery guard's and all others go to
    // the threads that wait for them.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    m_thread = std::thread([this] { work(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

RecoveryCopy::~RecoveryCopy()
{
    std::optional<Job> dropped;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_job);
    }
    m_wake.notify_all();
    m_thread.join();
}

void RecoveryCopy::remember()
{
    m_delay->stop();
    m_saved = m_list.itemList();
    settle();
    recovery::drop();
}

void RecoveryCopy::giveUp()
{
    m_delay->stop();
    settle();
    recovery::drop();
}

bool RecoveryCopy::isBusy() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_delay->isActive() || m_job || m_running;
}

void RecoveryCopy::changed()
{
    // Started by the first change not yet handed on, and not by later ones,
    // so that steady editing still gets written every DelayMs.
    if (!m_delay->isActive())
        m_delay->start(DelayMs, [this] {
            m_delay->stop();
            handOn();
        });
}

void RecoveryCopy::handOn()
{
    std::optional<Job> replaced;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        replaced.swap(m_job);
        m_job = Job {m_list.itemList(), m_saved};
    }
    m_wake.notify_one();
}

void RecoveryCopy::settle()
{
    std::optional<Job> dropped;
    std::unique_lock<std::mutex> lock(m_mutex);
    dropped.swap(m_job);
    m_done.wait(lock, [this] { return !m_running; });
}

void RecoveryCopy::work()
{
    for (;;) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_job || m_stopping; });
        if (m_stopping)
            return;
        Job job = std::move(*m_job);
        m_job.reset();
        m_running = true;
        lock.unlock();
        run(std::move(job));
        lock.lock();
        m_running = false;
        lock.unlock();
        m_done.notify_all();
    }
}

void RecoveryCopy::run(Job job)
{
    QString failure;
    try {
        if (editor::sameGraph(job.items, job.saved)) {
            job = Job();
            recovery::drop();
        } else {
            ItemList items = std::move(job.items);
            job = Job();
            recovery::keep(std::move(items));
        }
    } catch (const OperationFailure &error) {
        failure = error.message() + QStringLiteral(". ") + error.detail();
    }
    // Said once, not at every change while the folder refuses.
    if (!failure.isEmpty() && failure != m_failure) {
        std::fputs(QStringLiteral("%1: несохранённый граф не записан: %2\n")
                       .arg(m_program, failure)
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        std::fflush(stderr);
    }
    m_failure = failure;
}
