/*
 * Keeps a table of actions driven by the modes last given to update(). A trigger of an action or
 * an act of its button ends in runItem(), which asks the table of modes whether to run, refuse or
 * ignore. Entry calls fill in the item behind an index after add() has returned. update() stores
 * the modes first and then sets actions, buttons and plain widgets from them, so it has to be
 * called after a change of mode for them to follow.
 */
#include "ui/window/window_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QSignalBlocker>
#include <QWidget>

WindowActions::WindowActions(QWidget *window, Runner run, Runner interrupt, Refusal refuse)
    : QObject(window), m_window(window), m_run(std::move(run)), m_interrupt(std::move(interrupt)),
      m_refuse(std::move(refuse))
{
}

WindowActions::Entry WindowActions::add(const QString &text, const QList<QKeySequence> &keys,
                                        const Operation &operation, modes::Action rule)
{
    auto *action = new QAction(text, m_window);
    action->setShortcuts(keys);
    Item item;
    item.action = action;
    item.operation = operation;
    item.rule = rule;
    m_items.append(item);
    // The handlers keep the index, not a pointer: the list may move its items as it grows, but
    // items are only appended, so an index stays good.
    const int index = int(m_items.size()) - 1;
    connect(action, &QAction::triggered, this, [this, index] { runItem(index); });
    return Entry(this, index);
}

void WindowActions::runItem(int index)
{
    const Item &item = m_items.at(index);
    // Decided at the moment of the call, from the modes of the last update(), for keys and buttons
    // alike.
    const modes::Verdict verdict = modes::decide(item.rule, m_modes);
    switch (verdict.does) {
    case modes::Does::Runs:
        (item.interrupts ? m_interrupt : m_run)(item.operation);
        break;
    case modes::Does::Refuses:
        if (m_refuse)
            m_refuse(verdict.words);
        break;
    case modes::Does::Passes:
        break;
    }
}

void WindowActions::controlActs(int index)
{
    const QAbstractButton *control = m_items.at(index).control;
    // isVisibleTo() leaves out whether the window itself is shown, so it stops only a button
    // hidden within the window.
    if (control && control->isVisibleTo(m_window) && control->isEnabled())
        runItem(index);
}

WindowActions::Entry &WindowActions::Entry::control(QAbstractButton *button)
{
    m_table->m_items[m_index].control = button;
    WindowActions *table = m_table;
    const int index = m_index;
    // A checkable button toggles itself first, by a click or by an
    // accessible toggle alike: the operation runs when that differs from
    // the mode, and the button then shows the mode again.
    connect(button, &QAbstractButton::toggled, table, [table, index, button](bool on) {
        const Item &item = table->m_items.at(index);
        if (!item.checked)
            return;
        // With the mode off, a click makes on true while checked() gives false: they differ, and
        // the operation runs. If it is refused, the mode stays off and the lines below uncheck the
        // button again.
        if (on != item.checked(table->m_modes))
            table->controlActs(index);
        // The state is read anew, as the operation may have led to an update(); unblocked,
        // setChecked() could emit toggled and enter this handler again.
        const QSignalBlocker quiet(button);
        button->setChecked(table->m_items.at(index).checked(table->m_modes));
    });
    // A checkable button emits clicked after toggled, so only items without a checked condition
    // act here; otherwise one click could run the operation twice.
    connect(button, &QAbstractButton::clicked, table, [table, index] {
        if (!table->m_items.at(index).checked)
            table->controlActs(index);
    });
    return *this;
}

WindowActions::Entry &WindowActions::Entry::checked(When when)
{
    m_table->m_items[m_index].checked = std::move(when);
    m_table->m_items[m_index].action->setCheckable(true);
    return *this;
}

WindowActions::Entry &WindowActions::Entry::visible(When when)
{
    m_table->m_items[m_index].visible = std::move(when);
    return *this;
}

WindowActions::Entry &WindowActions::Entry::interrupts()
{
    m_table->m_items[m_index].interrupts = true;
    return *this;
}

QAction *WindowActions::Entry::action() const
{
    return m_table->m_items.at(m_index).action;
}

void WindowActions::showWhen(QWidget *widget, When visible)
{
    m_widgets.append({widget, std::move(visible), When()});
}

void WindowActions::enableWhen(QWidget *widget, When enabled)
{
    m_widgets.append({widget, When(), std::move(enabled)});
}

bool WindowActions::enabledIn(const Item &item, const WindowModes &modes)
{
    // A refused action stays enabled: its key and its control say why.
    return modes::decide(item.rule, modes).does != modes::Does::Passes;
}

QList<QAction *> WindowActions::keyed() const
{
    QList<QAction *> actions;
    for (const Item &item : m_items) {
        if (!item.action->shortcuts().isEmpty())
            actions << item.action;
    }
    return actions;
}

QAction *WindowActions::actionOf(modes::Action rule) const
{
    // The first one added wins when several items share a row.
    for (const Item &item : m_items) {
        if (item.rule == rule)
            return item.action;
    }
    return nullptr;
}

std::optional<modes::Action> WindowActions::ruleOf(const QAction *action) const
{
    for (const Item &item : m_items) {
        if (item.action == action)
            return item.rule;
    }
    return std::nullopt;
}

void WindowActions::update(const WindowModes &modes)
{
    m_modes = modes;
    const auto on = [&modes](const When &when) { return !when || when(modes); };

    // The focus leaves a control before it goes out of use, to the window itself.
    if (QWidget *focused = m_window->focusWidget()) {
        // A panel is also being left when the focus is on a widget inside it, not only on the
        // panel itself.
        const auto leaving = [&](QWidget *control, bool enabled, bool visible) {
            return control && (!enabled || !visible) && (focused == control || control->isAncestorOf(focused));
        };
        bool leave = false;
        for (const Item &item : std::as_const(m_items))
            leave = leave || leaving(item.control, enabledIn(item, modes), on(item.visible));
        for (const Shown &s : std::as_const(m_widgets))
            leave = leave || leaving(s.widget, on(s.enabled), on(s.visible));
        // Moved while the control is still usable; once it is hidden or disabled, Qt would pick
        // the next focus widget itself.
        if (leave)
            m_window->setFocus(Qt::OtherFocusReason);
    }

    for (const Item &item : std::as_const(m_items)) {
        const bool enabled = enabledIn(item, modes);
        item.action->setEnabled(enabled);
        if (item.checked) {
            const QSignalBlocker quiet(item.action);
            item.action->setChecked(item.checked(modes));
        }
        if (QAbstractButton *control = item.control) {
            control->setEnabled(enabled);
            if (item.checked) {
                const QSignalBlocker quiet(control);
                control->setChecked(item.checked(modes));
            }
            // Without a condition the button's visibility is left as it was.
            if (item.visible)
                control->setVisible(item.visible(modes));
        }
    }
    for (const Shown &s : std::as_const(m_widgets)) {
        if (s.visible)
            s.widget->setVisible(s.visible(modes));
        if (s.enabled)
            s.widget->setEnabled(s.enabled(modes));
    }
}
