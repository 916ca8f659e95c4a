#include "ui/main_form.h"

#include "editing/edge_editor.h"
#include "editing/edge_file.h"
#include "ui/accessibility.h"
#include "ui/graph_view.h"
#include "ui/key_router.h"
#include "ui/pictures.h"
#include "views/click_marks.h"
#include "views/failures.h"
#include "views/step_summary.h"
#include "views/stepper.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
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
    setEditingMode(true);
    wireEvents();
    m_keys = new KeyRouter(this);
    FormCreate(nullptr);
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
    // A window manager may add its frame only after the window is mapped:
    // centre once more, with the frame, as soon as it is known.
    m_frameUnknown = frameGeometry().size() == size();
    if (QWidget *first = m_keys->firstTabStop())
        first->setFocus(Qt::TabFocusReason);
}

bool TfrmMain::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (m_frameUnknown) {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
            && frameGeometry().size() != size()) {
            m_frameUnknown = false;
            centreOnScreen();
        } else if (type == QEvent::WindowActivate) {
            // Active without a frame: there is none to wait for.
            m_frameUnknown = false;
        }
    }
    return handled;
}

void TfrmMain::centreOnScreen()
{
    // Centred on the screen, frame included; an edge that would go off the
    // screen goes to 0.
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size().expandedTo(size());
    move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
         area.top() + std::max(0, (area.height() - outer.height()) / 2));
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
}

void TfrmMain::FormCreate(QObject *)
{
    btnHelp->setText(QString());
    m_state.FormCreate();
}

void TfrmMain::btnExitClick(QObject *)
{
    m_modal.endProcess(0);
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
    m_state.addEdge(edgeitem::make(a, b));
    Announcer::of(this)->say(QStringLiteral("Добавлено ребро ") + edgeitem::make(a, b));
}

void TfrmMain::btnDeleteSelectedClick(QObject *)
{
    const QString gone = m_state.lb.ItemIndex() < 0 ? QString() : m_state.lb.Items(m_state.lb.ItemIndex());
    m_state.deleteSelectedEdge();
    if (!gone.isEmpty())
        Announcer::of(this)->say(QStringLiteral("Удалено ребро ") + gone);
}

void TfrmMain::btnOKClick(QObject *)
{
    if (m_state.CountE < 1) {
        showError(editor::emptyGraphMessage());
        return;
    }
    setEditingMode(false);
    editor::commitViews(m_state);
    showClick(StepReport());
    Announcer::of(this)->say(QStringLiteral("Граф задан: %1 %2\n").arg(m_state.CountE).arg(summary::edgesWord(m_state.CountE))
                             + btnStep->accessibleDescription());
}

void TfrmMain::btnCreateGraphClick(QObject *)
{
    setEditingMode(true);
    editor::resetViews(m_state);
    applyTransition(stage::reset());
    showClick(StepReport());
}

void TfrmMain::btnStepClick(QObject *)
{
    // A click that fails leaves no marks of the click before it.
    clearClickMarks();
    const StepReport report = stepper::stepClick(m_state);
    if (report.stageEnded)
        applyTransition(stage::advance(report.stage));
    if (report.cycleEnded) {
        btnCreateGraphClick(nullptr);
        btnOKClick(nullptr);
        focusStepButton();
    }
    showClick(report);
    Announcer::of(this)->say(btnStep->accessibleDescription() + (report.stageEnded || report.cycleEnded
        ? QStringLiteral("\n%1 %2").arg(lblCurViewNote->text(), lblCurView->text()) : QString()));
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
    showSummary(summary::lastClick(report));
}

void TfrmMain::showSummary(const QString &lastClick)
{
    const QString next = m_editingMode ? QString() : summary::nextClick(m_state);
    const QString last = m_editingMode ? QString() : lastClick;
    const QString both = last.isEmpty() ? next : last + QLatin1Char('\n') + next;
    // Each line cut to the strip's width; the whole text stays on "Шаг >>".
    const QFontMetrics metrics(lblStepSummary->font());
    const int width = lblStepSummary->width();
    lblStepSummary->setText(metrics.elidedText(last, Qt::ElideRight, width) + QLatin1Char('\n')
                            + metrics.elidedText(next, Qt::ElideRight, width));
    btnStep->setToolTip(both);
    btnStep->setAccessibleDescription(both);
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
    edgefile::saveFile(svdlg.FileName, m_state.lb.items());
}

void TfrmMain::btnLoadFileClick(QObject *)
{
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
    m_state.replaceEdges(edgefile::itemsOf(pairs));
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
    event->acceptProposedAction();
    runOperation([&] { loadEdgeFile(path); });
}
