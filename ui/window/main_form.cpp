#include "ui/window/main_form.h"

#include "editing/edge_editor.h"
#include "editing/files/edge_file.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/construction_view.h"
#include "ui/presentation/close_up.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/key_router.h"
#include "editing/mode_switch.h"
#include "ui/window/auto_stepper.h"
#include "ui/window/build_control.h"
#include "ui/window/cycle_navigator.h"
#include "ui/window/drawing_entry.h"
#include "ui/window/graph_intake.h"
#include "ui/window/narrator.h"
#include "ui/window/self_check_control.h"
#include "ui/window/unsaved_work.h"
#include "ui/output/output_requests.h"
#include "ui/window/screen_modes.h"
#include "ui/dialogs/keys_help.h"
#include "ui/widgets/lesson_drawing.h"
#include "ui/window/operation_runner.h"
#include "ui/widgets/pictures.h"
#include "ui/presentation/presentation.h"
#include "ui/window/recovery_session.h"
#include "editing/files/recovery_file.h"
#include "ui/window/window_place.h"
#include "views/click_marks.h"
#include "views/step_summary.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

TfrmMain::TfrmMain(ModalWorld &modal, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_modal(modal)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Вирлан"));
    setWindowIcon(applicationIcon());
    setFixedSize(Presentation::BaseWidth, Presentation::BaseHeight);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    m_runner = new OperationRunner(
        [this](const QString &message, const QString &detail) { reportFailure(message, detail); }, this);
    createControls();
    m_narrator = new Narrator(m_lesson, this,
                              {lblStepSummary, btnStep});
    m_place = new WindowPlace(this);
    m_presentation = new Presentation(this, m_layout, *m_place, graphView, m_lesson,
                                      {lblCurViewNote, lblCurView, lblNoteOfView, lblNextView, lblStepSummary});
    // The modes by their table: each part that holds one says how it ends.
    m_modes = std::make_unique<modes::Switch>([this] { return modes(); }, [this](const QString &words) {
        // On a black screen a refusal only shows the screen again.
        if (m_presentation->isBlackout())
            m_screen->setBlackout(false);
        else
            m_narrator->refuse(words);
    });
    const auto changed = [this] { updateControls(); };
    const auto focusStep = [this] { focusStepButton(); };
    m_build = new BuildControl(m_lesson, *m_presentation, *m_narrator, *m_modes,
                               {gridmi, gridms, gridls, lbE, lblStepSummary}, {focusStep, changed}, this);
    m_screen = new ScreenModes(*m_presentation, *m_build, *m_narrator, *m_modes, {focusStep, changed}, this);
    m_navigator = new CycleNavigator(m_lesson, *m_runner, *m_narrator, *m_modes, lblPosition, sldPosition, changed,
                                     this);
    m_autoPlay = new AutoStepper(m_lesson, *m_runner, *m_narrator, *m_modes, m_modal.makeTicker(),
                                 {[this] { return btnStep->isEnabled(); }, [this] { btnStepClick(btnStep); }, changed},
                                 this);
    m_selfCheck = new SelfCheckControl(m_lesson, *m_narrator, *m_modes, changed, this);
    m_intake = new GraphIntake(m_lesson, *m_runner, *m_narrator,
                               {[this](const QString &text, const QString &detail) {
                                    this->modal([&] {
                                        m_modal.showMessage(this, text, QStringLiteral("Ошибка"), MessageIcon::Error,
                                                            detail);
                                    });
                                },
                                [this](const QString &path) {
                                    if (m_unsaved->mayDiscard())
                                        loadEdgeFile(path);
                                }},
                               this);
    m_outputs = new OutputRequests(
        m_modal, this,
        {[this](const std::function<void()> &call) { this->modal(call); },
         [this]() -> QWidget * {
             return m_screen->isCloseUp() ? static_cast<QWidget *>(m_screen->closeUp()) : this;
         },
         [this] { return m_screen->isFillingScreen(); },
         [this] {
             return QList<QWidget *> {grbListOfE, grbMatrixInced, grbMatrixOfV, grbListsSm, lblArrow1, shpArrow1,
                                      lblArrow2, shpArrow2, lblArrow3, shpArrow3, lblArrow4, shpArrow4_1,
                                      shpArrow4_2, shpArrow4_3, graphView, lblStepSummary};
         },
         [this] { return m_intake->seed(); },
         [this](const QString &message, const QString &detail) { showError(message, detail); },
         [this](const QString &words) { m_narrator->say(words); },
         [this] { return m_lesson.shownPosition(); }});
    m_modes->onEnd(modes::Mode::AutoPlay, [this] { m_autoPlay->setRunning(false); });
    m_modes->onEnd(modes::Mode::CloseUp, [this] { m_screen->setCloseUp(false); });
    m_modes->onEnd(modes::Mode::FilledScreen, [this] { m_screen->setFillScreen(false); });
    m_modes->onEnd(modes::Mode::Blackout, [this] { m_screen->setBlackout(false); });
    m_modes->onEnd(modes::Mode::Building, [this] { m_build->setOn(false); });
    m_modes->onEnd(modes::Mode::Jump, [this] { m_runner->stopSlices(); });
    m_modes->onEscape(modes::Mode::Building, [this] { m_build->close(); });
    createActions();
    wireEvents();
    // «Проверить» and «Показать ответ» stand in the strip under the tables: last in the tab order.
    m_tabOrder << m_build->view()->checkButton() << m_build->view()->answerButton();
    m_keys = new KeyRouter(this, m_buttons, m_tabOrder, m_actions->keyed());
    connect(m_keys, &KeyRouter::pressed, this, &TfrmMain::pressed);
    // On a black screen the first key or click shows it again, and only that.
    m_keys->setGate([this](const QEvent *event) {
        if (!modes::eatsInput(modes()))
            return false;
        const bool repeat = event->type() != QEvent::MouseButtonPress
                            && static_cast<const QKeyEvent *>(event)->isAutoRepeat();
        if (event->type() != QEvent::ShortcutOverride && !repeat)
            m_screen->setBlackout(false);
        return true;
    });
    m_keys->setEnterWantsChosenFocus([this] { return modes::enterWantsChosenFocus(modes()); });
    // While a screen reader reads the window, a focused table or list keeps
    // the keys that move through it; presenting, the remote's keys step as ever.
    m_keys->setKeptByControl([this](const QKeyEvent *key, QWidget *focused) {
        // The learner's own table takes what he types, and the keys that move in it.
        if (focused && focused == m_build->view()->grid()) {
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            switch (key->key()) {
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
            // Enter in the table is no click of «Шаг >>», which would end the build.
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return true;
            // No cell takes them: presenting, they blacken the screen.
            case Qt::Key_B:
            case Qt::Key_Period:
                return !m_screen->isFillingScreen() && !m_screen->isCloseUp();
            default:
                return !key->text().isEmpty() && key->text().at(0).isPrint();
            }
        }
        if (!QAccessible::isActive() || m_screen->isFillingScreen() || m_screen->isCloseUp()
            || !qobject_cast<QAbstractItemView *>(focused) || (key->modifiers() & Qt::ControlModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
        }
    });
    FormCreate(nullptr);
    m_unsaved = new UnsavedWork(state(), *m_runner,
                                {[this] {
                                     SaveChanges answer = SaveChanges::Cancel;
                                     this->modal([&] { answer = m_modal.askSaveChanges(this); });
                                     return answer;
                                 },
                                 [this] { return saveAs(); },
                                 [this](const QString &question) {
                                     bool yes = false;
                                     this->modal([&] { yes = m_modal.askYesNo(this, question); });
                                     return yes;
                                 },
                                 [this] { restartCycle(); }, changed,
                                 [this](const QString &message, const QString &detail) {
                                     reportFailure(message, detail);
                                 },
                                 [this] { return m_modal.makeTicker(); }},
                                this);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        m_unsaved->install(*app);
    updateControls();
    m_narrator->refresh();
    m_navigator->showPosition();
}

TfrmMain::~TfrmMain()
{
    // The key router first: the buttons deleted after it may hand the focus
    // on, and no half-destroyed button is told that it is active.
    delete m_keys;
    m_keys = nullptr;
}

void TfrmMain::wireEvents()
{
    connect(&m_lesson, &Lesson::changed, this, &TfrmMain::lessonChanged);
    // A jump's end, and the end of every wait, shows in the controls.
    connect(m_runner, &OperationRunner::idle, this, [this] {
        updateControls();
        m_navigator->showPosition();
    });
    connect(m_presentation, &Presentation::placed, this, [this] {
        m_narrator->refresh();
        updateControls();
    });
    connect(graphView, &GraphView::vertexClicked, this,
            [this](int vertex) { run([this, vertex] { m_selfCheck->toggleAnswer(vertex); }); });
    // While the graph is edited, edges are entered on the drawing: two vertices
    // clicked add an edge as «Добавить» does, an edge's line selects its item.
    m_entry = new DrawingEntry(m_lesson, *graphView, *m_narrator,
                               {[this](const QString &words) { showError(words); },
                                [this] { lb->setFocus(Qt::MouseFocusReason); }, [this] { updateControls(); }},
                               this);
    m_entry->setObjectName(QStringLiteral("drawingEntry"));
    connect(graphView, &GraphView::vertexClicked, this,
            [this](int vertex) { run([this, vertex] { m_entry->vertexClicked(vertex); }); });
    connect(graphView, &GraphView::edgeClicked, this,
            [this](int item) { run([this, item] { m_entry->edgeClicked(item); }); });
    // Esc drops a vertex chosen before anything else while the graph is edited.
    m_modes->onEnd(modes::Mode::VertexChosen, [this] { m_entry->dropChoice(); });
    // Delete in the edit list deletes the selected edge and selects the next,
    // so that Delete held down clears the list.
    connect(lb, &TListBox::deletePressed, this, [this] {
        run([this] {
            const int at = state().lb.ItemIndex();
            if (at < 0)
                return;
            btnDeleteSelectedClick(nullptr);
            state().lb.setItemIndex(std::min(at, state().lb.Count() - 1));
        });
    });
}

void TfrmMain::run(const std::function<void()> &operation)
{
    // The controls follow once nothing runs any more (the runner's idle).
    m_runner->run(operation);
}

void TfrmMain::reportFailure(const QString &message, const QString &detail)
{
    modal([&] { m_modal.showMessage(this, errorReportText(message), windowTitle(), MessageIcon::Error, detail); });
    updateControls();
}

QString TfrmMain::errorReportText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void TfrmMain::modal(const std::function<void()> &call)
{
    // The window's own focus child: kept while another window (a dialog shown
    // just before) is active, and the window itself when no control has it.
    QPointer<QWidget> focused = focusWidget();
    // No automatic click under a box or a dialog, no box on a black screen.
    m_modes->enter(modes::Mode::Dialog);
    call();
    // The box or dialog has gone: the window takes the activation back, which
    // a window manager does not always give it when a dialog and a question
    // over it close one after the other.
    if (isVisible() && !isActiveWindow() && !QApplication::activeModalWidget())
        activateWindow();
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
    else if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TfrmMain::showError(const QString &message, const QString &detail)
{
    modal([&] { m_modal.showMessage(this, message, QStringLiteral("Ошибка"), MessageIcon::None, detail); });
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    m_place->shown();
    if (first) {
        if (QWidget *stop = m_keys->firstTabStop())
            stop->setFocus(Qt::TabFocusReason);
    }
}

bool TfrmMain::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (m_place)
        m_place->windowEvent(event);
    return handled;
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_presentation->windowResized();
}

modes::State TfrmMain::modes() const
{
    modes::State now;
    now.editing = m_lesson.isEditing();
    now.selfCheck = m_lesson.selfCheck().isOn();
    now.autoPlay = m_autoPlay && m_autoPlay->isRunning();
    now.fillScreen = m_presentation->isFillingScreen();
    now.closeUp = m_presentation->isCloseUp();
    now.canStepBack = m_lesson.canStepBack();
    now.jumping = m_runner->isRunningInSlices();
    now.blackout = m_presentation->isBlackout();
    now.constructing = m_build && m_build->isOn();
    now.vertexChosen = m_entry && m_entry->isChoosing();
    return now;
}

void TfrmMain::updateControls()
{
    if (!m_actions)
        return;
    m_actions->update(modes());
    if (m_autoPlay) {
        lblAuto->setCaption(m_autoPlay->words());
        if (CloseUp *closeUp = m_presentation->closeUp())
            closeUp->setAutoPlay(m_autoPlay->isRunning(), m_autoPlay->pace());
    }
    lblScore->setCaption(m_lesson.selfCheck().tallyWords());
}

void TfrmMain::PaintArrow(TLabel *head, TShape *shaft, const QColor &color)
{
    // Each click paints every arrow; one that keeps its colour is not repainted.
    if (head->fontColor() == color && shaft->penColor() == color && shaft->brushColor() == color)
        return;
    head->setFontColor(color);
    shaft->setPenColor(color);
    shaft->setBrushColor(color);
}

void TfrmMain::applyTransition(const stage::Transition &transition)
{
    // A label that keeps its name is left alone: a screen reader hears a
    // stage label change only when the stage does.
    for (const auto &[label, name] : {std::pair{lblCurView, transition.curView}, std::pair{lblNextView, transition.nextView}}) {
        if (label->text() == name && label->accessibleName() == name)
            continue;
        label->setCaption(name);
        label->setAccessibleName(name);
    }
    const auto headOf = [this](stage::Head h) {
        switch (h) {
        case stage::Head::Arrow1: return lblArrow1;
        case stage::Head::Arrow2: return lblArrow2;
        case stage::Head::Arrow3: return lblArrow3;
        case stage::Head::Arrow4: return lblArrow4;
        }
        return lblArrow1;
    };
    const auto shaftOf = [this](stage::Shaft s) {
        switch (s) {
        case stage::Shaft::Arrow1: return shpArrow1;
        case stage::Shaft::Arrow2: return shpArrow2;
        case stage::Shaft::Arrow3: return shpArrow3;
        case stage::Shaft::Arrow4_1: return shpArrow4_1;
        case stage::Shaft::Arrow4_2: return shpArrow4_2;
        case stage::Shaft::Arrow4_3: return shpArrow4_3;
        }
        return shpArrow1;
    };
    for (const stage::Paint &p : transition.paints)
        PaintArrow(headOf(p.head), shaftOf(p.shaft), p.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

void TfrmMain::FormCreate(QObject *)
{
    btnHelp->setText(QString());
    state().FormCreate();
}

void TfrmMain::btnExitClick(QObject *)
{
    if (!m_unsaved->mayDiscard())
        return;
    m_modal.endProcess(0);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The end of the session has asked already.
    if (m_unsaved->settledBySession()) {
        event->accept();
        return;
    }
    // While another operation runs, the window closes once it has ended.
    if (m_runner->isBusy()) {
        event->ignore();
        m_runner->run([this] { QTimer::singleShot(0, this, [this] { close(); }); });
        return;
    }
    // Nothing runs: the question comes at once.
    bool discard = false;
    m_runner->runIfIdle([&] { discard = m_unsaved->mayDiscard(); });
    updateControls();
    if (discard)
        event->accept();
    else
        event->ignore();
}

QString TfrmMain::aboutText()
{
    return QStringLiteral("Программа написана командой разработчиков «Вирлан».\r\n1.12.2026 - 15.12.2026");
}

void TfrmMain::btnHelpClick(QObject *)
{
    modal([&] { m_modal.showMessage(this, aboutText(), QStringLiteral("О программе"), MessageIcon::None, QString()); });
}

void TfrmMain::btnAddEClick(QObject *)
{
    const QString a = mskV1->text();
    const QString b = mskV2->text();
    const QString refusal = editor::checkNewEdge(a, b, state().lb);
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    const QString item = edgeitem::make(a, b);
    state().addEdge(item);
    m_narrator->say(summary::edgeAdded(item));
}

void TfrmMain::btnDeleteSelectedClick(QObject *)
{
    const int at = state().lb.ItemIndex();
    const QString item = at >= 0 ? state().lb.Items(at) : QString();
    if (state().deleteSelectedEdge())
        m_narrator->say(summary::edgeDeleted(item));
}

void TfrmMain::btnOKClick(QObject *)
{
    if (state().CountE < 1) {
        showError(editor::emptyGraphMessage());
        return;
    }
    m_lesson.commit();
    m_narrator->say(m_narrator->cycleStartWords());
}

void TfrmMain::btnCreateGraphClick(QObject *)
{
    if (!m_modes->enter(modes::Mode::Editing))
        return;
    m_lesson.reedit();
}

void TfrmMain::btnStepClick(QObject *)
{
    const StepReport report = m_lesson.step();
    // The restart at the end of a cycle gives "Шаг >>" the focus.
    if (report.cycleEnded)
        focusStepButton();
}

void TfrmMain::lessonChanged(int changes)
{
    m_narrator->dropNotice();
    const bool buildEnded = m_build->follow(changes);
    if (changes & Lesson::Mode)
        updateControls();
    if (changes & Lesson::ClickShown)
        applyTransition(stage::stateOf(state().StepStage));
    lessondrawing::follow(*graphView, m_lesson, changes);
    if (changes & (Lesson::ClickShown | Lesson::Answer | Lesson::Mode))
        m_narrator->refresh();
    if (changes & Lesson::ClickShown) {
        // A selected cell would look like a mark: each click starts with none.
        for (TStringGrid *grid : {gridmi, gridms, gridls})
            grid->clearSelection();
        m_navigator->showPosition();
        revealClick();
    }
    // Within an operation the controls follow once it has ended.
    if (!m_runner->isBusy())
        updateControls();

    // What a learner who cannot see the window hears of a click.
    if (changes & Lesson::ClickShown)
        m_narrator->clickShown(buildEnded);
}

void TfrmMain::revealClick()
{
    const StepReport &report = m_lesson.shownClick();
    gridmi->reveal(clickmarks::inView(View::gridmi, report, state()));
    gridms->reveal(clickmarks::inView(View::gridms, report, state()));
    gridls->reveal(clickmarks::inView(View::gridls, report, state()));
    const QRect items = clickmarks::inView(View::lbE, report, state());
    if (!items.isEmpty())
        lbE->reveal(items.top(), items.bottom());
}

void TfrmMain::focusStepButton()
{
    if (btnStep->isEnabled() && btnStep->isVisible())
        btnStep->setFocus(Qt::OtherFocusReason);
}

bool TfrmMain::runFileDialog(FileDialog &dialog, bool (ModalWorld::*execute)(QWidget *, FileDialog &))
{
    dialog.InitialDir = m_modal.currentDirectory();
    bool confirmed = false;
    modal([&] { confirmed = (m_modal.*execute)(this, dialog); });
    return confirmed;
}

void TfrmMain::btnSaveFileClick(QObject *)
{
    saveAs();
}

bool TfrmMain::saveAs()
{
    if (!runFileDialog(svdlg, &ModalWorld::executeSave))
        return false;
    svdlg.FileName = edgefile::withTxtExtension(svdlg.FileName);
    edgefile::saveFile(svdlg.FileName, state().lb.itemList());
    m_unsaved->remember();
    return true;
}

void TfrmMain::btnLoadFileClick(QObject *)
{
    if (!m_unsaved->mayDiscard())
        return;
    if (!runFileDialog(opndlg, &ModalWorld::executeOpen))
        return;
    loadEdgeFile(opndlg.FileName);
}

void TfrmMain::loadEdgeFile(const QString &path)
{
    // The whole file is read and checked before anything changes, so a bad
    // file leaves the graph as it was.
    const std::vector<edgefile::VertexPair> pairs = edgefile::loadFile(path);
    if (pairs.empty()) {
        showError(editor::emptyGraphMessage(), edgefile::noPairsDetail(path));
        return;
    }
    state().replaceEdges(edgefile::itemsOf(pairs));
    m_unsaved->remember();
    restartCycle();
}

void TfrmMain::restartCycle()
{
    // A fresh cycle as one change of the lesson, with the focus staying where it was.
    QPointer<QWidget> focused = focusWidget();
    m_modes->enter(modes::Mode::Editing);
    m_lesson.restart();
    m_narrator->say(m_narrator->cycleStartWords());
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::openAtStart(const QString &file)
{
    run([this, file] {
        const bool recovered = m_unsaved->offerRecovered();
        if (!file.isEmpty() && (!recovered || m_unsaved->mayDiscard()))
            loadEdgeFile(file);
    });
}

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_intake->droppedFile(event->mimeData()).isEmpty())
        event->ignore(); // the no-entry cursor
    else
        event->acceptProposedAction();
}

void TfrmMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_intake->droppedFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    const QString path = m_intake->droppedFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_intake->drop(path);
}
