/*
 * Steps through the table of paces and hands the current one to the ticker in start(), so a change
 * while running has to start it again.
 */
#include "views/autoplay.h"

#include <QLocale>

#include <algorithm>

#include <iterator>

AutoPlay::AutoPlay(std::unique_ptr<Ticker> ticker, std::function<void()> click)
    : m_ticker(std::move(ticker)), m_click(std::move(click))
{
}

void AutoPlay::start()
{
    m_ticker->start(m_pace, m_click);
}

void AutoPlay::stop()
{
    m_ticker->stop();
}

bool AutoPlay::faster()
{
    const auto at = std::find(std::begin(Paces), std::end(Paces), m_pace);
    // A faster pace stands earlier in the table: 1500 goes to 1000, while 500 has nothing before
    // it.
    if (at == std::begin(Paces) || at == std::end(Paces))
        return false;
    m_pace = *std::prev(at);
    if (isRunning())
        start();
    return true;
}

bool AutoPlay::slower()
{
    const auto at = std::find(std::begin(Paces), std::end(Paces), m_pace);
    if (at == std::end(Paces) || std::next(at) == std::end(Paces))
        return false;
    m_pace = *std::next(at);
    // When stopped, the new pace just waits for the next start().
    if (isRunning())
        start();
    return true;
}

QString AutoPlay::paceWords(int milliseconds)
{
    // Russian writes a decimal comma: "1,5 с", "0,75 с", "2 с".
    return QLocale(QLocale::Russian).toString(milliseconds / 1000.0, 'g', 3) + QStringLiteral(" с");
}
