// The window before a class: the whole window at a larger scale, the window
// filling the screen at the largest scale that fits, and the close-up of the
// running conversion. It places the window's controls through the layout
// table and the window on the screen through its place; the close-up follows
// the lesson by itself.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class CloseUp;
class GraphView;
class LayoutTable;
class Lesson;
class QWidget;
class WindowPlace;

class Presentation : public QObject
{
    Q_OBJECT
public:
    // The window's size at 100 %.
    static constexpr int BaseWidth = 785;
    static constexpr int BaseHeight = 654;

    Presentation(QWidget *window, LayoutTable &layout, WindowPlace &place, GraphView *drawing, Lesson &lesson);

    // The scale: 100 % to 300 % in steps, never beyond what fits the screen.
    static const QList<int> &scaleSteps();
    int scalePercent() const { return m_scalePercent; }
    void setScalePercent(int percent);
    void zoomIn();
    void zoomOut();
    // The factor the controls are placed at now.
    qreal scale() const { return m_scale; }

    // The window filling the screen at the largest scale that fits, without a frame.
    void setFillScreen(bool on);
    bool isFillingScreen() const { return m_fillScreen; }

    // The close-up of the running conversion, filling the screen; leaving it
    // gives the window back as it was. Not in editing mode.
    void setCloseUp(bool on);
    bool isCloseUp() const { return m_closeUp && m_closeUpShown; }
    CloseUp *closeUp() const { return m_closeUp; }

    // The screen blackened, as presentation programs do while the teacher
    // talks; in the filled screen and the close-up.
    void setBlackout(bool on);
    bool isBlackout() const;

    // Told by the window when its size changed.
    void windowResized();

signals:
    // The controls were placed anew: at another scale or another offset.
    void placed();

private:
    // The window's controls placed for the scale and, filling the screen, centred.
    void apply();
    qreal fillingScale() const;
    int largestFittingStep() const;

    QWidget *m_window;
    LayoutTable &m_layout;
    WindowPlace &m_place;
    GraphView *m_drawing;
    Lesson &m_lesson;
    int m_scalePercent = 100;
    qreal m_scale = 1;
    bool m_fillScreen = false;
    CloseUp *m_closeUp = nullptr; // made when first asked for
    bool m_closeUpShown = false;
    bool m_closeUpWasFilling = false;
    QPointer<QWidget> m_focusBeforeCloseUp;
    QWidget *m_blackout = nullptr; // made when first asked for
};
