// A ticker that fires only when told, for the suites and benchmarks that
// drive a clock by hand.
#pragma once

#include "views/ticker.h"

#include <functional>
#include <utility>

class FakeTicker : public Ticker
{
public:
    void start(int intervalMs, std::function<void()> onTick) override
    {
        m_interval = intervalMs;
        m_tick = std::move(onTick);
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    // One period has passed: fires once if running.
    void fire()
    {
        if (m_active && m_tick)
            m_tick();
    }

private:
    std::function<void()> m_tick;
    int m_interval = 0;
    bool m_active = false;
};
