#include "editing/mode_table.h"

namespace modes {

namespace {

const QString &editingWords()
{
    static const QString words = QStringLiteral("Граф ещё редактируется: это — после «Готово»");
    return words;
}

const QString &viewingWords()
{
    static const QString words = QStringLiteral("Граф не редактируется: это — после «Редактировать граф»");
    return words;
}

// The modes that exist only while the graph is viewed.
bool needsViewing(Mode mode)
{
    switch (mode) {
    case Mode::SelfCheck:
    case Mode::Building:
    case Mode::AutoPlay:
    case Mode::CloseUp:
    case Mode::Blackout:
        return true;
    default:
        return false;
    }
}

Verdict runs()
{
    return {Does::Runs, QString()};
}

Verdict passes()
{
    return {Does::Passes, QString()};
}

Verdict refuses(const QString &words)
{
    return {Does::Refuses, words};
}

} // namespace

QList<Mode> allModes()
{
    QList<Mode> all;
    for (int m = 0; m < ModeCount; ++m)
        all << Mode(m);
    return all;
}

QList<Action> allActions()
{
    QList<Action> all;
    for (int a = 0; a < ActionCount; ++a)
        all << Action(a);
    return all;
}

QString nameOf(Mode mode)
{
    switch (mode) {
    case Mode::Editing: return QStringLiteral("редактирование графа");
    case Mode::Viewing: return QStringLiteral("просмотр преобразования");
    case Mode::SelfCheck: return QStringLiteral("«Проверь себя»");
    case Mode::Building: return QStringLiteral("«Построй сам»");
    case Mode::AutoPlay: return QStringLiteral("«Авто»");
    case Mode::FilledScreen: return QStringLiteral("весь экран");
    case Mode::CloseUp: return QStringLiteral("«Крупно»");
    case Mode::Blackout: return QStringLiteral("затемнённый экран");
    case Mode::VertexChosen: return QStringLiteral("выбранная вершина");
    case Mode::Jump: return QStringLiteral("переход к шагу");
    case Mode::Dialog: return QStringLiteral("окно диалога");
    case Mode::SessionEnd: return QStringLiteral("конец сеанса");
    }
    return QString();
}

bool State::isOn(Mode mode) const
{
    switch (mode) {
    case Mode::Editing: return editing;
    case Mode::Viewing: return !editing;
    case Mode::SelfCheck: return selfCheck;
    case Mode::Building: return constructing;
    case Mode::AutoPlay: return autoPlay;
    case Mode::FilledScreen: return fillScreen;
    case Mode::CloseUp: return closeUp;
    case Mode::Blackout: return blackout;
    case Mode::VertexChosen: return vertexChosen;
    case Mode::Jump: return jumping;
    case Mode::Dialog: return dialog;
    case Mode::SessionEnd: return sessionEnding;
    }
    return false;
}

void State::set(Mode mode, bool on)
{
    switch (mode) {
    case Mode::Editing: editing = on; break;
    case Mode::Viewing: editing = !on; break;
    case Mode::SelfCheck: selfCheck = on; break;
    case Mode::Building: constructing = on; break;
    case Mode::AutoPlay: autoPlay = on; break;
    case Mode::FilledScreen: fillScreen = on; break;
    case Mode::CloseUp: closeUp = on; break;
    case Mode::Blackout: blackout = on; break;
    case Mode::VertexChosen: vertexChosen = on; break;
    case Mode::Jump: jumping = on; break;
    case Mode::Dialog: dialog = on; break;
    case Mode::SessionEnd: sessionEnding = on; break;
    }
}

Meeting meet(Mode entering, Mode on)
{
    if (entering == on)
        return {Effect::Keeps, QString()};

    // The end of the session ends everything; what runs or asks keeps the
    // unsaved graph for the next start, as a signal to end does.
    if (entering == Mode::SessionEnd) {
        if (on == Mode::Dialog || on == Mode::Jump)
            return {Effect::Ends, QStringLiteral("несохранённый граф сохраняется для следующего запуска")};
        return {Effect::Ends, QString()};
    }
    if (on == Mode::SessionEnd)
        return {Effect::Refused, QStringLiteral("Сеанс завершается")};
    // A box takes every key; what was asked for runs after it.
    if (on == Mode::Dialog)
        return {Effect::Waits, QString()};
    if (entering == Mode::Dialog) {
        // No automatic click under a box, and no box on a black screen.
        if (on == Mode::AutoPlay || on == Mode::Blackout)
            return {Effect::Ends, QString()};
        return {Effect::Keeps, QString()};
    }
    // A jump ends before anything else starts (Esc and «Шаг >>» stop it).
    if (on == Mode::Jump)
        return {Effect::Waits, QString()};
    // The first key or click on a black screen shows it again, and only that.
    if (on == Mode::Blackout)
        return {Effect::Refused, QStringLiteral("Экран снова виден")};

    if (entering == Mode::Editing) {
        switch (on) {
        case Mode::Viewing:
        case Mode::SelfCheck:
        case Mode::AutoPlay:
        case Mode::CloseUp:
            return {Effect::Ends, QString()};
        case Mode::Building:
            return {Effect::Ends, QStringLiteral("граф меняется: таблица «Построй сам» уходит")};
        default:
            return {Effect::Keeps, QString()};
        }
    }
    // A vertex chosen for an edge belongs to the editing it is chosen in.
    if (on == Mode::VertexChosen)
        return {entering == Mode::Viewing ? Effect::Ends : Effect::Keeps, QString()};
    if (entering == Mode::VertexChosen)
        return {on == Mode::Viewing ? Effect::Refused : Effect::Keeps,
                on == Mode::Viewing ? viewingWords() : QString()};
    if (entering == Mode::Viewing)
        return {on == Mode::Editing ? Effect::Ends : Effect::Keeps, QString()};
    if (needsViewing(entering) && on == Mode::Editing)
        return {Effect::Refused, editingWords()};

    switch (entering) {
    case Mode::Building:
        // A step ends a build: the clock that steps stops for it.
        if (on == Mode::AutoPlay)
            return {Effect::Ends, QString()};
        // The close-up shows the learner's table and its verdict.
        return {Effect::Keeps, QString()};
    case Mode::AutoPlay:
        if (on == Mode::Building)
            return {Effect::Ends, QStringLiteral("таблицу пишет преобразование")};
        return {Effect::Keeps, QString()};
    case Mode::FilledScreen:
        if (on == Mode::CloseUp)
            return {Effect::Refused, QStringLiteral("«Крупно» уже на весь экран; Esc — выйти из него")};
        return {Effect::Keeps, QString()};
    case Mode::Blackout:
        // The class would miss the clicks made while the screen is black.
        if (on == Mode::AutoPlay)
            return {Effect::Ends, QString()};
        return {Effect::Keeps, QString()};
    case Mode::Jump:
        if (on == Mode::AutoPlay)
            return {Effect::Ends, QString()};
        if (on == Mode::Building)
            return {Effect::Ends, QStringLiteral("таблицу пишет преобразование")};
        return {Effect::Keeps, QString()};
    default:
        return {Effect::Keeps, QString()};
    }
}

Verdict decide(Action action, const State &state)
{
    if (windowAsleep(state))
        return passes();
    const bool viewing = !state.editing;
    const bool presenting = viewing && (state.fillScreen || state.closeUp);
    switch (action) {
    // The window's own buttons: those of viewing mode are disabled while the
    // graph is edited, the editing panel's are hidden while it is viewed.
    case Action::Exit:
    case Action::About:
    case Action::Help:
    case Action::Picture:
        return runs();
    case Action::Step:
    case Action::StepKey:
    case Action::CreateGraph:
    case Action::Load:
    case Action::Save:
    case Action::StepBack:
    case Action::ToStart:
    case Action::ToEnd:
    case Action::NextStageEnd:
    case Action::PreviousStageEnd:
    case Action::Faster:
    case Action::Slower:
        return viewing ? runs() : passes();
    case Action::AddEdge:
    case Action::DeleteEdge:
    case Action::Commit:
        return state.editing ? runs() : passes();

    case Action::Leave:
        return leftByEscape(state) != Mode::Viewing ? runs() : passes();
    // While the graph is edited the window is as it was laid out: the keys
    // of the lesson are no keys of it.
    case Action::WhereWeAre:
    case Action::AutoPlay:
    case Action::SelfCheck:
    case Action::Build:
    case Action::CloseUp:
        return viewing ? runs() : passes();
    case Action::FillScreen:
        if (state.editing)
            return passes();
        return state.closeUp ? refuses(meet(Mode::FilledScreen, Mode::CloseUp).words) : runs();
    // Out of the presentation, the arrows move in the focused view, and B
    // and «.» are no keys of the window's.
    case Action::ArrowForward:
    case Action::ArrowBack:
    case Action::Blackout:
        return presenting ? runs() : passes();
    case Action::CheckBuild:
    case Action::ShowAnswer:
        if (state.editing)
            return passes();
        return state.constructing ? runs()
                                  : refuses(QStringLiteral("«Построй сам» не начато: F4 в начале этапа"));
    // Out of the self-check, a digit goes where the focus is.
    case Action::Answer:
        return viewing && state.selfCheck ? runs() : passes();
    case Action::ZoomIn:
    case Action::ZoomOut:
    case Action::ZoomReset:
        return state.fillScreen || state.closeUp
                   ? refuses(QStringLiteral("На весь экран размер подобран по экрану; Esc — выйти"))
                   : runs();
    case Action::RandomGraph:
    case Action::Paste:
    case Action::Variants:
    case Action::TypeGraph:
    case Action::OpenVariant:
        return state.editing ? runs() : refuses(viewingWords());
    }
    return passes();
}

Mode leftByEscape(const State &state)
{
    if (state.jumping)
        return Mode::Jump;
    if (state.blackout)
        return Mode::Blackout;
    if (state.editing && state.vertexChosen)
        return Mode::VertexChosen;
    if (state.closeUp)
        return Mode::CloseUp;
    if (state.fillScreen)
        return Mode::FilledScreen;
    if (state.constructing && !state.editing)
        return Mode::Building;
    return Mode::Viewing;
}

bool eatsInput(const State &state)
{
    return state.blackout && !windowAsleep(state);
}

bool enterWantsChosenFocus(const State &state)
{
    return state.fillScreen || state.closeUp;
}

bool windowAsleep(const State &state)
{
    return state.dialog || state.sessionEnding;
}

} // namespace modes
