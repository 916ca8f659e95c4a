// The window's table of actions, and the operations that only hand a
// control's or a key's wish to the part that does it: the lecture's steps
// back and jumps to the lesson, "Авто" to its clock, the scale, the filled
// screen and the close-up to the presentation, the answers to the self-check.
#include "ui/presentation/close_up.h"
#include "ui/widgets/construction_view.h"
#include "ui/widgets/graph_view.h"
#include "ui/dialogs/keys_help.h"
#include "ui/window/main_form.h"
#include "editing/mode_switch.h"
#include "ui/window/auto_stepper.h"
#include "ui/window/build_control.h"
#include "ui/window/cycle_navigator.h"
#include "ui/output/output_requests.h"
#include "ui/window/graph_intake.h"
#include "ui/window/narrator.h"
#include "ui/window/self_check_control.h"
#include "ui/window/screen_modes.h"
#include "ui/window/operation_runner.h"
#include "ui/output/picture_file.h"
#include "ui/presentation/presentation.h"
#include "ui/output/variant_sheets.h"
#include "editing/construction/construction_model.h"
#include "editing/edge_editor.h"
#include "editing/files/edge_file.h"
#include "views/autoplay.h"
#include "views/failures.h"
#include "views/step_summary.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>

namespace {

// "Шаг назад (PgUp)": a control's name with its keys, for its tooltip.
QString withKeys(const QString &what, const QAction *action)
{
    // Key names come in the platform's own spelling. The shortcuts are read from the action
    // itself, so a tooltip built here follows a change of keys in the table without a second edit.
    QStringList keys;
    for (const QKeySequence &key : action->shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    // Both places are filled in one arg() call, so a percent sign in the text cannot be taken for
    // a place. An action with F5, F11 and Shift+F5 ends in "(F5, F11, Shift+F5)" where those are
    // the native names. An action with no shortcut would end in empty brackets, so this is for
    // actions with keys.
    return QStringLiteral("%1 (%2)").arg(what, keys.join(QStringLiteral(", ")));
}

// The shared test for the lecture's controls. It is handed over by name where the mode alone
// decides, and called inside a lambda where a second condition joins it.
bool viewing(const WindowModes &m)
{
    return !m.editing;
}

} // namespace

// Fills the table once. The controls must exist by now, and so must m_build with its view, because
// their texts and buttons are read here. The runner, the navigator, the intake and the other parts
// are reached through this only when an operation runs. The order of the add() calls is the order
// of the keys, so moving a call moves its key in the router's search and in the help.
void TfrmMain::createActions()
{
    // The table gets three callbacks: the plain run, a run that may stop a jump, and the words of
    // a refusal. In the second, a press during a jump only stops the slices and its own operation
    // is dropped. Stopping a jump with "Шаг >>" therefore does not make one more step as well.
    m_actions = new WindowActions(
        this, [this](const std::function<void()> &operation) { run(operation); },
        [this](const std::function<void()> &operation) {
            // A jump under way stops where it stands instead.
            if (m_runner->isRunningInSlices())
                m_runner->stopSlices();
            else
                run(operation);
        },
        [this](const QString &words) { m_modes->refuse(words); });
    using M = const WindowModes &;
    using A = modes::Action;

    // The laid-out buttons: those of viewing mode enabled in it only, those
    // of the editing panel in editing mode only. "Шаг >>" during a jump
    // stops it where it stands.
    m_actions->add(btnStep->text(), {}, [this] { btnStepClick(btnStep); }, A::Step).control(btnStep).interrupts();
    // The common form of the laid-out buttons: the caption names the action, there is no key, and
    // the button itself is passed as the sender. The inner lambda copies b and operation because
    // the table keeps it after this helper's locals are gone.
    const auto button = [&](TButton *b, void (TfrmMain::*operation)(QObject *), A rule) {
        m_actions->add(b->text(), {}, [this, b, operation] { (this->*operation)(b); }, rule).control(b);
    };
    button(btnExit, &TfrmMain::btnExitClick, A::Exit);
    button(btnHelp, &TfrmMain::btnHelpClick, A::About);
    button(btnCreateGraph, &TfrmMain::btnCreateGraphClick, A::CreateGraph);
    button(btnLoadFile, &TfrmMain::btnLoadFileClick, A::Load);
    button(btnSaveFile, &TfrmMain::btnSaveFileClick, A::Save);
    button(btnAddE, &TfrmMain::btnAddEClick, A::AddEdge);
    button(btnDeleteSelected, &TfrmMain::btnDeleteSelectedClick, A::DeleteEdge);
    button(btnOK, &TfrmMain::btnOKClick, A::Commit);
    m_actions->showWhen(grbSetGraph, [](M m) { return m.editing; });

    // The keys, in the order the key router looks at them. Esc stops a jump
    // too, before it leaves the innermost added mode.
    m_actions->add(QStringLiteral("Выйти из показа"), {Qt::Key_Escape}, [this] { m_modes->leaveInnermost(); }, A::Leave)
        .interrupts();
    // Shared by PgDn and the forward arrows. A key calls the handler without going through the
    // button, so the enabled state that blocks a mouse click has to be asked for here. It is read
    // when the operation runs, and with the button disabled the key does nothing.
    const auto step = [this] {
        if (btnStep->isEnabled())
            btnStepClick(btnStep);
    };
    m_actions->add(QStringLiteral("Шаг вперёд"), {Qt::Key_PageDown}, step, A::StepKey).interrupts();
    // The action is kept for its tooltip further down, which takes the keys from it. Stepping back
    // is not marked with interrupts(); in this table only "Шаг >>", Esc, PgDn and the forward
    // arrows are.
    QAction *stepBackAction = m_actions->add(QStringLiteral("Шаг назад"), {Qt::Key_PageUp}, [this] { m_navigator->stepBack(); },
                                             A::StepBack)
                                  .control(btnStepBack)
                                  .visible(viewing);
    // The button is there for a click to take back only.
    m_actions->enableWhen(btnStepBack, [](M m) { return viewing(m) && m.canStepBack; });
    m_actions->add(QStringLiteral("К началу цикла"), {Qt::Key_Home}, [this] { m_navigator->toCycleStart(); }, A::ToStart);
    m_actions->add(QStringLiteral("К последнему шагу цикла"), {Qt::Key_End}, [this] { m_navigator->toCycleEnd(); }, A::ToEnd);
    m_actions->add(QStringLiteral("К концу этапа"), {QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                   [this] { m_navigator->toNextStageEnd(); }, A::NextStageEnd);
    m_actions->add(QStringLiteral("К концу прошлого этапа"), {QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                   [this] { m_navigator->toPreviousStageEnd(); }, A::PreviousStageEnd);
    m_actions->add(QStringLiteral("Где мы"), {Qt::Key_F3}, [this] {
        // Each addition brings its own separator: the pace goes on with a comma in the same
        // sentence, the verdict starts a new line. The pace is added first, so it stays next to
        // the sentence it continues.
        QStringList more;
        if (m_autoPlay->isRunning())
            more << QStringLiteral(", ") + m_autoPlay->words();
        // Building a table: the last check once more.
        const QString verdict = m_build->lastVerdict();
        // Without this test an empty verdict would still add a bare line break to the words.
        if (!verdict.isEmpty())
            more << QLatin1Char('\n') + verdict;
        m_narrator->say(m_narrator->whereWeAre(more));
    }, A::WhereWeAre);
    // A presenter remote and the arrow keys, while the window presents.
    m_actions->add(QStringLiteral("Шаг вперёд стрелкой"), {Qt::Key_Right, Qt::Key_Down}, step, A::ArrowForward)
        .interrupts();
    m_actions->add(QStringLiteral("Шаг назад стрелкой"), {Qt::Key_Left, Qt::Key_Up}, [this] { m_navigator->stepBack(); },
                   A::ArrowBack);
    // Passes true and does not toggle, unlike the screen actions below: a second press asks for
    // the same blackout, and lifting it is not the work of this action.
    m_actions->add(QStringLiteral("Затемнить экран"), {Qt::Key_B, Qt::Key_Period}, [this] { m_screen->setBlackout(true); },
                   A::Blackout);
    // The new state is the opposite of what m_screen reports at the moment of the press. A flag
    // kept here would go stale once Esc leaves the filled screen, and the next F5 would then do
    // nothing visible.
    QAction *fill = m_actions
                        ->add(QStringLiteral("Во весь экран"),
                              {Qt::Key_F5, Qt::Key_F11, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
                              [this] { m_screen->setFillScreen(!m_screen->isFillingScreen()); }, A::FillScreen)
                        .control(btnFillScreen)
                        .visible(viewing);
    QAction *closeUpAction = m_actions
                                 ->add(QStringLiteral("Крупно"), {Qt::Key_F6}, [this] { m_screen->setCloseUp(!m_screen->isCloseUp()); },
                                       A::CloseUp)
                                 .control(btnCloseUp)
                                 .visible(viewing);
    // The button's checked look follows the modes and not its own clicks, so it also goes out when
    // «Авто» is stopped by some other key or click.
    QAction *autoAction = m_actions
                              ->add(QStringLiteral("Авто"), {Qt::Key_F7},
                                    [this] { m_autoPlay->setRunning(!m_autoPlay->isRunning()); }, A::AutoPlay)
                              .control(btnAuto)
                              .checked([](M m) { return m.autoPlay; })
                              .visible(viewing);
    // Plain plus and minus change the pace, while the same keys with Ctrl change the scale below.
    // The modifier is part of the shortcut, which also keeps Ctrl+0 apart from the digit 0 of the
    // answers.
    m_actions->add(QStringLiteral("Быстрее"), {Qt::Key_Plus}, [this] { m_autoPlay->faster(); }, A::Faster);
    m_actions->add(QStringLiteral("Медленнее"), {Qt::Key_Minus}, [this] { m_autoPlay->slower(); }, A::Slower);
    QAction *selfCheckAction = m_actions
                                   ->add(QStringLiteral("Проверь себя"), {Qt::Key_F8},
                                         [this] { m_selfCheck->setOn(!m_selfCheck->isOn()); }, A::SelfCheck)
                                   .control(btnSelfCheck)
                                   .checked([](M m) { return m.selfCheck; })
                                   .visible(viewing);
    QAction *constructAction =
        m_actions
            ->add(QStringLiteral("Построй сам"), {Qt::Key_F4}, [this] { m_build->setOn(!m_build->isOn()); },
                  A::Build)
            .control(btnConstruct)
            .checked([](M m) { return m.constructing; })
            .visible(viewing);
    // Qt has separate codes for the main Return and the keypad's Enter, so both are listed.
    // Showing the answer takes the same pair with Shift added.
    QAction *checkAction = m_actions
                               ->add(QStringLiteral("Проверить"),
                                     {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                                     [this] { m_build->check(); }, A::CheckBuild)
                               .control(m_build->view()->checkButton());
    QAction *answerAction = m_actions
                                ->add(QStringLiteral("Показать ответ"),
                                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)},
                                      [this] { m_build->showAnswer(); }, A::ShowAnswer)
                                .control(m_build->view()->answerButton());
    // Digit codes follow one another in Qt, so v = 7 gives Key_7. This holds up to vertex 9; a
    // tenth step past Key_0 would land on the colon. Each action copies its own v, since the loop
    // variable is gone when the key is pressed.
    for (int v = 0; v < Vertices; ++v)
        m_actions->add(QStringLiteral("Вершина %1").arg(v), {Qt::Key(Qt::Key_0 + v)}, [this, v] { m_selfCheck->toggleAnswer(v); },
                       A::Answer);
    m_actions->add(QStringLiteral("Как пользоваться"), {Qt::Key_F1}, [this] {
        // The key list is built when F1 is pressed, after this method has ended, so the help also
        // covers the actions added below this one.
        modal([&] { m_modal.showHelp(this, QStringLiteral("Как пользоваться"), keysHelpHtml(m_actions->keyed())); });
    }, A::Help);
    m_actions->add(QStringLiteral("Сохранить картинку"), {Qt::Key_F12}, [this] { m_outputs->savePicture(); }, A::Picture);
    // On many keyboards plus is Shift with the equals key, so Ctrl+= is accepted too and zooming
    // in needs no Shift.
    m_actions->add(QStringLiteral("Крупнее"),
                   {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                   [this] { m_presentation->zoomIn(); }, A::ZoomIn);
    m_actions->add(QStringLiteral("Мельче"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { m_presentation->zoomOut(); },
                   A::ZoomOut);
    m_actions->add(QStringLiteral("Обычный размер"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                   [this] { m_presentation->setScalePercent(100); }, A::ZoomReset);
    // The counterpart of viewing() for the buttons of the editing panel.
    const auto editing = [](M m) { return m.editing; };
    QAction *random = m_actions->add(QStringLiteral("Случайный граф"), {Qt::Key_F9}, [this] { m_intake->fillRandomGraph(); },
                                     A::RandomGraph)
                          .control(btnRandomGraph)
                          .visible(editing);
    // This action has no button; the tooltip of btnRandomGraph is where the window mentions its
    // key.
    m_actions->add(QStringLiteral("Вставить рёбра"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, [this] { m_intake->paste(); },
                   A::Paste);
    QAction *variantsAction = m_actions
                                  ->add(QStringLiteral("Варианты…"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                        [this] { m_outputs->makeVariants(); }, A::Variants)
                                  .control(btnVariants)
                                  .visible(editing);
    // A graph typed in any representation, and a printed variant opened again.
    QAction *typeGraphAction =
        m_actions
            ->add(QStringLiteral("Ввести граф…"), {QKeySequence(Qt::CTRL | Qt::Key_I)},
                  [this] {
                      // The intake leads the work and the window only lends it the dialog. The
                      // text passes by reference in both directions, check goes on to the dialog,
                      // and the returned value tells whether the user confirmed.
                      m_intake->typeGraph([this](QString &text, const std::function<QString(const QString &)> &check) {
                          bool confirmed = false;
                          // modal() takes a call without a result, so the answer leaves through
                          // the captured local. It starts as false, which leaves an unconfirmed
                          // dialog as a no.
                          modal([&] { confirmed = m_modal.askTypedGraph(this, text, check); });
                          return confirmed;
                      });
                  },
                  A::TypeGraph)
            .control(btnTypeGraph)
            .visible(editing);
    m_actions
        ->add(QStringLiteral("Вариант…"), {},
              [this] {
                  // The same hand-over as for a typed graph, with the seed and the number passed
                  // by reference to the dialog.
                  m_intake->chooseVariant([this](quint64 &seed, int &number) {
                      bool confirmed = false;
                      modal([&] { confirmed = m_modal.askVariant(this, seed, number); });
                      return confirmed;
                  });
              },
              A::OpenVariant)
        .control(btnOpenVariant)
        .visible(editing);
    btnTypeGraph->setToolTip(withKeys(QStringLiteral("Ввести граф: список рёбер, матрицу или списки смежности"),
                                      typeGraphAction));
    // Written without withKeys(), since this action has no shortcut to show.
    btnOpenVariant->setToolTip(QStringLiteral("Открыть вариант контрольной по семени и номеру"));

    // The slider and the labels of the lecture and the self-check.
    m_actions->showWhen(sldPosition, viewing);
    m_actions->showWhen(lblPosition, viewing);
    // Both conditions count: in editing mode the score stays hidden even while the self-check is
    // set. The pace label below follows the same pattern.
    m_actions->showWhen(lblScore, [](M m) { return viewing(m) && m.selfCheck; });
    m_actions->showWhen(lblAuto, [](M m) { return viewing(m) && m.autoPlay; });

    btnStep->setAccessibleDescription(QStringLiteral("Следующий шаг преобразования (PgDn); F3 — где мы"));
    btnStepBack->setToolTip(withKeys(QStringLiteral("Шаг назад"), stepBackAction));
    btnAuto->setToolTip(withKeys(QStringLiteral("Шагать самому с выбранной скоростью; быстрее «+», медленнее «−»"),
                                 autoAction));
    // The keys in this text are typed by hand, as the slider has no action of its own. A change to
    // Home, End, PgDn or PgUp in the table has to be repeated here.
    sldPosition->setToolTip(QStringLiteral("Перейти к любому шагу цикла (Home — к началу, End — к последнему шагу, "
                                           "PgDn и PgUp — шаг вперёд и назад)"));
    btnSelfCheck->setToolTip(withKeys(QStringLiteral("Отвечать перед каждым шагом: цифры 0–9 или щелчки по рисунку"),
                                      selfCheckAction));
    btnConstruct->setToolTip(withKeys(QStringLiteral("Построй сам: в начале этапа заполнить его таблицу самому "
                                                     "и проверить"),
                                      constructAction));
    m_build->view()->checkButton()->setToolTip(
        withKeys(QStringLiteral("Проверить каждую клетку таблицы"), checkAction));
    m_build->view()->answerButton()->setToolTip(
        withKeys(QStringLiteral("Заполнить остальное верным ответом (не засчитывается)"), answerAction));
    btnFillScreen->setToolTip(withKeys(QStringLiteral("Во весь экран; выход — Esc"), fill));
    btnCloseUp->setToolTip(withKeys(QStringLiteral("Крупно: только текущее преобразование; выход — Esc"), closeUpAction));
    // Only F9 comes from the action; Ctrl+V belongs to pasting and is spelled out, so it must be
    // kept in step with that entry by hand.
    btnRandomGraph->setToolTip(withKeys(QStringLiteral("Случайный граф из 5–12 рёбер; Ctrl+V вставляет рёбра из буфера"),
                                        random));
    btnVariants->setToolTip(withKeys(QStringLiteral("Варианты для контрольной: напечатать или сохранить в PDF"),
                                     variantsAction));
}

// Decides from the target and the action alone; the event type is not used. Either may be null: a
// target that is no widget counts as foreign, and without an action only the target decides. F7
// pressed with the focus elsewhere is still own through its rule, while PgDn is not.
void TfrmMain::pressed(QObject *target, QEvent::Type, QAction *action)
{
    // A refusal's words stay until the next key or click.
    m_narrator->dropNotice();
    // A click on «Авто» or a key it has the focus for (Space) is its own.
    auto *widget = qobject_cast<QWidget *>(target);
    // A widget inside the button counts as the button.
    bool own = widget && (widget == btnAuto || btnAuto->isAncestorOf(widget));
    if (!own && action) {
        // An action without a rule gives an empty optional, which equals none of the three values,
        // so it counts as foreign.
        const std::optional<modes::Action> rule = m_actions->ruleOf(action);
        own = rule == modes::Action::AutoPlay || rule == modes::Action::Faster || rule == modes::Action::Slower;
    }
    // If F7 were passed as foreign ahead of its own operation, «Авто» would stop here, and the
    // toggle, finding it stopped, would start it again.
    m_autoPlay->pressed(own);
}
