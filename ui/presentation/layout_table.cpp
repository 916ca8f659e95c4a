/*
 * Keeps each control's rectangle and font as they are at 100 % and computes every layout from
 * these, so rounding errors do not add up from one scale to the next. apply() goes through the
 * entries three times: controls no longer lifted return home, then fonts are set, then places and
 * the scales of grids, lists and buttons. A control found in m_lifted takes its font and place
 * from there instead; lift() notes its home state the first time, and putBack() returns it there.
 */
#include "ui/presentation/layout_table.h"

#include "ui/widgets/controls.h"
#include "ui/widgets/fonts.h"

#include <QLabel>

#include <cmath>

LayoutTable::Entry &LayoutTable::entry(QWidget *control)
{
    const auto it = m_index.constFind(control);
    if (it != m_index.constEnd())
        return m_entries[*it];
    // The index holds positions in m_entries, so entries must not be removed or reordered. A
    // reference handed out earlier may dangle once another control is appended.
    m_index.insert(control, m_entries.size());
    Entry e;
    e.control = control;
    m_entries.append(e);
    return m_entries.last();
}

void LayoutTable::place(QWidget *control, const QRect &base)
{
    entry(control).base = base;
    // An empty rectangle gives only a position; apply() then lets the control take the size its
    // content asks for.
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
    // Text and width are kept because apply() works out the fit anew at each scale, with the width
    // scaled along with the font.
    e.fitText = text;
    e.fitWidth = width;
    control->setFont(fittedFont(base, text, width));
}

QRect LayoutTable::base(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.constEnd() ? QRect() : m_entries.at(*it).base;
}

QFont LayoutTable::baseFont(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.constEnd() || !m_entries.at(*it).ownFont ? QFont() : m_entries.at(*it).font;
}

qreal LayoutTable::scaleFor(const QWidget *control, const QWidget *window, qreal scale) const
{
    // The search starts at the parent: the nearest lifted ancestor with a scale above 0 hands it
    // on to what it contains, and one without is passed over.
    for (const QWidget *w = control->parentWidget(); w && w != window; w = w->parentWidget()) {
        const auto lifted = m_lifted.constFind(w);
        if (lifted != m_lifted.constEnd() && lifted->scale > 0)
            return lifted->scale;
    }
    return scale;
}

int LayoutTable::scaled(int length, qreal scale)
{
    return int(std::lround(length * scale));
}

QRect LayoutTable::scaled(const QRect &rect, qreal scale)
{
    // Edges are scaled, not widths, so that neighbours keep touching: spans 0 to 5 and 5 to 10 at
    // 1.5 become 0 to 8 and 8 to 15, while two widths each rounded to 8 would reach 16.
    const int left = scaled(rect.x(), scale);
    const int top = scaled(rect.y(), scale);
    return QRect(left, top, scaled(rect.x() + rect.width(), scale) - left,
                 scaled(rect.y() + rect.height(), scale) - top);
}

QFont LayoutTable::scaled(QFont font, qreal scale)
{
    // A font set in points reports a pixel size of -1 and is left as it is.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), scale)));
    return font;
}

namespace {

// Reparenting hides a widget: one that was shown is shown again.
void reparent(QWidget *w, QWidget *parent)
{
    const bool hidden = w->isHidden();
    w->setParent(parent);
    w->setVisible(!hidden);
}

} // namespace

void LayoutTable::lift(Entry &e, QWidget *window, const Lifted &to)
{
    QWidget *w = e.control;
    auto *label = qobject_cast<QLabel *>(w);
    // Done once per lifting: apply() calls lift() again at each layout, and by then the control
    // shows its lifted state, not the one to return to.
    if (!e.away) {
        e.away = true;
        e.home = w->parentWidget();
        e.homeNext = nullptr;
        const QObjectList &siblings = e.home->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size() && !e.homeNext; ++i)
            e.homeNext = qobject_cast<QWidget *>(siblings.at(i));
        if (label) {
            e.homeAlignment = label->alignment();
            e.homeWrap = label->wordWrap();
        }
        e.homeHidden = w->isHidden();
    }
    if (to.hidden) {
        e.hiddenAway = true;
        w->hide();
        return;
    }
    if (e.hiddenAway) {
        e.hiddenAway = false;
        w->setVisible(!e.homeHidden);
    }
    // A control lifted in place keeps its parent, so its rectangle counts from that parent;
    // otherwise it counts from the window.
    if (!to.inPlace && w->parentWidget() != window)
        reparent(w, window);
    w->setFont(to.font);
    if (label) {
        label->setAlignment(to.alignment);
        label->setWordWrap(to.wordWrap);
    }
    if (to.place.isEmpty()) {
        w->move(to.place.topLeft());
        w->adjustSize();
    } else {
        w->setGeometry(to.place);
    }
    if (to.scale > 0) {
        if (auto *grid = qobject_cast<TStringGrid *>(w))
            grid->setScale(to.scale, to.columnWidth);
        else if (auto *list = qobject_cast<TListBox *>(w))
            list->setScale(to.scale);
        else if (auto *button = qobject_cast<TButton *>(w))
            button->setScale(to.scale);
    }
}

// The rectangle and a font of the control's own are not restored here: the later passes of apply()
// set them, now that the control is out of m_lifted.
void LayoutTable::putBack(Entry &e)
{
    QWidget *w = e.control;
    e.away = false;
    if (e.hiddenAway) {
        e.hiddenAway = false;
        w->setVisible(!e.homeHidden);
    }
    if (e.home && w->parentWidget() != e.home) {
        reparent(w, e.home);
        // Back in its place among its siblings: the order decides what lies
        // on top and the order a screen reader reads them in.
        if (e.homeNext && e.homeNext->parentWidget() == e.home)
            w->stackUnder(e.homeNext);
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setAlignment(e.homeAlignment);
        label->setWordWrap(e.homeWrap);
    }
    // A control without a font of its own takes its parent's again.
    if (!e.ownFont)
        w->setFont(QFont());
}

void LayoutTable::apply(QWidget *window, qreal scale, QPoint offset)
{
    // The controls no longer lifted go back first, the last lifted first, so
    // that each finds the sibling it lay under back in its place.
    for (auto e = m_entries.rbegin(); e != m_entries.rend(); ++e) {
        if (e->control && e->away && !m_lifted.contains(e->control))
            putBack(*e);
    }
    // Fonts first: a label's size and a grid's text follow them.
    for (const Entry &e : std::as_const(m_entries)) {
        if (!e.control || !e.ownFont || m_lifted.contains(e.control))
            continue;
        const qreal at = scaleFor(e.control, window, scale);
        const QFont font = scaled(e.font, at);
        e.control->setFont(e.fitWidth > 0 ? fittedFont(font, e.fitText, scaled(e.fitWidth, at)) : font);
    }
    for (Entry &e : m_entries) {
        QWidget *w = e.control;
        if (!w || w == window)
            continue;
        if (const auto lifted = m_lifted.constFind(w); lifted != m_lifted.constEnd()) {
            lift(e, window, *lifted);
            continue;
        }
        // Only direct children of the window take the offset; deeper ones move with their parent.
        // At scale 1.5 and offset 40, a base x of 100 becomes 190 in the window but 150 inside a
        // panel.
        const QPoint shift = w->parentWidget() == window ? offset : QPoint();
        const qreal at = scaleFor(w, window, scale);
        if (e.base.isEmpty()) {
            w->move(scaled(e.base.topLeft().x(), at) + shift.x(), scaled(e.base.topLeft().y(), at) + shift.y());
            w->adjustSize();
        } else {
            w->setGeometry(scaled(e.base, at).translated(shift));
        }
        if (auto *grid = qobject_cast<TStringGrid *>(w))
            grid->setScale(at);
        else if (auto *list = qobject_cast<TListBox *>(w))
            list->setScale(at);
        else if (auto *button = qobject_cast<TButton *>(w))
            button->setScale(at);
    }
}
