#include "ui/window/key_router.h"

#include "ui/widgets/controls.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

KeyRouter::KeyRouter(QWidget *window, const QList<TButton *> &buttons, const QList<QWidget *> &tabOrder,
                     const QList<QAction *> &actions)
    : QObject(window), m_window(window)
{
    for (TButton *b : buttons)
        m_buttons.append(b);
    for (QWidget *w : tabOrder)
        m_tabOrder.append(w);
    for (QAction *a : actions)
        m_actions.append(a);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
    setActiveButtons(nullptr);
}

bool KeyRouter::counts(QWidget *control) const
{
    return control && control->isVisibleTo(m_window) && control->isEnabledTo(m_window) && control->isEnabled();
}

QWidget *KeyRouter::firstTabStop() const
{
    for (QWidget *w : m_tabOrder) {
        if (counts(w) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

void KeyRouter::moveFocus(bool forward)
{
    const int n = int(m_tabOrder.size());
    // Where the focus is: a stop of the order, or a control one of them hands
    // the focus to (the learner's table over a covered view).
    int from = -1;
    for (QWidget *f = QApplication::focusWidget(); f && from < 0; f = f->parentWidget()) {
        for (int i = 0; i < n && from < 0; ++i) {
            const QWidget *w = m_tabOrder.at(i);
            if (w && (w == f || w->focusProxy() == f))
                from = i;
        }
    }
    for (int step = 1; step <= n; ++step) {
        int i = from < 0 ? (forward ? step - 1 : n - step) : (from + (forward ? step : -step) + n) % n;
        QWidget *w = m_tabOrder.at(i);
        if (counts(w) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void KeyRouter::focusChanged(QWidget *now)
{
    // The frames follow the focus inside the window only: when another
    // window or another application takes the activation, they stay.
    if (now && now->window() != m_window)
        return;
    if (!now && !m_window->isActiveWindow())
        return;
    setActiveButtons(qobject_cast<TButton *>(now));
}

void KeyRouter::setActiveButtons(TButton *focused)
{
    for (TButton *b : m_buttons) {
        if (b)
            b->setActive(focused ? b == focused : b->isDefault());
    }
}

QAction *KeyRouter::actionFor(const QKeyEvent *key) const
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const QKeyCombination exact(modifiers, Qt::Key(key->key()));
    // A sign that needs Shift on some keyboards ("+") counts with or without it.
    const bool sign = key->key() < 0x100 && !(key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
                      && (modifiers & Qt::ShiftModifier);
    const QKeyCombination unshifted(modifiers & ~Qt::ShiftModifier, Qt::Key(key->key()));
    for (const QPointer<QAction> &action : m_actions) {
        if (!action || !action->isEnabled())
            continue;
        for (const QKeySequence &sequence : action->shortcuts()) {
            if (sequence.count() == 1 && (sequence[0] == exact || (sign && sequence[0] == unshifted)))
                return action;
        }
    }
    return nullptr;
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        auto *focused = qobject_cast<QWidget *>(watched);
        if (!focused || focused->window() != m_window)
            return false;
        // Whether the user put the focus where it is (Tab, a click), or the
        // program did (at start, after a mode ends); a new window activation
        // gives back what was there.
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            m_focusChosen = true;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;
        default:
            m_focusChosen = false;
            break;
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseButtonPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    if (type == QEvent::MouseButtonPress) {
        // Offered to the widget under the mouse and then to its parents, as
        // the same event: told once, for the widget under the mouse.
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press == m_lastPress && press->timestamp() == m_lastPressTime)
            return m_lastPressEaten;
        m_lastPress = press;
        m_lastPressTime = press->timestamp();
        m_lastPressEaten = m_gate && m_gate(event);
        if (m_lastPressEaten)
            return true;
        emit pressed(watched, type, nullptr);
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    // A key event is offered to the focus widget and then to its parents: act once.
    if (widget != QApplication::focusWidget() && QApplication::focusWidget())
        return false;
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return false;
    default:
        break;
    }
    if (m_gate && m_gate(event)) {
        key->accept();
        return true;
    }
    if (m_kept && m_kept(key, QApplication::focusWidget()))
        return false;
    if (QAction *action = actionFor(key)) {
        if (type == QEvent::ShortcutOverride) {
            key->accept();
            return true;
        }
        emit pressed(watched, type, action);
        // The action may close the window: nothing of this router is used after it.
        action->trigger();
        return true;
    }
    if (type == QEvent::KeyPress)
        emit pressed(watched, type, nullptr);
    if (!handles(key))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut of a child takes it: accepting the
        // override makes the key come as a key press, which is handled below.
        key->accept();
        return true;
    }
    return handleKey(key);
}

bool KeyRouter::handles(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true; // with any modifiers: those that stop the key are handled too
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    default:
        return false;
    }
}

bool KeyRouter::handleKey(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        moveFocus(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }

    // Shift, Ctrl or Alt stop Enter and Esc; the keypad and Meta modifiers do not.
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return true;
    const bool escape = key->key() == Qt::Key_Escape;
    // Presenting, Enter clicks only a button the user gave the focus: not
    // «?», where the focus starts.
    if (!escape && !m_focusChosen && m_enterWantsChosenFocus && m_enterWantsChosenFocus())
        return true;
    // A button added on top of the laid-out ones, reached by Tab, is clicked
    // by Enter as any focused button is.
    if (!escape) {
        auto *focused = qobject_cast<TButton *>(QApplication::focusWidget());
        if (focused && counts(focused) && focused->window() == m_window && !m_buttons.contains(focused)) {
            focused->click();
            return true;
        }
    }
    for (TButton *b : m_buttons) {
        if (!counts(b))
            continue;
        if (escape ? b->isCancel() : b->isActive()) {
            b->click();
            return true;
        }
    }
    return true;
}
