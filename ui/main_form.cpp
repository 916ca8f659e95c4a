#include "ui/main_form.h"

#include "editing/edge_editor.h"
#include "editing/edge_file.h"
#include "ui/accessibility.h"
#include "ui/close_up.h"
#include "ui/graph_view.h"
#include "ui/key_router.h"
#include "ui/pictures.h"
#include "views/autoplay.h"
#include "views/click_marks.h"
#include "views/failures.h"
#include "views/step_summary.h"
#include "views/stepper.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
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
    setFixedSize(785, 654);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    createControls();
    createActions();
    m_autoPlay = std::make_unique<AutoPlay>(m_modal.makeTicker(), [this] { autoPlayTick(); });
    setEditingMode(true);
    wireEvents();
    m_keys = new KeyRouter(this, m_buttons, m_tabOrder, m_actions);
    connect(m_keys, &KeyRouter::pressed, this, &TfrmMain::stopAutoPlayOn);
    // The cycle's length follows the edit list.
    connect(&m_state.lb, &QAbstractItemModel::modelReset, this, [this] { m_cycleLength = -1; });
    connect(&m_state.lb, &QAbstractItemModel::rowsInserted, this, [this] { m_cycleLength = -1; });
    connect(&m_state.lb, &QAbstractItemModel::rowsRemoved, this, [this] { m_cycleLength = -1; });
    FormCreate(nullptr);
    rememberSavedGraph();
    updateLectureControls();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::wireEvents()
{
    const auto wire = [this](QPushButton *button, void (TfrmMain::*operation)(QObject *)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, operation] { runOperation([&] { (this->*operation)(button); }); });
    };
    wire(btnStep, &TfrmMain::btnStepClick);
    wire(btnExit, &TfrmMain::btnExitClick);
    wire(btnHelp, &TfrmMain::btnHelpClick);
    wire(btnCreateGraph, &TfrmMain::btnCreateGraphClick);
    wire(btnLoadFile, &TfrmMain::btnLoadFileClick);
    wire(btnSaveFile, &TfrmMain::btnSaveFileClick);
    wire(btnAddE, &TfrmMain::btnAddEClick);
    wire(btnDeleteSelected, &TfrmMain::btnDeleteSelectedClick);
    wire(btnOK, &TfrmMain::btnOKClick);

    // The added controls run their operations through the same wrapper.
    const auto run = [this](QAbstractButton *button, std::function<void()> operation) {
        connect(button, &QAbstractButton::clicked, this, [this, operation] { runOperation(operation); });
    };
    run(btnStepBack, [this] { stepBack(); });
    run(btnAuto, [this] { setAutoPlay(btnAuto->isChecked()); });
    run(btnSelfCheck, [this] { setSelfCheck(btnSelfCheck->isChecked()); });
    run(btnFillScreen, [this] { setFillScreen(!m_fillScreen); });
    run(btnCloseUp, [this] { setCloseUp(!isCloseUp()); });
    run(btnRandomGraph, [this] { fillRandomGraph(); });
    connect(sldPosition, &QSlider::valueChanged, this, [this](int position) {
        if (!m_busy && position != cyclePosition())
            runOperation([&] { jumpTo(position); });
    });
    connect(graphView, &GraphView::vertexClicked, this, [this](int vertex) { toggleAnswer(vertex); });
    // Delete in the edit list deletes the selected edge and selects the next,
    // so that Delete held down clears the list.
    connect(lb, &TListBox::deletePressed, this, [this] {
        runOperation([this] {
            const int at = m_state.lb.ItemIndex();
            if (at < 0)
                return;
            btnDeleteSelectedClick(nullptr);
            m_state.lb.setItemIndex(std::min(at, m_state.lb.Count() - 1));
        });
    });
    connect(&m_frameWatch, &QTimer::timeout, this, &TfrmMain::lookForFrame);
}

void TfrmMain::runOperation(const std::function<void()> &operation)
{
    QString failure;
    QString detail;
    try {
        operation();
        return;
    } catch (const OperationFailure &f) {
        failure = f.message();
        detail = f.detail();
    } catch (const std::bad_alloc &) {
        failure = QStringLiteral("Out of memory");
    }
    modal([&] { m_modal.showMessage(this, errorReportText(failure), windowTitle(), MessageIcon::Error, detail); });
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
    // No automatic click under a box or a dialog.
    setAutoPlay(false);
    call();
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
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    centreOnScreen();
    m_firstPlace = geometry().topLeft();
    // A window manager may add its frame only after the window is mapped:
    // centre once more, with the frame, as soon as it is known.
    m_frameUnknown = frameSides().isNull();
    if (QWidget *first = m_keys->firstTabStop())
        first->setFocus(Qt::TabFocusReason);
}

bool TfrmMain::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (m_frameUnknown) {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
            && !frameSides().isNull()) {
            m_frameUnknown = false;
            centreOnScreen();
        } else if (type == QEvent::WindowActivate && !m_frameWatch.isActive()) {
            // Active without a frame: the frame may still be on its way (a
            // busy window manager tells it a little later, with no event
            // for the window), or there is none. Looked for three seconds.
            m_frameLooks = 0;
            m_frameWatch.start(100);
        }
    }
    return handled;
}

void TfrmMain::setEditingMode(bool editing)
{
    if (editing)
        moveFocusOutOf({m_viewingOnly.begin(), m_viewingOnly.end()});
    else
        moveFocusOutOf({grbSetGraph});

    m_editingMode = editing;
    for (TButton *b : m_viewingOnly)
        b->setEnabled(!editing);
    grbSetGraph->setVisible(editing);
    updateLectureControls();
}

void TfrmMain::moveFocusOutOf(const QList<QWidget *> &controls)
{
    QWidget *focused = focusWidget();
    if (!focused)
        return;
    for (QWidget *control : controls) {
        if (focused == control || control->isAncestorOf(focused)) {
            setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TfrmMain::PaintArrow(TLabel *head, TShape *shaft, const QColor &color)
{
    head->setFontColor(color);
    shaft->setPenColor(color);
    shaft->setBrushColor(color);
}

void TfrmMain::applyTransition(const stage::Transition &transition)
{
    lblCurView->setCaption(transition.curView);
    lblNextView->setCaption(transition.nextView);
    lblCurView->setAccessibleName(transition.curView);
    lblNextView->setAccessibleName(transition.nextView);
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
    if (m_closeUp)
        m_closeUp->setStage(m_state.StepStage, transition.curView, transition.nextView);
}

void TfrmMain::FormCreate(QObject *)
{
    btnHelp->setText(QString());
    m_state.FormCreate();
}

void TfrmMain::btnExitClick(QObject *)
{
    if (!mayDiscardGraph())
        return;
    m_modal.endProcess(0);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    bool discard = false;
    runOperation([&] { discard = mayDiscardGraph(); });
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
    const QString refusal = editor::checkNewEdge(a, b, m_state.lb);
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    const QString item = edgeitem::make(a, b);
    m_state.addEdge(item);
    say(summary::edgeAdded(item));
}

void TfrmMain::btnDeleteSelectedClick(QObject *)
{
    const int at = m_state.lb.ItemIndex();
    const QString item = at >= 0 ? m_state.lb.Items(at) : QString();
    if (m_state.deleteSelectedEdge())
        say(summary::edgeDeleted(item));
}

void TfrmMain::btnOKClick(QObject *)
{
    if (m_state.CountE < 1) {
        showError(editor::emptyGraphMessage());
        return;
    }
    setEditingMode(false);
    editor::commitViews(m_state);
    // The commit that ends a cycle is part of that click; any other starts a new history.
    const bool byUser = !m_history.isRecording();
    if (byUser)
        restartHistory();
    showClick(StepReport());
    if (byUser)
        say(summary::graphCommitted(m_state.CountE) + QLatin1Char('\n') + btnStep->accessibleDescription());
}

void TfrmMain::btnCreateGraphClick(QObject *)
{
    if (!m_history.isRecording()) {
        setAutoPlay(false);
        setCloseUp(false);
        setSelfCheck(false);
    }
    setEditingMode(true);
    editor::resetViews(m_state);
    applyTransition(stage::reset());
    if (!m_history.isRecording())
        restartHistory();
    showClick(StepReport());
}

void TfrmMain::btnStepClick(QObject *)
{
    StepReport report;
    try {
        report = makeClick(true);
    } catch (...) {
        // A click that fails leaves no marks of the click before it.
        clearClickMarks();
        throw;
    }
    showClick(report);
    afterClick(report, true);
}

StepReport TfrmMain::makeClick(bool focusAtRestart)
{
    m_history.beginClick();
    StepReport report;
    try {
        report = stepper::stepClick(m_state);
    } catch (...) {
        m_history.abandonClick();
        throw;
    }
    if (report.stageEnded)
        applyTransition(stage::advance(report.stage));
    if (report.cycleEnded) {
        // The restart re-edits and commits; the focus goes out of the
        // buttons it disables, and then to "Шаг >>" or back where it was.
        QPointer<QWidget> focused = focusWidget();
        btnCreateGraphClick(nullptr);
        btnOKClick(nullptr);
        if (focusAtRestart)
            focusStepButton();
        else if (focused && focused->isVisible() && focused->isEnabled())
            focused->setFocus(Qt::OtherFocusReason);
    }
    m_history.endClick();
    return report;
}

void TfrmMain::clearClickMarks()
{
    clickmarks::show(m_state, StepReport());
    graphView->clearMarks();
}

void TfrmMain::showClick(const StepReport &report)
{
    clickmarks::show(m_state, report);
    clickmarks::outlineNextRead(m_state, !m_editingMode);
    if (report.cycleEnded)
        graphView->clearMarks();
    else
        graphView->setLastClick(report);
    m_lastReport = report;
    refreshSummary();
    updatePosition();
    if (m_closeUp)
        m_closeUp->showClick(report);
    revealClick(report);
}

void TfrmMain::revealClick(const StepReport &report)
{
    // In each view: what the click wrote there, else what it read, else what
    // the next click will read.
    const auto cellsOf = [](View view, const Spots &spots) {
        QRect cells;
        for (const Spot &spot : spots) {
            if (spot.view == view || (view == View::lbE && spot.view == View::lb))
                cells |= QRect(spot.col, spot.row, 1, 1);
        }
        return cells;
    };
    const auto shown = [&](View view, const QRect &next) {
        QRect cells = cellsOf(view, report.written);
        if (cells.isEmpty())
            cells = cellsOf(view, report.read);
        return cells.isEmpty() ? next : cells;
    };
    const struct { View view; StringGrid &model; TStringGrid *grid; } grids[] = {
        {View::gridmi, m_state.gridmi, gridmi}, {View::gridms, m_state.gridms, gridms}, {View::gridls, m_state.gridls, gridls}};
    for (const auto &g : grids) {
        const QRect cells = shown(g.view, g.model.nextRead());
        g.grid->reveal(cells);
        if (m_closeUp && m_closeUpShown)
            m_closeUp->grid(g.view)->reveal(cells);
    }
    const int next = m_state.lbE.nextRead();
    const QRect items = shown(View::lbE, next >= 0 ? QRect(0, next, 1, 1) : QRect());
    if (!items.isEmpty()) {
        lbE->reveal(items.top(), items.bottom());
        if (m_closeUp && m_closeUpShown)
            m_closeUp->edgeList()->reveal(items.top(), items.bottom());
    }
}

void TfrmMain::refreshSummary()
{
    QString last;
    QString lastFull;
    QString next;
    QString nextFull;
    if (!m_editingMode) {
        last = summary::lastClick(m_lastReport, summary::Detail::Screen);
        lastFull = summary::lastClick(m_lastReport, summary::Detail::Full);
        if (m_selfCheck) {
            next = selfcheck::question(m_state) + QLatin1Char(' ') + selfcheck::answerWords(m_answer);
            nextFull = next;
        } else {
            next = summary::nextClick(m_state, summary::Detail::Screen);
            nextFull = summary::nextClick(m_state, summary::Detail::Full);
        }
    }
    const QFontMetrics metrics(lblStepSummary->font());
    const int width = lblStepSummary->width();
    if (!m_verdictWords.isEmpty()) {
        // The verdict first; the click's words beside it where they fit, and
        // always on the tooltip and for the screen reader.
        const QString both = last.isEmpty() ? m_verdictWords : m_verdictWords + QStringLiteral(". ") + last;
        last = metrics.horizontalAdvance(both) <= width ? both : m_verdictWords;
        lastFull = lastFull.isEmpty() ? m_verdictWords : m_verdictWords + QStringLiteral(". ") + lastFull;
    }
    // The lines are written to fit; a line that still would not is cut, and
    // stays whole on "Шаг >>".
    lblStepSummary->setText(metrics.elidedText(last, Qt::ElideRight, width) + QLatin1Char('\n')
                            + metrics.elidedText(next, Qt::ElideRight, width));
    const QString full = lastFull.isEmpty() ? nextFull : lastFull + QLatin1Char('\n') + nextFull;
    btnStep->setToolTip(full);
    btnStep->setAccessibleDescription(full);
    if (m_closeUp)
        m_closeUp->setWords(lastFull.isEmpty() ? nextFull : lastFull + QLatin1Char('\n') + nextFull, full);
}

void TfrmMain::afterClick(const StepReport &report, bool judged)
{
    judgeClick(report, judged);
    refreshSummary();
    // What a learner who cannot see the window hears: the first line, then
    // the second; at a stage's end the stage, and after going back or a
    // jump the place in the cycle.
    QString heard = btnStep->accessibleDescription();
    if (report.stageEnded || report.cycleEnded)
        heard += QStringLiteral("\n%1 %2").arg(lblCurViewNote->text(), lblCurView->text());
    if (!judged)
        heard += QLatin1Char('\n') + lblPosition->text();
    say(heard);
}

void TfrmMain::say(const QString &text)
{
    if (!text.isEmpty())
        Announcer::of(this)->say(text);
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
    if (!runFileDialog(svdlg, &ModalWorld::executeSave))
        return;
    svdlg.FileName = edgefile::withTxtExtension(svdlg.FileName);
    saveEdgeFile(svdlg.FileName);
}

void TfrmMain::saveEdgeFile(const QString &path)
{
    edgefile::saveFile(path, m_state.lb.items());
    rememberSavedGraph();
}

void TfrmMain::btnLoadFileClick(QObject *)
{
    if (!mayDiscardGraph())
        return;
    if (!runFileDialog(opndlg, &ModalWorld::executeOpen))
        return;
    loadEdgeFile(opndlg.FileName);
}

void TfrmMain::rememberSavedGraph()
{
    m_savedEdges = m_state.lb.items();
}

bool TfrmMain::graphChanged() const
{
    return !editor::sameGraph(m_state.lb.items(), m_savedEdges);
}

bool TfrmMain::mayDiscardGraph()
{
    if (!graphChanged())
        return true;
    setAutoPlay(false);
    SaveChanges answer = SaveChanges::Cancel;
    modal([&] { answer = m_modal.askSaveChanges(this); });
    switch (answer) {
    case SaveChanges::Discard:
        return true;
    case SaveChanges::Cancel:
        return false;
    case SaveChanges::Save:
        break;
    }
    // Saved through the save dialog; cancelling it, or a save that fails,
    // keeps the graph and the window.
    if (!runFileDialog(svdlg, &ModalWorld::executeSave))
        return false;
    svdlg.FileName = edgefile::withTxtExtension(svdlg.FileName);
    saveEdgeFile(svdlg.FileName);
    return true;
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
    m_state.replaceEdges(edgefile::itemsOf(pairs));
    rememberSavedGraph();
    // A loaded graph starts a fresh cycle. Its re-edit disables "Загрузить"
    // for a moment; the focus comes back to where it was, as after a commit alone.
    QPointer<QWidget> focused = focusWidget();
    btnCreateGraphClick(nullptr);
    btnOKClick(nullptr);
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
}

QString TfrmMain::droppedFile(const QMimeData *data) const
{
    // Where "Загрузить" could be clicked, and a single local file only.
    if (!btnLoadFile->isEnabled() || !data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedFile(event->mimeData()).isEmpty())
        event->ignore(); // the no-entry cursor
    else
        event->acceptProposedAction();
}

void TfrmMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppedFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    // The drop is confirmed to the dragging program first; the load, with
    // its question and any message box, comes after, so it never waits.
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] {
        if (!btnLoadFile->isEnabled())
            return;
        runOperation([&] {
            if (mayDiscardGraph())
                loadEdgeFile(path);
        });
    });
}
