// The window's keyboard rules: Enter clicks the active button and Esc the
// first Cancel button, before any control can use the key; Tab follows the
// window's tab order; buttons become active as the focus moves.
#pragma once

#include <QObject>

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
    bool handleKey(QKeyEvent *key);
    void focusChanged(QWidget *now);
    bool counts(QWidget *control) const;
    void moveFocus(bool forward);

    TfrmMain *m_form;
};
