/*
 * The announcer becomes a child of the window it keeps, which therefore deletes it.
 */
#include "ui/accessibility.h"

#include <QWidget>

namespace accessibility {

void install()
{
}

void setDecoration(QWidget *)
{
}

} // namespace accessibility

Announcer::Announcer(QWidget *window) : QObject(window), m_window(window) {}

void Announcer::say(const QString &)
{
}
