/*
 * Keeps each control's unscaled rectangle and font and lays the window out from them at any scale.
 * place() and the font setters record the base values and also use them at once, as at scale 1.
 * apply() starts from the recorded values, never from the current geometry, so repeated scaling
 * does not pile up rounding errors.
 */
#include "ui/layout_table.h"

#include "ui/controls.h"
#include "ui/fonts.h"

#include <cmath>

// Finds the control's entry or adds an empty one. The reference holds only until the next new
// entry, since appending may move the list's storage.
LayoutTable::Entry &LayoutTable::entry(QWidget *control)
{
    const auto it = m_index.constFind(control);
    if (it != m_index.constEnd())
        return m_entries[*it];
    m_index.insert(control, m_entries.size());
    m_entries.append(Entry{control, QRect(), false, QFont(), QString(), 0});
    return m_entries.last();
}

void LayoutTable::place(QWidget *control, const QRect &base)
{
    entry(control).base = base;
    // An empty rectangle gives only a position; apply() then lets the control choose its own size.
    if (base.isEmpty())
        control->move(base.topLeft());
    else
        control->setGeometry(base);
}

void LayoutTable::setFont(QWidget *control, const QFont &base)
{
    Entry &e = entry(control);
    e.ownFont = true;
    e.font = base;
    control->setFont(base);
}

void LayoutTable::setFittedFont(QWidget *control, const QFont &base, const QString &text, int width)
{
    Entry &e = entry(control);
    e.ownFont = true;
    e.font = base;
    // The text and the unscaled width are kept so that apply() can fit the font anew at each
    // scale.
    e.fitText = text;
    e.fitWidth = width;
    control->setFont(fittedFont(base, text, width));
}

QRect LayoutTable::base(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.constEnd() ? QRect() : m_entries.at(*it).base;
}

int LayoutTable::scaled(int length, qreal scale)
{
    return int(std::lround(length * scale));
}

// Scales the edges and takes the size from their difference, so controls that touch still touch.
// At 1.5, x = 11 with width 5 runs from 17 to 24, where a neighbour at 16 also starts; scaling the
// width alone would give 8 and overlap it.
QRect LayoutTable::scaled(const QRect &rect, qreal scale)
{
    const int left = scaled(rect.x(), scale);
    const int top = scaled(rect.y(), scale);
    return QRect(left, top, scaled(rect.x() + rect.width(), scale) - left,
                 scaled(rect.y() + rect.height(), scale) - top);
}

QFont LayoutTable::scaled(QFont font, qreal scale)
{
    // A font sized in points reports -1 here and is left as it is.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), scale)));
    return font;
}

void LayoutTable::apply(QWidget *window, qreal scale, QPoint offset)
{
    // Fonts first: a label's size and a grid's text follow them.
    for (const Entry &e : std::as_const(m_entries)) {
        if (!e.control || !e.ownFont)
            continue;
        const QFont font = scaled(e.font, scale);
        e.control->setFont(e.fitWidth > 0 ? fittedFont(font, e.fitText, scaled(e.fitWidth, scale)) : font);
    }
    for (const Entry &e : std::as_const(m_entries)) {
        QWidget *w = e.control;
        if (!w || w == window)
            continue;
        // Only direct children of the window take the offset; deeper ones move along with their
        // parent.
        const QPoint shift = w->parentWidget() == window ? offset : QPoint();
        if (e.base.isEmpty()) {
            w->move(scaled(e.base.topLeft().x(), scale) + shift.x(), scaled(e.base.topLeft().y(), scale) + shift.y());
            w->adjustSize();
        } else {
            w->setGeometry(scaled(e.base, scale).translated(shift));
        }
        if (auto *grid = qobject_cast<TStringGrid *>(w))
            grid->setScale(scale);
        else if (auto *list = qobject_cast<TListBox *>(w))
            list->setScale(scale);
        else if (auto *button = qobject_cast<TButton *>(w))
            button->setScale(scale);
    }
}
