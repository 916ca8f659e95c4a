// What the window tells assistive technology beyond Qt's defaults: the arrows
// and shapes are decoration and absent from the tree, the window is a frame,
// labels expose their text, table cells claim the focus only while their
// view has it, and a screen reader speaks what each click and each edit did.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace accessibility {

// Installs the program's accessibility factories and the rule that an item
// view's current cell is its focus only while the view has the focus; call
// once, after the application and before the window is built.
void install();

// Takes the widget out of the accessibility tree: it is decoration. Its
// parent must be a plain widget (the window), whose children are listed by
// the factories installed above.
void setDecoration(QWidget *widget);
bool isDecoration(const QWidget *widget);

} // namespace accessibility

// Makes a screen reader speak a short text at once, without moving the
// focus. Qt 6.4 sends no announcement event, and the change events it sends
// for a name or a description carry the object instead of the new text, so a
// screen reader cannot present them; what it does present is a notification
// that appears. The announcer owns an empty, zero-sized child of the window
// with the notification role: each text shows it anew, named by the text's
// first line and described by the others.
class Announcer : public QObject
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);
    // The announcer of the widget's window, made on first use.
    static Announcer *of(QWidget *widget);

    // Speaks the lines in order; a new text interrupts one not yet spoken.
    // Texts said while one operation runs reach the screen reader when it
    // ends, and only the last of them: an operation says what it did once.
    // An empty text says nothing.
    void say(const QString &text);

    // Says the text once the window is active, after the screen reader has
    // read the window and the control with the focus: the window's words at
    // start. A text said before then takes its place, as does a later call.
    void sayOnceActive(const QString &text);

    // The notification the texts are presented on.
    QWidget *notice() const { return m_notice; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void present();

    QPointer<QWidget> m_notice;
    QString m_pending;
    // Said when the window is next activated.
    QString m_onceActive;
    QTimer m_present;
};
