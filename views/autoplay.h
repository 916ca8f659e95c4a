// "Авто": clicks of the step button at a pace the teacher sets, from 0.5 s to
// 5 s a click, 1.5 s to begin with. It knows the pace and whether it runs;
// the window makes the clicks and says when to stop.
#pragma once

#include "views/ticker.h"

#include <QString>

#include <functional>
#include <memory>

class AutoPlay
{
public:
    // The paces, fastest first, in milliseconds a click.
    static constexpr int Paces[] = {500, 750, 1000, 1500, 2000, 2500, 3000, 4000, 5000};
    static constexpr int DefaultPace = 1500;

    AutoPlay(std::unique_ptr<Ticker> ticker, std::function<void()> click);

    void start();
    void stop();
    bool isRunning() const { return m_ticker->isActive(); }
    // One pace faster or slower; false at either end. A running pace changes at once.
    bool faster();
    bool slower();
    int pace() const { return m_pace; }

    // "1,5 с": the pace as the words show it.
    static QString paceWords(int milliseconds);

private:
    std::unique_ptr<Ticker> m_ticker;
    std::function<void()> m_click;
    int m_pace = DefaultPace;
};
