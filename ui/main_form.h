// The main window: every control of the program and the operations its
// buttons run. The graph itself lives in m_state, the clicks made since the
// last commit in m_history; modal things go through the ModalWorld the
// window is given. The lecture's operations (going back, jumping, the pace,
// the keys) are in main_form_lecture.cpp, the scale and the presentation
// layouts in main_form_presentation.cpp, the self-check mode and the
// practice graphs in main_form_practice.cpp.
#pragma once

#include "ui/controls.h"
#include "ui/layout_table.h"
#include "ui/modal_world.h"
#include "views/graph_state.h"
#include "views/history.h"
#include "views/self_check.h"
#include "views/stage_indicator.h"
#include "views/step_report.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class AutoPlay;
class CloseUp;
class GraphView;
class KeyRouter;
class QAction;
class QMimeData;

class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMain(ModalWorld &modal, QWidget *parent = nullptr);
    ~TfrmMain() override;

    GraphState &state() { return m_state; }

    // The buttons in creation order: the order Enter and Esc look at them.
    const QList<TButton *> &buttonsInCreationOrder() const { return m_buttons; }
    // The controls in keyboard (tab) order.
    const QList<QWidget *> &tabOrder() const { return m_tabOrder; }

    // Runs an operation the user started; a failure that escapes it is shown
    // as the error report, and what it changed before stays changed.
    void runOperation(const std::function<void()> &operation);
    static QString errorReportText(const QString &message);

    // The fields, in the order the window declares them.
    QGroupBox *grbManagement;
    TLabel *lblNoteOfView;
    TBitBtn *btnStep;
    TBitBtn *btnExit;
    TBitBtn *btnHelp;
    TLabel *lblCurViewNote;
    TLabel *lblCurView;
    TBitBtn *btnCreateGraph;
    QGroupBox *grbListOfE;
    TListBox *lbE;
    QGroupBox *grbMatrixInced;
    TLabel *lblArrow1;
    QGroupBox *grbSetGraph;
    TLabel *lblListOfENote;
    TLabel *lblNumberOfVNote;
    TLabel *lblSecondVNote;
    TListBox *lb;
    TBitBtn *btnAddE;
    TEdit *mskV1;
    TEdit *mskV2;
    TBitBtn *btnDeleteSelected;
    TBitBtn *btnOK;
    TStringGrid *gridmi;
    TLabel *lblNextView;
    QGroupBox *grbMatrixOfV;
    TStringGrid *gridms;
    TLabel *lblArrow2;
    TShape *shpArrow2;
    TShape *shpArrow1;
    QGroupBox *grbListsSm;
    TLabel *lblArrow3;
    TStringGrid *gridls;
    TShape *shpArrow3;
    TLabel *lblArrow4;
    TShape *shpArrow4_1;
    TShape *shpArrow4_3;
    TShape *shpArrow4_2;
    TButton *btnLoadFile;
    TButton *btnSaveFile;
    FileDialog opndlg;
    FileDialog svdlg;
    // The drawing of the graph, created after all the controls above.
    GraphView *graphView;

    // Added on top of the laid-out window, taking no focus: two lines that
    // put the last click and the next one into words.
    QLabel *lblStepSummary;

    // Added after all of the above, in free places of the control panel and
    // of the editing panel; hidden in the mode they do not serve. They take
    // the focus only when clicked: each has a key, shown in its tooltip.
    TButton *btnStepBack;    // "Шаг <<": the last click taken back
    TButton *btnAuto;        // "Авто": clicks "Шаг >>" at a pace
    QSlider *sldPosition;    // jumps to any click of the cycle
    TLabel *lblPosition;     // "Шаг 12 из 35"
    TButton *btnSelfCheck;   // "Проверь себя": answer before each click
    TButton *btnFillScreen;  // the window filling the screen
    TButton *btnCloseUp;     // "Крупно": the running conversion alone
    TLabel *lblAuto;         // the pace, while "Авто" runs
    TLabel *lblScore;        // "Верно 14 из 16", in the self-check mode
    TButton *btnRandomGraph; // "Случайный граф", in the editing panel

public slots:
    void btnExitClick(QObject *sender);
    void FormCreate(QObject *sender);
    void btnAddEClick(QObject *sender);
    void btnDeleteSelectedClick(QObject *sender);
    void btnOKClick(QObject *sender);
    void btnCreateGraphClick(QObject *sender);
    void PaintArrow(TLabel *head, TShape *shaft, const QColor &color);
    void btnStepClick(QObject *sender);
    void btnHelpClick(QObject *sender);
    void btnLoadFileClick(QObject *sender);
    void btnSaveFileClick(QObject *sender);

public:
    // The about box's text: a credit line and the period of writing.
    static QString aboutText();
    bool isEditingMode() const { return m_editingMode; }

    // The lecture: back one click, to any click of the cycle, at a pace.
    void stepBack();
    // Goes to the place after click `position` of the cycle under way (0 is
    // its start), taking clicks back or making them.
    void jumpTo(int position);
    void toCycleStart();
    void toCycleEnd();
    // The clicks made in the cycle under way, and the clicks it takes.
    int cyclePosition() const;
    int cycleLength() const;
    History &history() { return m_history; }
    AutoPlay &autoPlay() { return *m_autoPlay; }
    void setAutoPlay(bool on);
    // What the second line of the words says, and the first: the text on
    // screen, which the screen reader also speaks.
    QString summaryText() const { return lblStepSummary->text(); }

    // The scale: 100 % to 300 % in steps, never beyond what fits the screen.
    static const QList<int> &scaleSteps();
    int scalePercent() const { return m_scalePercent; }
    void setScalePercent(int percent);
    void zoomIn();
    void zoomOut();
    qreal scale() const { return m_scale; }
    // The window filling the screen at the largest scale that fits, without a frame.
    void setFillScreen(bool on);
    bool isFillingScreen() const { return m_fillScreen; }
    // The close-up of the running conversion, filling the screen.
    void setCloseUp(bool on);
    bool isCloseUp() const { return m_closeUp != nullptr && m_closeUpShown; }
    CloseUp *closeUp() const { return m_closeUp; }
    // "Как пользоваться": the keys and what the marks and the words mean.
    void showKeysHelp();
    static QString keysHelpText();

    // The self-check mode: the learner answers before each click.
    void setSelfCheck(bool on);
    bool isSelfCheck() const { return m_selfCheck; }
    // Takes the vertex into the answer, or out of it when it is there.
    void toggleAnswer(int vertex);
    // The seed of the practice graphs; by default a fresh one each time.
    void setRandomSeed(quint64 seed);
    void fillRandomGraph();
    void pasteEdges();

    // The window's keys, in the order the key router looks at them.
    QList<QAction *> actions() const { return m_actions; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    // The close button asks before unsaved work goes.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A file dropped on the window loads as through "Загрузить".
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls();
    void createLectureControls(const QFont &smallFont);
    // The layout's helpers: each control is named, placed in the layout table
    // and given its settings.
    template <typename T>
    T *place(T *control, const char *name, int left, int top, int width, int height);
    TLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, const QFont &font);
    TShape *shape(QWidget *parent, const char *name, int left, int top, int width, int height, const QColor &color);
    QGroupBox *groupBox(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                        int height);
    template <typename Button>
    Button *button(Button *b, const char *name, int left, int top, int width, int height);

    void centreOnScreen();
    QMargins frameSides() const;
    // Once the window manager tells the frame, centred with it.
    void lookForFrame();
    void wireEvents();
    // The one place that switches between editing mode (panel shown, the
    // viewing-only buttons disabled) and viewing mode (panel hidden, those
    // buttons enabled).
    void setEditingMode(bool editing);
    // A control that loses the focus by being hidden or disabled hands it to
    // the window itself, not to the next control.
    void moveFocusOutOf(const QList<QWidget *> &controls);
    void focusStepButton();
    void applyTransition(const stage::Transition &transition);
    // One click of "Шаг >>" kept in the history: the step, the indicator's
    // move at a stage end, and at the end of the cycle the re-edit and the
    // commit. A click that fails is kept open for the retry.
    StepReport makeClick(bool focusAtRestart);
    // The window as it was after click `index` of the history (0: its start).
    void showHistoryAt(int index);
    // After every click, back and jump: the place in the cycle, the button
    // "Шаг <<", the self-check's verdict, and what a screen reader says.
    void afterClick(const StepReport &report, bool judged);
    // The self-check's verdict on the answer to this click, judged or not.
    void judgeClick(const StepReport &report, bool judged);
    // The two lines of words, from the last click, the mode and the answer.
    void refreshSummary();
    // Spoken by a screen reader at once.
    void say(const QString &text);
    // The drawings of the graph: the window's, and the close-up's once made.
    QList<GraphView *> drawings() const;
    void updatePosition();
    // The lecture's controls in the mode the window is in.
    void updateLectureControls();
    // A new history: after a commit, a re-edit or a load made by the user.
    void restartHistory();
    void createActions();
    void autoPlayTick();
    void stopAutoPlayOn(QObject *target, QEvent::Type type, QAction *action);
    // The window's controls placed for the scale and, filling the screen, centred.
    void applyScale();
    // The scale that fills the screen, and the largest step that fits it.
    qreal fillingScale() const;
    int largestFittingStep() const;
    // Whether the edit list differs from the graph last saved, loaded or started with.
    bool graphChanged() const;
    // Asks before unsaved work goes; false when the user chose to stay.
    bool mayDiscardGraph();
    void rememberSavedGraph();
    void saveEdgeFile(const QString &path);
    // What a click read and wrote, shown on the views and the drawing, and
    // what the next click will read; the words for both under the views and
    // on "Шаг >>". A default report is no click: after a commit or a re-edit.
    void showClick(const StepReport &report);
    // Scrolls what the click marked into view, in every view that shows it.
    void revealClick(const StepReport &report);
    // No marks: a click that fails shows nothing of the one before.
    void clearClickMarks();

    // A user's error: caption "Ошибка", no icon.
    void showError(const QString &message, const QString &detail = QString());
    // Runs a modal call and puts the focus back where it was, the window itself included.
    void modal(const std::function<void()> &call);
    // The file dialogs' common start: the current folder, then the dialog.
    // True when the user confirmed a file.
    bool runFileDialog(FileDialog &dialog, bool (ModalWorld::*execute)(QWidget *, FileDialog &));
    // The load after its dialog: read and check the file, then a fresh cycle.
    void loadEdgeFile(const QString &path);
    // The one local file a drop carries, where a load may run now; else "".
    QString droppedFile(const QMimeData *data) const;

    ModalWorld &m_modal;
    GraphState m_state;
    History m_history{m_state};
    LayoutTable m_layout;
    // The controls of the lecture, shown in viewing mode only.
    QList<QWidget *> m_lectureControls;
    bool m_editingMode = true;
    // The buttons usable only in viewing mode, in the order they are switched.
    QList<TButton *> m_viewingOnly;
    QList<TButton *> m_buttons;
    QList<QWidget *> m_tabOrder;
    KeyRouter *m_keys = nullptr;
    bool m_shown = false;
    bool m_frameUnknown = false; // shown, and the window manager's frame not yet known
    QPoint m_firstPlace;         // where the window was put before its frame was known
    QTimer m_frameWatch;         // looks for a frame told late
    int m_frameLooks = 0;

    // The clicks a cycle of the edit list takes; -1 until counted again
    // after the list changed.
    mutable int m_cycleLength = -1;
    // A jump or a click in progress: keys, ticks and slider moves wait.
    bool m_busy = false;
    QList<QAction *> m_actions;
    QAction *m_actStepForward = nullptr;
    QAction *m_actStepBack = nullptr;
    QAction *m_actToStart = nullptr;
    QAction *m_actToEnd = nullptr;
    QAction *m_actFillScreen = nullptr;
    QAction *m_actCloseUp = nullptr;
    QAction *m_actLeave = nullptr;
    QAction *m_actHelp = nullptr;
    QAction *m_actZoomIn = nullptr;
    QAction *m_actZoomOut = nullptr;
    QAction *m_actZoomReset = nullptr;
    QAction *m_actAuto = nullptr;
    QAction *m_actFaster = nullptr;
    QAction *m_actSlower = nullptr;
    QAction *m_actSelfCheck = nullptr;
    QList<QAction *> m_actAnswers;
    QAction *m_actRandomGraph = nullptr;
    QAction *m_actPaste = nullptr;
    std::unique_ptr<AutoPlay> m_autoPlay;

    int m_scalePercent = 100;
    qreal m_scale = 1;
    bool m_fillScreen = false;
    CloseUp *m_closeUp = nullptr; // made when first asked for
    bool m_closeUpShown = false;

    StepReport m_lastReport; // the click the window shows; a default report for none
    bool m_closeUpWasFilling = false;
    QPointer<QWidget> m_focusBeforeCloseUp;

    bool m_selfCheck = false;
    QString m_verdictWords;
    bool m_tallyCyclePending = false; // the last judged click restarted the cycle
    selfcheck::VertexSet m_answer;
    selfcheck::Tally m_tally;
    quint64 m_seed = 0;
    bool m_seeded = false;
    quint64 m_randomGraphs = 0; // graphs drawn from the seed so far

    // The edit list as last saved, loaded or started with.
    QStringList m_savedEdges;
};
