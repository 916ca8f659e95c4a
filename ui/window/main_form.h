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

class AutoPlay;
class CloseUp;
class ConstructionView;
class GraphView;
class KeyRouter;
class Narrator;
class OperationRunner;
class Presentation;
class QAction;
class QMimeData;
class RecoverySession;
class WindowPlace;
namespace construction {
class Model;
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

    // Runs an operation the user started, once no other runs; a failure
    // that escapes it is shown as the error report, and what it changed
    // before stays changed.
    void runOperation(const std::function<void()> &operation) { run(operation); }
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
    PictureDialog m_pictureDialog;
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
    TButton *btnVariants;    // "Варианты…": printed variants of a test, in the editing panel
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
    bool isEditingMode() const { return m_lesson.isEditing(); }

    Lesson &lesson() { return m_lesson; }
    History &history() { return m_lesson.history(); }
    OperationRunner &runner() { return *m_runner; }
    Presentation &presentation() { return *m_presentation; }
    Narrator &narrator() { return *m_narrator; }

    // The lecture: back one click, to any click of the cycle, at a pace.
    void stepBack();
    // Goes to the place after click `position` of the cycle under way (0 is
    // its start). A long way forward runs in slices from the event loop.
    void jumpTo(int position);
    void toCycleStart();
    void toCycleEnd();
    // The clicks made in the cycle under way, and the clicks it takes.
    int cyclePosition() const { return m_lesson.position(); }
    int cycleLength() const { return m_lesson.cycleLength(); }
    // The most clicks a slice of a jump makes; 0: as many as fit 30 ms.
    void setJumpSlice(int clicks) { m_jumpSliceClicks = clicks; }
    AutoPlay &autoPlay() { return *m_autoPlay; }
    void setAutoPlay(bool on);

    // The presentation.
    static const QList<int> &scaleSteps();
    int scalePercent() const;
    void setScalePercent(int percent);
    void zoomIn();
    void zoomOut();
    qreal scale() const;
    void setFillScreen(bool on);
    bool isFillingScreen() const;
    // The screen blackened in the filled screen and the close-up; the first
    // key or click shows it again.
    void setBlackout(bool on);
    void setCloseUp(bool on);
    bool isCloseUp() const;
    CloseUp *closeUp() const;
    // "Как пользоваться": the keys and what the marks and the words mean.
    void showKeysHelp();
    QString keysHelpText() const;

    // The self-check mode: the learner answers before each click.
    void setSelfCheck(bool on);
    bool isSelfCheck() const { return m_lesson.selfCheck().isOn(); }
    // Takes the vertex into the answer, or out of it when it is there.
    void toggleAnswer(int vertex);
    // The seed of the practice graphs; by default a fresh one each time.
    void setRandomSeed(quint64 seed) { m_randomGraphs.setSeed(seed); }
    void fillRandomGraph();
    void pasteEdges();
    // Writes what is on screen, the window or the close-up when it is shown,
    // as PNG or SVG at the scale chosen in its save dialog.
    void savePicture();
    // "Варианты…": asks how many variants from which seed (the window's seed
    // when it has one, else a fresh one), then prints them or writes a PDF.
    void makeVariants();

    // «Построй сам»: at a stage's start the learner fills its target view
    // himself; «Проверить» judges every cell, «Показать ответ» fills the rest.
    // Any click, a step back or a jump ends it: the conversion writes the view.
    void setConstructing(bool on);
    bool isConstructing() const;
    void checkConstruction();
    void showConstructionAnswer();
    construction::Model &construction() const { return *m_construction; }
    ConstructionView *constructionView() const { return m_constructionView; }

    // At start: offers the graph kept when the program was last ended with
    // unsaved work, then loads the file named on the command line, if any,
    // as "Загрузить" would.
    void openAtStart(const QString &file);
    // What is kept on SIGTERM or SIGHUP: the unsaved edge items, if any.
    std::optional<QStringList> edgesToKeep() const;

    // The window's keys, in the order the key router looks at them.
    QList<QAction *> actions() const { return m_actions->keyed(); }
    // The modes every control follows, as they stand.
    WindowModes modes() const;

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
    // Entering a mode, by the table of modes: the modes it ends end first;
    // false, with the words shown and said, when it is refused.
    bool enter(modes::Mode mode);
    void endMode(modes::Mode mode);
    // Esc: the innermost added mode ends.
    void leaveInnermost();
    // A refusal: its words where the words of the clicks are, until the next
    // key or click, and spoken.
    void refuse(const QString &words);
    // The learner's table over the target the screen shows: the window's or the close-up's.
    void showConstructionOnScreen();
    // «Построй сам» closed by Esc: the table stays on show until the next click.
    void closeConstruction();
    // Shows what the lesson changed: the stage, the marks and words, the
    // drawing, the place in the cycle; and says a click shown.
    void lessonChanged(int changes);
    // A slice of a jump; true when it has arrived.
    bool jumpSlice();
    void updatePosition();
    void autoPlayTick();
    void stopAutoPlayOn(QObject *target, QEvent::Type type, QAction *action);
    // Whether the edit list differs from the graph last saved, loaded or started with.
    bool graphChanged() const;
    // Asks before unsaved work goes; false when the user chose to stay.
    bool mayDiscardGraph();
    void rememberSavedGraph();
    void saveEdgeFile(const QString &path);
    // Scrolls what the click marked into view.
    void revealClick();
    // «Построй сам» after a change of the lesson (Lesson::Change flags): a
    // click, a jump or a re-edit ends a build; a cycle's end takes its
    // results. True when a build ended.
    bool constructionFollows(int changes);
    // «Проверить» or «Показать ответ»: the verdict shown and said.
    void judgeConstruction(const std::function<void()> &judge);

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
    Lesson m_lesson;
    LayoutTable m_layout;
    OperationRunner *m_runner = nullptr;
    WindowActions *m_actions = nullptr;
    WindowPlace *m_place = nullptr;
    Presentation *m_presentation = nullptr;
    std::unique_ptr<AutoPlay> m_autoPlay;
    KeyRouter *m_keys = nullptr;
    Narrator *m_narrator = nullptr;
    practice::RandomGraphs m_randomGraphs;
    // The last variants asked for: their count, file and printer are proposed again.
    VariantsRequest m_variants;
    RecoverySession *m_session = nullptr;
    construction::Model *m_construction = nullptr;
    ConstructionView *m_constructionView = nullptr;
    // The buttons in creation order, and the controls in tab order.
    QList<TButton *> m_buttons;
    QList<QWidget *> m_tabOrder;
    int m_jumpSliceClicks = 0;
    bool m_shownOnce = false;
    // The edit list as last saved, loaded or started with.
    QStringList m_savedEdges;
};
