/*
 * Applies the window's rules for Enter, Esc and Tab through an event filter on the whole
 * application, and keeps the buttons' active state in step with the focus. focusChanged() decides
 * which buttons are active, and handleKey() later relies on that state to choose what Enter
 * clicks. Tab goes to moveFocus(), which walks the form's own tab order.
 */
#include "ui/key_router.h"

#include "ui/main_form.h"

#include <QApplication>
#include <QKeyEvent>

KeyRouter::KeyRouter(TfrmMain *form) : QObject(form), m_form(form)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
    // Gives the buttons their state before any focus change, so the form must have built them by
    // now.
    focusChanged(nullptr);
}

// isVisibleTo() leaves out whether the form itself is shown, so controls count before the first
// show. isEnabled() brings in the form's own state: in a disabled form nothing counts.
bool KeyRouter::counts(QWidget *control) const
{
    return control->isVisibleTo(m_form) && control->isEnabledTo(m_form) && control->isEnabled();
}

QWidget *KeyRouter::firstTabStop() const
{
    for (QWidget *w : m_form->tabOrder()) {
        if (counts(w) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

void KeyRouter::moveFocus(bool forward)
{
    const QList<QWidget *> &order = m_form->tabOrder();
    const int n = int(order.size());
    // The focus may be in an inner child of a listed control, so the search climbs the parents
    // until one is in the order; from stays -1 if none is.
    int from = -1;
    for (QWidget *f = QApplication::focusWidget(); f && from < 0; f = f->parentWidget())
        from = int(order.indexOf(f));
    for (int step = 1; step <= n; ++step) {
        // Wraps at both ends: with n = 5, forward from 4 gives (4 + 1 + 5) % 5 = 0, and back from
        // 0 gives 4. Adding n keeps the remainder from being negative. Without a starting place,
        // forward begins at 0 and back at n - 1.
        int i = from < 0 ? (forward ? step - 1 : n - step) : (from + (forward ? step : -step) + n) % n;
        QWidget *w = order.at(i);
        if (counts(w) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void KeyRouter::focusChanged(QWidget *now)
{
    TButton *focused = nullptr;
    if (now && now->window() == m_form)
        focused = qobject_cast<TButton *>(now);
    else if (now)
        return; // another window: the active buttons stay as they are
    for (TButton *b : m_form->buttonsInCreationOrder())
        b->setActive(focused ? b == focused : b->isDefault());
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_form)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool ours = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape
        || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!ours)
        return false;
    // A key event is offered to the focus widget and then to its parents: act once.
    if (widget != QApplication::focusWidget() && QApplication::focusWidget())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut of a child takes it.
        return false;
    }
    return handleKey(key);
}

bool KeyRouter::handleKey(QKeyEvent *key)
{
    // The keypad flag is left out, so that Enter on the keypad is not taken for a key with a
    // modifier.
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);

    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        moveFocus(key->key() == Qt::Key_Tab && !(held & Qt::ShiftModifier));
        return true;
    }

    if (held)
        return true; // Enter and Esc with a modifier click nothing
    const bool escape = key->key() == Qt::Key_Escape;
    for (TButton *b : m_form->buttonsInCreationOrder()) {
        if (!counts(b))
            continue;
        // Only the first match in creation order is clicked, even if several buttons are active or
        // Cancel buttons.
        if (escape ? b->isCancel() : b->isActive()) {
            b->click();
            return true;
        }
    }
    return true;
}
