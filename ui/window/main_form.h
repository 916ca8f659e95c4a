// The main window: every control of the program, the operations its buttons
// run, and the wiring of the parts that do the rest. The graph, the clicks
// made since the last commit and the self-check live in the lesson; the
// scale, the filled screen and the close-up in the presentation; where the
// window stands in its place on the screen; which control is enabled and
// checked in the table of actions; and every operation the user starts runs
// through the runner, one at a time. Modal things go through the ModalWorld
// the window is given.
#pragma once

#include "ui/widgets/controls.h"
#include "ui/presentation/layout_table.h"
#include "ui/dialogs/modal_world.h"
#include "ui/window/window_actions.h"
#include "editing/lesson.h"
#include "views/stage_indicator.h"
#include "views/step_report.h"
#include "editing/practice_graph.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QSlider>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AutoStepper;
class BuildControl;
class CycleNavigator;
class DrawingEntry;
class GraphIntake;
class OutputRequests;
class ScreenModes;
class SelfCheckControl;
class UnsavedWork;
class GraphView;
class KeyRouter;
class Narrator;
class OperationRunner;
class Presentation;
class QAction;
class QMimeData;
class WindowPlace;
namespace modes {
class Switch;
}

class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMain(ModalWorld &modal, QWidget *parent = nullptr);
    ~TfrmMain() override;

    GraphState &state() { return m_lesson.state(); }

    // The buttons in creation order: the order Enter and Esc look at them.
    const QList<TButton *> &buttonsInCreationOrder() const { return m_buttons; }
    // The controls in keyboard (tab) order.
    const QList<QWidget *> &tabOrder() const { return m_tabOrder; }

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
    // of the editing panel; hidden in the mode they do not serve. Tab reaches
    // them after the laid-out controls; each has a key, shown in its tooltip.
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
    TButton *btnVariants;    // "Варианты…": printed variants of a test, in the editing panel
    TButton *btnTypeGraph;   // «Ввести граф…»: a graph typed in any representation, in the editing panel
    TButton *btnOpenVariant; // «Вариант…»: one printed variant opened again, in the editing panel
    TButton *btnConstruct;   // «Построй сам»: the learner fills the stage's target himself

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

    // The parts the window wires.
    Lesson &lesson() { return m_lesson; }
    const Lesson &lesson() const { return m_lesson; }
    OperationRunner &runner() const { return *m_runner; }
    Presentation &presentation() const { return *m_presentation; }
    Narrator &narrator() const { return *m_narrator; }
    modes::Switch &modeSwitch() const { return *m_modes; }
    ScreenModes &screenModes() const { return *m_screen; }
    CycleNavigator &navigator() const { return *m_navigator; }
    AutoStepper &autoPlay() const { return *m_autoPlay; }
    BuildControl &build() const { return *m_build; }
    UnsavedWork &unsavedWork() const { return *m_unsaved; }
    GraphIntake &intake() const { return *m_intake; }
    OutputRequests &outputs() const { return *m_outputs; }
    SelfCheckControl &selfCheck() const { return *m_selfCheck; }
    DrawingEntry &drawingEntry() const { return *m_entry; }

    // At start: offers the graph kept when the program was last ended with
    // unsaved work, then loads the file named on the command line, if any,
    // as "Загрузить" would.
    void openAtStart(const QString &file);

    // The window's keys, in the order the key router looks at them.
    QList<QAction *> actions() const { return m_actions->keyed(); }
    // The modes every control follows, as they stand.
    modes::State modes() const;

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

    // The table of actions: every button, key and mode-bound control.
    void createActions();
    void wireEvents();
    // Every control from the modes as they stand: the one place that
    // switches between editing mode (panel shown, the viewing-only buttons
    // disabled) and viewing mode (panel hidden, those buttons enabled).
    void updateControls();
    // Runs an operation the user started, once no other runs.
    void run(const std::function<void()> &operation);
    // A failure that escaped an operation, as the error report.
    void reportFailure(const QString &message, const QString &detail);
    void focusStepButton();
    void applyTransition(const stage::Transition &transition);
    // Shows what the lesson changed: the stage, the marks and words, the
    // drawing, the place in the cycle; and says a click shown.
    void lessonChanged(int changes);
    // A key or a click: a refusal's words go, «Авто» stops unless it is its own.
    void pressed(QObject *target, QEvent::Type type, QAction *action);
    // The save dialog and the save, as «Сохранить» runs them; true when saved.
    bool saveAs();
    // A fresh cycle of the graph in the edit list (a load, a recovered graph).
    void restartCycle();
    // Scrolls what the click marked into view.
    void revealClick();

    // A user's error: caption "Ошибка", no icon.
    void showError(const QString &message, const QString &detail = QString());
    // Runs a modal call and puts the focus back where it was, the window itself included.
    void modal(const std::function<void()> &call);
    // The file dialogs' common start: the current folder, then the dialog.
    // True when the user confirmed a file.
    bool runFileDialog(FileDialog &dialog, bool (ModalWorld::*execute)(QWidget *, FileDialog &));
    // The load after its dialog: read and check the file, then a fresh cycle.
    void loadEdgeFile(const QString &path);

    ModalWorld &m_modal;
    Lesson m_lesson;
    LayoutTable m_layout;
    OperationRunner *m_runner = nullptr;
    WindowActions *m_actions = nullptr;
    WindowPlace *m_place = nullptr;
    Presentation *m_presentation = nullptr;
    KeyRouter *m_keys = nullptr;
    Narrator *m_narrator = nullptr;
    std::unique_ptr<modes::Switch> m_modes;
    BuildControl *m_build = nullptr;
    ScreenModes *m_screen = nullptr;
    CycleNavigator *m_navigator = nullptr;
    AutoStepper *m_autoPlay = nullptr;
    UnsavedWork *m_unsaved = nullptr;
    GraphIntake *m_intake = nullptr;
    OutputRequests *m_outputs = nullptr;
    SelfCheckControl *m_selfCheck = nullptr;
    DrawingEntry *m_entry = nullptr;
    // The buttons in creation order, and the controls in tab order.
    QList<TButton *> m_buttons;
    QList<QWidget *> m_tabOrder;
    bool m_shownOnce = false;
};
