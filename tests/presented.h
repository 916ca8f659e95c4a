// What the window's announcer presented, for the suites that check what a
// screen reader hears.
#pragma once

#include "ui/widgets/accessibility.h"

#include <QEvent>
#include <QStringList>
#include <QWidget>

// What the window's announcer presented: "name | description" each time its
// notice appeared. The accessibility bridge turns each appearance into the
// event a screen reader presents.
class Presented : public QObject
{
public:
    explicit Presented(QWidget *window) : m_notice(Announcer::of(window)->notice())
    {
        m_notice->installEventFilter(this);
    }
    QStringList texts() const { return m_texts; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_texts << m_notice->accessibleName() + QStringLiteral(" | ") + m_notice->accessibleDescription();
        return false;
    }

private:
    QWidget *m_notice;
    QStringList m_texts;
};
