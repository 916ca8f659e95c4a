// The unsaved graph kept in the recovery file while the program runs, a
// moment after each change of the edit list, so that an end that no handler
// sees (the X connection lost, SIGKILL, a power cut) loses at most the last
// second of work. The file is written on a thread of its own from a shared
// copy of the items: the event loop only hands them over.
#pragma once

#include <QObject>
#include <QStringList>

#include "views/item_list.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class ListBox;
class Ticker;

class RecoveryCopy : public QObject
{
    Q_OBJECT
public:
    // The longest time from a change to the start of its write; the changes
    // made meanwhile are written together.
    static constexpr int DelayMs = 500;

    // Follows the changes of list from now on, writing at the pace of ticker;
    // the items saved count as saved. list outlives the copy.
    RecoveryCopy(const ListBox &list, const ItemList &saved, std::unique_ptr<Ticker> ticker,
                 QObject *parent = nullptr);
    // Waits for a write under way and leaves the file as it is: a change not
    // yet handed on is not written.
    ~RecoveryCopy() override;
    RecoveryCopy(const RecoveryCopy &) = delete;
    RecoveryCopy &operator=(const RecoveryCopy &) = delete;

    // The list as it is now counts as saved: the file goes at once, once a
    // write under way has ended.
    void remember();
    // The user gave the graph as it is up (he said «Нет» to saving it): the
    // file goes at once, as for remember, and comes back with the next change.
    void giveUp();

    // True while a change waits for its write, or a write runs.
    bool isBusy() const;

private:
    struct Job
    {
        ItemList items;
        ItemList saved;
    };

    void changed();
    void handOn();
    // Cancels the job waiting and waits for the one under way.
    void settle();
    void work();
    void run(Job job);

    const ListBox &m_list;
    ItemList m_saved;
    std::unique_ptr<Ticker> m_delay;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::optional<Job> m_job;
    bool m_running = false;
    bool m_stopping = false;
    // The last failure said on standard error; the thread's alone.
    QString m_failure;
    const QString m_program;
    std::thread m_thread;
};
