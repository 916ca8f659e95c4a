// The window's modes and what each key and action does in each of them: the
// one place that decides. For every pair of modes it says what entering one
// does to the other when that is on (keeps it, ends it, waits for it, or is
// refused with the words shown and spoken); for every action, whether it
// runs, is refused with words, or passes its key on to the focused control
// as if it were not there. The window enters and ends modes by it, its
// table of actions enables the keys and controls by it, and its key router
// asks it which key leaves what and whether the screen eats the input.
// Widget-free.
#pragma once

#include <QList>
#include <QString>

namespace modes {

enum class Mode {
    Editing,      // the editing panel is shown
    Viewing,      // the four views and the conversion
    SelfCheck,    // «Проверь себя»
    Building,     // «Построй сам»: the learner fills the stage's target
    AutoPlay,     // «Авто» steps at a pace
    FilledScreen, // the window fills the screen
    CloseUp,      // «Крупно»
    Blackout,     // the screen blackened
    VertexChosen, // editing: the first vertex of an edge chosen on the drawing
    Jump,         // a jump runs in slices
    Dialog,       // a modal box or dialog is open
    SessionEnd,   // the desktop's session ends
};
constexpr int ModeCount = int(Mode::SessionEnd) + 1;
QList<Mode> allModes();
// "«Крупно»", "затемнённый экран"…: for the closing words and the tests.
QString nameOf(Mode mode);

// The modes as they stand, each read from the part that holds it.
struct State
{
    bool editing = true;
    bool selfCheck = false;
    bool autoPlay = false;
    bool fillScreen = false;
    bool closeUp = false;
    bool canStepBack = false;
    bool jumping = false;
    bool blackout = false;
    bool constructing = false;
    bool vertexChosen = false;
    bool dialog = false;
    bool sessionEnding = false;

    bool isOn(Mode mode) const;
    void set(Mode mode, bool on);
};

// What entering a mode does to another one that is on.
enum class Effect {
    Keeps,   // both stay on
    Ends,    // the one on ends first
    Waits,   // entering waits until the one on is over (an operation under way)
    Refused, // entering does not happen; the words say why
};
struct Meeting
{
    Effect effect = Effect::Keeps;
    // Why entering is refused, or what of the ended mode is kept.
    QString words;
};
Meeting meet(Mode entering, Mode on);

// The window's actions: its buttons and its keys.
enum class Action {
    // The buttons of the window as laid out.
    Step, Exit, About, CreateGraph, Load, Save, AddEdge, DeleteEdge, Commit,
    // The keys and controls added on top of it.
    Leave, StepKey, StepBack, ToStart, ToEnd, NextStageEnd, PreviousStageEnd, WhereWeAre,
    ArrowForward, ArrowBack, Blackout, FillScreen, CloseUp, AutoPlay, Faster, Slower,
    SelfCheck, Build, CheckBuild, ShowAnswer, Answer, Help, Picture,
    ZoomIn, ZoomOut, ZoomReset, RandomGraph, Paste, Variants, TypeGraph, OpenVariant,
};
constexpr int ActionCount = int(Action::OpenVariant) + 1;
QList<Action> allActions();

enum class Does {
    Runs,    // the action's operation runs
    Refuses, // nothing happens but the words, shown and spoken
    Passes,  // not the window's now: its key goes to the focused control,
             // its control is disabled or hidden
};
struct Verdict
{
    Does does = Does::Passes;
    QString words;
    bool operator==(const Verdict &other) const { return does == other.does && words == other.words; }
};
Verdict decide(Action action, const State &state);

// What Esc leaves now, the innermost added mode first: the black screen, a
// vertex chosen on the drawing, the close-up, the filled screen, «Построй
// сам»; Viewing when none of them is on (Esc is then «Выход», as ever). A
// jump under way is stopped first.
Mode leftByEscape(const State &state);

// While the screen is black, the first key or click shows it again and does
// nothing else.
bool eatsInput(const State &state);

// Presenting, Enter clicks only a button the user gave the focus, never the
// one the focus started on.
bool enterWantsChosenFocus(const State &state);

// The modes that leave the keys to a modal box or to the end of the session:
// no key of the window's acts in them.
bool windowAsleep(const State &state);

} // namespace modes
