// The lecture's operations of the main window: going back through the
// clicks, jumping to any click of the cycle, clicking at a pace, and the keys
// that drive them from the keyboard or a presenter remote.
#include "ui/graph_view.h"
#include "ui/main_form.h"
#include "views/autoplay.h"
#include "views/stepper.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <optional>

namespace {

// Sets a flag for as long as it lives, also when an operation fails.
class Busy
{
public:
    // Keeps the earlier value instead of assuming false: a guard made while the flag is already
    // set puts back true, so the outer operation stays marked as running.
    explicit Busy(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Busy() { m_flag = m_was; }
    // A copy would write the flag a second time when it is destroyed, possibly in the middle of a
    // later operation.
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    // Held by reference, so the flag must outlive the guard.
    bool &m_flag;
    bool m_was;
};

// "Шаг назад (PgUp)": a control's name with its keys, for its tooltip.
QString withKeys(const QString &what, const QAction *action)
{
    QStringList keys;
    // Keys keep the order in which the action was given them: F5 and F11 end the tooltip with
    // "(F5, F11)". An action without keys would give empty brackets.
    for (const QKeySequence &key : action->shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    return QStringLiteral("%1 (%2)").arg(what, keys.join(QStringLiteral(", ")));
}

} // namespace

// Needs the controls to exist already, because the tooltips at the end are set on them. Those
// tooltips read their keys from the actions, so they come after the actions they name.
void TfrmMain::createActions()
{
    const auto action = [this](const QString &text, std::initializer_list<QKeySequence> keys,
                               std::function<void()> operation) {
        auto *a = new QAction(text, this);
        a->setShortcuts(QList<QKeySequence>(keys));
        // The operation is captured by value, since the parameter is gone by the time a key is
        // pressed. Every action runs through runOperation.
        connect(a, &QAction::triggered, this, [this, operation] { runOperation(operation); });
        m_actions << a;
        return a;
    };
    m_actLeave = action(QStringLiteral("Выйти из показа"), {Qt::Key_Escape}, [this] {
        // One press leaves one level: with the close-up open over a filled screen, the first Esc
        // closes the close-up and the second leaves the full screen.
        if (isCloseUp())
            setCloseUp(false);
        else
            setFillScreen(false);
    });
    m_actStepForward = action(QStringLiteral("Шаг вперёд"), {Qt::Key_PageDown}, [this] {
        // Going through the button makes the key do what a click on it does, and nothing while the
        // button is disabled.
        if (btnStep->isEnabled())
            btnStep->click();
    });
    m_actStepBack = action(QStringLiteral("Шаг назад"), {Qt::Key_PageUp}, [this] { stepBack(); });
    m_actToStart = action(QStringLiteral("К началу цикла"), {Qt::Key_Home}, [this] { toCycleStart(); });
    m_actToEnd = action(QStringLiteral("К последнему шагу цикла"), {Qt::Key_End}, [this] { toCycleEnd(); });
    m_actFillScreen = action(QStringLiteral("Во весь экран"), {Qt::Key_F5, Qt::Key_F11},
                             [this] { setFillScreen(!m_fillScreen); });
    m_actCloseUp = action(QStringLiteral("Крупно"), {Qt::Key_F6}, [this] { setCloseUp(!isCloseUp()); });
    m_actAuto = action(QStringLiteral("Авто"), {Qt::Key_F7}, [this] { setAutoPlay(!m_autoPlay->isRunning()); });
    m_actFaster = action(QStringLiteral("Быстрее"), {Qt::Key_Plus}, [this] {
        m_autoPlay->faster();
        updateLectureControls();
        say(QStringLiteral("Шаг каждые %1").arg(AutoPlay::paceWords(m_autoPlay->pace())));
    });
    m_actSlower = action(QStringLiteral("Медленнее"), {Qt::Key_Minus}, [this] {
        m_autoPlay->slower();
        updateLectureControls();
        say(QStringLiteral("Шаг каждые %1").arg(AutoPlay::paceWords(m_autoPlay->pace())));
    });
    m_actSelfCheck = action(QStringLiteral("Проверь себя"), {Qt::Key_F8}, [this] { setSelfCheck(!m_selfCheck); });
    // Qt numbers its digit keys in sequence, so Qt::Key_0 + 3 is the key 3. This holds only while
    // there are at most ten vertices.
    for (int v = 0; v < Vertices; ++v)
        m_actAnswers << action(QStringLiteral("Вершина %1").arg(v), {Qt::Key(Qt::Key_0 + v)},
                               [this, v] { toggleAnswer(v); });
    m_actHelp = action(QStringLiteral("Как пользоваться"), {Qt::Key_F1}, [this] { showKeysHelp(); });
    m_actZoomIn = action(QStringLiteral("Крупнее"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                         [this] { zoomIn(); });
    m_actZoomOut = action(QStringLiteral("Мельче"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { zoomOut(); });
    m_actZoomReset = action(QStringLiteral("Обычный размер"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                            [this] { setScalePercent(100); });
    m_actRandomGraph = action(QStringLiteral("Случайный граф"), {Qt::Key_F9}, [this] { fillRandomGraph(); });
    m_actPaste = action(QStringLiteral("Вставить рёбра"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, [this] { pasteEdges(); });

    btnStepBack->setToolTip(withKeys(QStringLiteral("Шаг назад"), m_actStepBack));
    btnAuto->setToolTip(withKeys(QStringLiteral("Шагать самому с выбранной скоростью; быстрее «+», медленнее «−»"),
                                 m_actAuto));
    sldPosition->setToolTip(QStringLiteral("Перейти к любому шагу цикла (Home — к началу, End — к последнему шагу, "
                                           "PgDn и PgUp — шаг вперёд и назад)"));
    btnSelfCheck->setToolTip(withKeys(QStringLiteral("Отвечать перед каждым шагом: цифры 0–9 или щелчки по рисунку"),
                                      m_actSelfCheck));
    btnFillScreen->setToolTip(withKeys(QStringLiteral("Во весь экран; выход — Esc"), m_actFillScreen));
    btnCloseUp->setToolTip(withKeys(QStringLiteral("Крупно: только текущее преобразование; выход — Esc"), m_actCloseUp));
    btnRandomGraph->setToolTip(withKeys(QStringLiteral("Случайный граф из 5–12 рёбер; Ctrl+V вставляет рёбра из буфера"),
                                        m_actRandomGraph));
}

// Derives visibility, check marks and enabled keys from the current modes, so it has to run after
// each change of mode. The tests of m_autoPlay let it run before that object exists.
void TfrmMain::updateLectureControls()
{
    const bool viewing = !m_editingMode;
    for (QWidget *w : std::as_const(m_lectureControls))
        w->setVisible(viewing);
    lblScore->setVisible(viewing && m_selfCheck);
    lblAuto->setVisible(viewing && m_autoPlay && m_autoPlay->isRunning());
    btnRandomGraph->setVisible(m_editingMode);
    if (m_autoPlay) {
        lblAuto->setCaption(QStringLiteral("Авто: %1").arg(AutoPlay::paceWords(m_autoPlay->pace())));
        // A checkable button flips itself when clicked; this brings it back in line with what is
        // really running, for example when a start was refused.
        btnAuto->setChecked(m_autoPlay->isRunning());
    }
    btnSelfCheck->setChecked(m_selfCheck);

    for (QAction *a : {m_actStepForward, m_actStepBack, m_actToStart, m_actToEnd, m_actCloseUp, m_actAuto,
                       m_actFaster, m_actSlower, m_actSelfCheck})
        a->setEnabled(viewing);
    // Filling the screen and the close-up have their own scale: the window's
    // steps wait until they are left.
    m_actFillScreen->setEnabled(viewing && !isCloseUp());
    for (QAction *a : {m_actZoomIn, m_actZoomOut, m_actZoomReset})
        a->setEnabled(!m_fillScreen && !isCloseUp());
    // The digits act as answers only in self-check. While editing they must stay free for typing
    // vertex numbers into the input fields.
    for (QAction *a : std::as_const(m_actAnswers))
        a->setEnabled(viewing && m_selfCheck);
    m_actLeave->setEnabled(m_fillScreen || isCloseUp());
    m_actRandomGraph->setEnabled(m_editingMode);
    m_actPaste->setEnabled(m_editingMode);
}

int TfrmMain::cycleLength() const
{
    // A negative value means not counted yet. The count depends on CountE and the list's items, so
    // it must be made negative again when the cycle they describe changes.
    if (m_cycleLength < 0)
        m_cycleLength = stepper::clicksPerCycle(m_state.CountE, stepper::rebuiltEdges(m_state.lb.items()));
    return m_cycleLength;
}

int TfrmMain::cyclePosition() const
{
    return stepper::clicksMade(m_state);
}

void TfrmMain::updatePosition()
{
    const int total = cycleLength();
    const int made = cyclePosition();
    lblPosition->setCaption(QStringLiteral("Шаг %1 из %2").arg(made).arg(total));
    {
        // Without the blocker, setRange and setValue could emit valueChanged as if the user had
        // moved the slider.
        const QSignalBlocker quiet(sldPosition);
        // Positions run from 0 to total - 1: a cycle of 12 gives 0 to 11, and an empty one gives 0
        // to 0 instead of a negative end.
        sldPosition->setRange(0, std::max(0, total - 1));
        sldPosition->setValue(made);
    }
    sldPosition->setAccessibleDescription(lblPosition->text());
    btnStepBack->setEnabled(m_history.canTakeBack());
}

void TfrmMain::restartHistory()
{
    m_history.clear();
    // Answers are recorded under the history's click count, which starts over here, so old records
    // must not meet the new numbers.
    m_tally.reset();
    m_answer.reset();
    for (GraphView *drawing : drawings())
        drawing->clearAnswer();
}

void TfrmMain::stepBack()
{
    if (m_editingMode || m_busy || !m_history.canTakeBack())
        return;
    showHistoryAt(std::max(0, m_history.count() - 1));
}

void TfrmMain::showHistoryAt(int index)
{
    // An index equal to the count gives 0 and simply shows the last click again; a larger one is
    // refused below.
    const int back = m_history.count() - index;
    if (back < 0)
        return;
    const Busy busy(m_busy);
    // A QPointer becomes null if the control is deleted during the transition. The focus is given
    // back only to a control that still exists, is visible and is enabled.
    QPointer<QWidget> focused = focusWidget();
    clearClickMarks();
    // The window after click `index` is the state before it, and the click
    // made once more: its marks and words come with it.
    StepReport report;
    if (index == 0) {
        m_history.takeBack(back);
        applyTransition(stage::stateOf(m_state.StepStage));
    } else {
        // One click more than the distance is taken back, because makeClick then repeats it. With
        // 5 clicks and index 3, back is 2: three are taken back, leaving 2, and the repeated click
        // is the third.
        m_history.takeBack(back + 1);
        applyTransition(stage::stateOf(m_state.StepStage));
        report = makeClick(false);
    }
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
    showClick(report);
    afterClick(report, false);
}

void TfrmMain::jumpTo(int position)
{
    if (m_editingMode || m_busy)
        return;
    const int total = cycleLength();
    const int made = cyclePosition();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // For an empty cycle, toCycleEnd asks for -1 and gets 0.
    position = std::clamp(position, 0, std::max(0, total - 1));
    if (position == made) {
        updatePosition();
        return;
    }
    if (position < made) {
        // Works by distance, since the history's count need not equal the position in the cycle:
        // with 15 clicks kept, going from position 3 to 1 shows index 13. This returns before the
        // guard below, as showHistoryAt sets its own.
        showHistoryAt(std::max(0, m_history.count() - (made - position)));
        return;
    }
    const Busy busy(m_busy);
    // Stopped before the loop, so that the event processing inside it does not meet a running
    // autoplay.
    setAutoPlay(false);
    clearClickMarks();
    // Many clicks are made without showing each; the window goes on
    // painting and answering while they run, and takes no input.
    QElapsedTimer slice;
    slice.start();
    // Made anew for each click, never assigned over: a report's arrays may
    // live on the heap, and moving one over another would lose them here.
    std::optional<StepReport> report;
    // Going from 2 to 5 makes the clicks for done = 2, 3 and 4. The target lies beyond made here,
    // so at least one click is made and the report dereferenced after the loop is set.
    for (int done = made; done < position; ++done) {
        report.reset();
        report.emplace(makeClick(false));
        if (slice.elapsed() > 50) {
            lblPosition->setCaption(QStringLiteral("Переход к шагу %1: %2").arg(position).arg(done + 1));
            // Excluded input is not discarded: Qt keeps it and delivers it once events are
            // processed normally again.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            slice.restart();
        }
    }
    showClick(*report);
    afterClick(*report, false);
}

void TfrmMain::toCycleStart()
{
    jumpTo(0);
}

void TfrmMain::toCycleEnd()
{
    jumpTo(cycleLength() - 1);
}

void TfrmMain::setAutoPlay(bool on)
{
    if (!m_autoPlay)
        return;
    // A start that is not allowed becomes a stop, so it also ends a run in progress.
    if (on && (m_editingMode || m_busy))
        on = false;
    const bool was = m_autoPlay->isRunning();
    if (on && !was)
        m_autoPlay->start();
    else if (!on && was)
        m_autoPlay->stop();
    // Runs even when nothing changed, to correct the button's check mark, and before say, which
    // reads the caption written here.
    updateLectureControls();
    if (on != was)
        say(on ? lblAuto->text() : QStringLiteral("Авто остановлено"));
}

void TfrmMain::autoPlayTick()
{
    if (m_busy || m_editingMode || !btnStep->isEnabled()) {
        setAutoPlay(false);
        return;
    }
    runOperation([this] { btnStepClick(btnStep); });
    // It stops at the last click of the cycle, with the rebuilt list on
    // screen; the click's words are heard first.
    if (m_autoPlay->isRunning() && cyclePosition() >= cycleLength() - 1) {
        // Stopped directly and not through setAutoPlay, whose own announcement would come in place
        // of the step's description joined with the closing words.
        m_autoPlay->stop();
        updateLectureControls();
        say(btnStep->accessibleDescription() + QStringLiteral("\nАвто остановлено: цикл пройден"));
    }
}

void TfrmMain::stopAutoPlayOn(QObject *target, QEvent::Type type, QAction *action)
{
    if (!m_autoPlay || !m_autoPlay->isRunning())
        return;
    if (type == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(target);
        // A press on the autoplay button is left to the button itself; stopping here first could
        // make the click that follows start it again.
        if (widget && (widget == btnAuto || btnAuto->isAncestorOf(widget)))
            return;
    } else if (action == m_actAuto || action == m_actFaster || action == m_actSlower) {
        // The toggle looks at isRunning: if autoplay were stopped here first, its key would start
        // it again. The pace keys are meant to work during a run.
        return;
    }
    setAutoPlay(false);
}
