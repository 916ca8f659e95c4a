// The window's keyboard rules: Enter clicks the active button and Esc the
// first Cancel button, before any control can use the key; Tab follows the
// window's tab order; buttons become active as the focus moves.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class TButton;
class TfrmMain;
class QKeyEvent;
class QWidget;

class KeyRouter : public QObject
{
    Q_OBJECT
public:
    explicit KeyRouter(TfrmMain *form);

    // The first control of the tab order that can take the focus now.
    QWidget *firstTabStop() const;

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

    // The window only as a widget, and its buttons and tab order as they were
    // built: the focus still moves while the window is being destroyed, after
    // the parts of it that are more than a widget are gone.
    QWidget *m_window;
    QList<QPointer<TButton>> m_buttons;
    QList<QPointer<QWidget>> m_tabOrder;
};
