// The window's actions in one table: for each its text, keys, operation, its
// row in the table of modes (which says whether it runs, is refused or is
// not the window's in each mode), whether it is checked, and the control
// that shows it. One update from the modes sets every action and control, so
// a control never shows a state its mode does not have; a control's click,
// its key and its accessible action (press or toggle) run the same
// operation, and a hidden or disabled control's action does nothing.
#pragma once

#include "editing/mode_table.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QWidget;

// The modes the window's controls follow, each read from the part that holds it.
using WindowModes = modes::State;

class WindowActions : public QObject
{
    Q_OBJECT
public:
    using When = std::function<bool(const WindowModes &)>;
    using Operation = std::function<void()>;
    // Runs an operation as the user's: one at a time, failures reported.
    using Runner = std::function<void(const Operation &)>;

    // The words of a refusal, shown where the words of the clicks are and spoken.
    using Refusal = std::function<void(const QString &)>;

    // run runs an operation as the user's; interrupt runs one that may break
    // into a long operation under way (stopping a jump), where run would wait.
    WindowActions(QWidget *window, Runner run, Runner interrupt, Refusal refuse);

    // An action being described: add() gives it its text, keys, operation
    // and the modes in which it is enabled; the rest is said by these calls.
    class Entry
    {
    public:
        // The button that shows the action: its click runs the operation,
        // and it is enabled with the action.
        Entry &control(QAbstractButton *button);
        // A toggle: checked in these modes. Its button's click and toggle
        // run the operation when the state asked for differs from the mode.
        Entry &checked(When when);
        // The button shown in these modes only.
        Entry &visible(When when);
        // Runs through interrupt instead of run.
        Entry &interrupts();
        QAction *action() const;
        operator QAction *() const { return action(); }

    private:
        friend class WindowActions;
        Entry(WindowActions *table, int index) : m_table(table), m_index(index) {}
        WindowActions *m_table;
        int m_index;
    };
    // Adds an action (empty keys: none) with its row in the table of modes.
    Entry add(const QString &text, const QList<QKeySequence> &keys, const Operation &operation,
              modes::Action rule);
    // A widget shown only in some modes (a panel, a label).
    void showWhen(QWidget *widget, When visible);
    // A widget enabled only in some modes.
    void enableWhen(QWidget *widget, When enabled);

    // Sets every action and control from the modes. A control that is about
    // to be hidden or disabled while it has the focus hands it to the window
    // itself first.
    void update(const WindowModes &modes);
    const WindowModes &modes() const { return m_modes; }

    // The actions with keys, in the order they were added: the order the
    // key router looks at them.
    QList<QAction *> keyed() const;
    // The action of a row of the table of modes, or nullptr.
    QAction *actionOf(modes::Action rule) const;
    // The row an action of this table runs by.
    std::optional<modes::Action> ruleOf(const QAction *action) const;

private:
    struct Item
    {
        QAction *action = nullptr;
        Operation operation;
        modes::Action rule;
        QAbstractButton *control = nullptr;
        When checked;
        When visible;
        bool interrupts = false;
    };
    void runItem(int index);
    // A click or an accessible action of the control: nothing while it is
    // hidden or disabled.
    void controlActs(int index);
    static bool enabledIn(const Item &item, const WindowModes &modes);
    struct Shown
    {
        QWidget *widget;
        When visible;
        When enabled;
    };

    QWidget *m_window;
    Runner m_run;
    Runner m_interrupt;
    Refusal m_refuse;
    QList<Item> m_items;
    QList<Shown> m_widgets;
    WindowModes m_modes;
};
