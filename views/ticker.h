// A repeating timer, as an interface: the pace of the automatic steps. The
// window is given a real one; the tests' fake fires it on demand, so no test
// waits for real time to pass.
#pragma once

#include <functional>
#include <memory>

class Ticker
{
public:
    virtual ~Ticker() = default;
    // Calls onTick every intervalMs milliseconds from the event loop until
    // stopped; a second start replaces the first.
    virtual void start(int intervalMs, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

// A ticker on a real timer of the event loop.
std::unique_ptr<Ticker> makeTimerTicker();
