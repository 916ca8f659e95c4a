/*
 * Runs a callback on a Qt timer, so ticks arrive only while the thread's event loop runs.
 */
#include "views/ticker.h"

#include <QObject>
#include <QTimer>

namespace {

class TimerTicker : public Ticker
{
public:
    void start(int intervalMs, std::function<void()> onTick) override
    {
        // Drops the earlier callback first; otherwise a second start would run both on each tick.
        m_timer.disconnect();
        QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
        m_timer.start(intervalMs);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<Ticker> makeTimerTicker()
{
    return std::make_unique<TimerTicker>();
}
