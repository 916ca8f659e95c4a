// The window before a class: the whole window at a larger scale, the window
// filling the screen at the largest scale that fits, and the close-up of the
// running conversion. Filling a screen wider than the window, the stage
// labels and the words of the clicks move into a column beside it, in type
// that reads from the back of the room. It places the window's controls
// through the layout table and the window on the screen through its place;
// the close-up follows the lesson by itself.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class CloseUp;
class GraphView;
class LayoutTable;
class Lesson;
class QLabel;
class QWidget;
class WindowPlace;

class Presentation : public QObject
{
    Q_OBJECT
public:
    // The window's size at 100 %.
    static constexpr int BaseWidth = 785;
    static constexpr int BaseHeight = 654;

    // The texts the column beside the filled screen shows: the two stage
    // labels, each under its note, then the words of the clicks.
    struct Column
    {
        QLabel *currentNote;
        QLabel *current;
        QLabel *nextNote;
        QLabel *next;
        QLabel *words;
    };
    // Capitals in the column are at least the screen's height over this: 22
    // pixels on a screen of 1080 lines, which on an image 2 m tall read from
    // 8 m (a capital h pixels high reads from h * 2 m * 200 / 1080).
    static constexpr int CapitalsPerScreenHeight = 50;

    Presentation(QWidget *window, LayoutTable &layout, WindowPlace &place, GraphView *drawing, Lesson &lesson,
                 const Column &column);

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
    // Whether the filled screen shows the column beside the window: where
    // the width the window leaves free holds its longest label.
    bool hasColumn() const { return m_columnShown; }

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
    // The window's controls on an area of this size filled at the scale:
    // the window and the column beside it together centred where the column
    // fits, else the window alone.
    void placeFilling(QSize area);
    qreal fillingScale() const;
    int largestFittingStep() const;

    QWidget *m_window;
    LayoutTable &m_layout;
    WindowPlace &m_place;
    GraphView *m_drawing;
    Lesson &m_lesson;
    Column m_column;
    bool m_columnShown = false;
    int m_scalePercent = 100;
    qreal m_scale = 1;
    bool m_fillScreen = false;
    CloseUp *m_closeUp = nullptr; // made when first asked for
    bool m_closeUpShown = false;
    bool m_closeUpWasFilling = false;
    QPointer<QWidget> m_focusBeforeCloseUp;
    QWidget *m_blackout = nullptr; // made when first asked for
};
