// The main window: every control of the program and the operations its
// buttons run. The graph itself lives in m_state; modal things go through the
// ModalWorld the window is given.
#pragma once

#include "ui/controls.h"
#include "ui/modal_world.h"
#include "views/graph_state.h"
#include "views/stage_indicator.h"
#include "views/step_report.h"

#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class GraphView;
class KeyRouter;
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

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    // A file dropped on the window loads as through "Загрузить".
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls();
    void centreOnScreen();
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
    // What a click read and wrote, shown on the views and the drawing, and
    // what the next click will read; the words for both under the views and
    // on "Шаг >>". A default report is no click: after a commit or a re-edit.
    void showClick(const StepReport &report);
    // No marks: a click that fails shows nothing of the one before.
    void clearClickMarks();
    void showSummary(const QString &lastClick);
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
    bool m_editingMode = true;
    // The buttons usable only in viewing mode, in the order they are switched.
    QList<TButton *> m_viewingOnly;
    QList<TButton *> m_buttons;
    QList<QWidget *> m_tabOrder;
    KeyRouter *m_keys = nullptr;
    bool m_shown = false;
    bool m_frameUnknown = false; // shown, and the window manager's frame not yet known
};
