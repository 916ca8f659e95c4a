// Where the window stands on the screen: centred, frame included, once the
// window manager tells its frame (also when it tells it late, unless the
// user has moved the window meanwhile), or filling the screen without a
// frame. Filling is never followed by centring: a window that fills the
// screen stays at 0,0 with the screen's size.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QTimer>

class QEvent;
class QWidget;

class WindowPlace : public QObject
{
    Q_OBJECT
public:
    explicit WindowPlace(QWidget *window);

    // The window manager's frame as far as it is known.
    QMargins frameSides() const;
    // Centred on the screen, frame included; not while filling it.
    void centre();

    // Filling the screen: no frame, at 0,0, the screen's size, marked full
    // screen for the window manager. Leaving it centres the window again.
    void setFilling(bool on);
    bool isFilling() const { return m_filling; }

    // Told by the window: its first show, and every event, to notice a frame told late.
    void shown();
    void windowEvent(QEvent *event);

private:
    void lookForFrame();

    QWidget *m_window;
    bool m_shown = false;
    bool m_filling = false;
    bool m_frameUnknown = false; // shown, and the window manager's frame not yet known
    QPoint m_firstPlace;         // where the window was put before its frame was known
    QTimer m_frameWatch;         // looks for a frame told late
    int m_frameLooks = 0;
};
