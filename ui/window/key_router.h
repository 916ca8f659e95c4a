// The window's keyboard rules: Enter clicks the active button and Esc the
// first Cancel button, before any control can use the key; Tab follows the
// window's tab order; buttons become active as the focus moves. The keys of
// the window's actions come before all of that, whichever control has the
// focus, while the action is enabled; a disabled action's key does what it
// did without it. A modifier pressed alone (Shift on the way to "+") is no
// key of its own. The router knows the window only as a widget and is given
// its buttons, its tab order and its actions.
#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QKeyEvent;
class QWidget;
class TButton;

class KeyRouter : public QObject
{
    Q_OBJECT
public:
    // buttons in creation order: the order Enter and Esc look at them.
    KeyRouter(QWidget *window, const QList<TButton *> &buttons, const QList<QWidget *> &tabOrder,
              const QList<QAction *> &actions);

    // The first control of the tab order that can take the focus now.
    QWidget *firstTabStop() const;

    // The enabled action whose key this is, or nullptr.
    QAction *actionFor(const QKeyEvent *key) const;

    // Keys the focused control keeps for itself although an action has them
    // (moving through a table while a screen reader reads it): true to keep.
    void setKeptByControl(std::function<bool(const QKeyEvent *key, QWidget *focused)> kept)
    {
        m_kept = std::move(kept);
    }

    // Asked first of every key and mouse press in the window: true eats it
    // (the first key on a black screen shows the screen again, and only that).
    void setGate(std::function<bool(const QEvent *event)> gate) { m_gate = std::move(gate); }

    // Whether Enter clicks a button only when the user gave it the focus
    // (by Tab or a click), as while the window is presented.
    void setEnterWantsChosenFocus(std::function<bool()> wants) { m_enterWantsChosenFocus = std::move(wants); }

signals:
    // A key or a mouse button pressed anywhere in the window, before it is
    // handled; action is the action the key runs, if any.
    void pressed(QObject *target, QEvent::Type type, QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter, Esc and Tab: the keys the window takes before its controls.
    static bool handles(const QKeyEvent *key);
    bool handleKey(QKeyEvent *key);
    void focusChanged(QWidget *now);
    // The focused button alone is active; with no button focused, the Default ones.
    void setActiveButtons(TButton *focused);
    bool counts(QWidget *control) const;
    void moveFocus(bool forward);

    // The window only as a widget, and its buttons, tab order and actions as
    // they were given: the focus still moves while the window is being
    // destroyed, after the parts of it that are more than a widget are gone.
    QWidget *m_window;
    QList<QPointer<TButton>> m_buttons;
    QList<QPointer<QWidget>> m_tabOrder;
    QList<QPointer<QAction>> m_actions;
    std::function<bool(const QKeyEvent *, QWidget *)> m_kept;
    std::function<bool(const QEvent *)> m_gate;
    const QEvent *m_lastPress = nullptr;
    quint64 m_lastPressTime = 0;
    bool m_lastPressEaten = false;
    std::function<bool()> m_enterWantsChosenFocus;
    bool m_focusChosen = false;
};
