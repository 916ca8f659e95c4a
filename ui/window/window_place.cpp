#include "ui/window/window_place.h"

#include "ui/window/window_frame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

WindowPlace::WindowPlace(QWidget *window) : QObject(window), m_window(window)
{
    connect(&m_frameWatch, &QTimer::timeout, this, &WindowPlace::lookForFrame);
}

QMargins WindowPlace::frameSides() const
{
    const QMargins stated = statedFrame(m_window);
    if (!stated.isNull())
        return stated;
    // Qt's own idea of the frame, which may be stale or, taken from a frame
    // still being built, smaller than the window.
    const QRect outer = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    return QMargins(std::max(0, inner.left() - outer.left()), std::max(0, inner.top() - outer.top()),
                    std::max(0, outer.right() - inner.right()), std::max(0, outer.bottom() - inner.bottom()));
}

void WindowPlace::centre()
{
    if (m_filling)
        return;
    // Centred on the screen, frame included; an edge that would go off the
    // screen goes to 0. Placed by the window's own corner, which does not
    // depend on what Qt believes the frame to be.
    QScreen *screen = m_window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QMargins sides = frameSides();
    const QSize outer = m_window->size().grownBy(sides);
    const QPoint corner(area.left() + std::max(0, (area.width() - outer.width()) / 2) + sides.left(),
                        area.top() + std::max(0, (area.height() - outer.height()) / 2) + sides.top());
    m_window->setGeometry(QRect(corner, m_window->size()));
}

void WindowPlace::setFilling(bool on)
{
    if (on == m_filling)
        return;
    m_filling = on;
    if (on) {
        // A frame told from now on no longer moves the window.
        m_frameUnknown = false;
        m_frameWatch.stop();
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (QScreen *screen = m_window->screen())
            m_window->setGeometry(screen->geometry());
        m_window->setWindowState(m_window->windowState() | Qt::WindowFullScreen);
    } else {
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
    }
}

void WindowPlace::shown()
{
    if (m_shown)
        return;
    m_shown = true;
    if (m_filling)
        return;
    centre();
    m_firstPlace = m_window->geometry().topLeft();
    // A window manager may add its frame only after the window is mapped:
    // centre once more, with the frame, as soon as it is known.
    m_frameUnknown = frameSides().isNull();
}

void WindowPlace::windowEvent(QEvent *event)
{
    if (!m_frameUnknown || m_filling)
        return;
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
        && !frameSides().isNull()) {
        m_frameUnknown = false;
        centre();
    } else if (type == QEvent::WindowActivate && !m_frameWatch.isActive()) {
        // Active without a frame: the frame may still be on its way (a busy
        // window manager tells it a little later, with no event for the
        // window), or there is none. Looked for three seconds.
        m_frameLooks = 0;
        m_frameWatch.start(100);
    }
}

void WindowPlace::lookForFrame()
{
    if (!m_frameUnknown || m_filling) {
        m_frameWatch.stop();
        return;
    }
    if (!frameSides().isNull()) {
        m_frameUnknown = false;
        m_frameWatch.stop();
        // Unless the user has moved it meanwhile.
        if (m_window->geometry().topLeft() == m_firstPlace)
            centre();
    } else if (++m_frameLooks >= 30) {
        m_frameUnknown = false;
        m_frameWatch.stop();
    }
}
