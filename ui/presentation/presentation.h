// The window before a class: the whole window at a larger scale, the filled
// screen, and the close-up of the running conversion. The filled screen is a
// layout of its own, made for the screen it fills: the four views, the
// drawing of the graph, the stage labels, the place in the cycle and the
// words, every text and digit in type that reads from the back row of a
// lecture hall; on a screen about as wide as 16:9 the three tables stand in
// one row, on a narrower one (4:3) in two, the edge list beside them from
// top to bottom either way. The control panel stays, small. It places the
// window's controls through the layout table and the window on the screen
// through its place; the close-up follows the lesson by itself.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <QRect>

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

    // The texts the filled screen shows in large type besides the views:
    // the two stage labels, each after its note, and the words of the clicks.
    struct Column
    {
        QLabel *currentNote;
        QLabel *current;
        QLabel *nextNote;
        QLabel *next;
        QLabel *words;
    };
    // The height in pixels of a capital or a digit that reads from the back
    // row on a screen this many lines high: the image 2 m tall, the back row
    // 6.75 m from it, and a text read from 200 times its height. 13 on 768
    // lines, 14 on 800, 19 on 1080.
    static int backRowInk(int screenHeight);
    // The least height of lower case there: 70 % of that, rounded up; 10 on
    // 768 lines, 13 on 1080.
    static int backRowLowerCase(int screenHeight);
    // The height of this font's lower case without ascenders.
    static int lowerCaseInk(const QFont &font);
    // The tallest ink of a capital or digit this font draws that every one
    // of them reaches: the least height of the flat-topped ones.
    static int inkHeight(const QFont &font);
    // The incidence matrix in the filled screen shows at most this many edge
    // columns; it scrolls beyond, and says how many lie off the screen.
    static constexpr int FilledEdgeColumns = 15;

    enum class Arrangement {
        Window,  // the window, at its scale
        TwoRows, // filled: the incidence matrix above, the adjacency matrix and lists below
        OneRow,  // filled: the three tables in one row, the drawing and the words below
    };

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
    // How the controls stand now.
    Arrangement arrangement() const { return m_arrangement; }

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

protected:
    // The panel of «Построй сам» shown or hidden: the filled screen placed anew.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The controls were placed anew: at another scale or another offset.
    void placed();

private:
    // The window's controls placed for the scale and, filling the screen, centred.
    void apply();
    // The window's controls laid out for an area of this size.
    void placeFilling(QSize area);
    // The tables' marked cells in view again, after they were placed anew.
    void reveal();
    // Says how many edge columns of the incidence matrix lie off the screen.
    void showOffScreenColumns();
    int largestFittingStep() const;

    QWidget *m_window;
    LayoutTable &m_layout;
    WindowPlace &m_place;
    GraphView *m_drawing;
    Lesson &m_lesson;
    Column m_column;
    Arrangement m_arrangement = Arrangement::Window;
    QPointer<QLabel> m_offScreen; // while filling the screen
    QList<QMetaObject::Connection> m_offScreenLinks;
    QPointer<QWidget> m_buildPanel;
    int m_laidOutColumns = -1;      // the incidence matrix's columns the filled screen was laid out for
    int m_scalePercent = 100;
    qreal m_scale = 1;
    bool m_fillScreen = false;
    bool m_changingFill = false; // while the window is made to fill the screen or given back
    CloseUp *m_closeUp = nullptr; // made when first asked for
    bool m_closeUpShown = false;
    bool m_closeUpWasFilling = false;
    QPointer<QWidget> m_focusBeforeCloseUp;
    QWidget *m_blackout = nullptr; // made when first asked for
};
