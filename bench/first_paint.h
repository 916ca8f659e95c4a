// Quits the application right after a window's first paint, the same way for
// every start-up program, and prints the time from main() to that paint.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace bench {

class QuitAfterFirstPaint : public QObject
{
public:
    QuitAfterFirstPaint(QWidget *window, const QElapsedTimer &clock) : m_window(window), m_clock(clock)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The paint itself runs after this filter; quit once it is done.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("main() to first paint: %.1f ms\n", double(m_clock.nsecsElapsed()) / 1e6);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    const QElapsedTimer &m_clock;
    bool m_seen = false;
};

} // namespace bench
