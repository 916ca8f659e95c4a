// What the window tells assistive technology beyond Qt's defaults: the arrows
// and shapes are decoration and absent from the tree, the window is a frame,
// and a screen reader speaks what each click and each edit did.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace accessibility {

// Installs the program's accessibility factories; call once, before the window is built.
void install();

// Takes the widget out of the accessibility tree: it is decoration.
void setDecoration(QWidget *widget);

} // namespace accessibility

// Makes a screen reader speak a short text at once, in a way the screen
// readers of the desktop present (see the implementation for which).
class Announcer : public QObject
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);
    // Speaks the lines in order; a new text interrupts one not yet spoken.
    void say(const QString &text);

private:
    QWidget *m_window;
};
