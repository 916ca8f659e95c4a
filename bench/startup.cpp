// Starts like the program does, shows its main window and quits as soon as the
// window has been painted once; "empty" shows one empty window of the same
// size instead. startup.sh times whole runs of both; each run also prints the
// time from main() to the first paint.
#include "ui/window/main_form.h"
#include "ui/start_up.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, const QElapsedTimer &clock) : m_window(window), m_clock(clock) {}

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

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;

    QApplication app(argc, argv);
    prepareApplication(app);
    QtModalWorld modal;
    std::unique_ptr<QWidget> window;
    if (empty) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(785, 654);
    } else {
        window = std::make_unique<TfrmMain>(modal);
    }
    FirstPaint watcher(window.get(), clock);
    window->installEventFilter(&watcher);
    window->show();
    return app.exec();
}
