// Where each control of the window stands at 100 %, and how it is placed at
// any other scale: one factor for positions, sizes and fonts, and an offset
// for the controls on the window itself when the window fills the screen.
// Controls that draw sizes of their own (cells, lines, pictures, frames, the
// drawing of the graph) are handed the factor too. Controls may be lifted
// out of their places, onto the window or within their parents, for an
// arrangement of their own.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class LayoutTable
{
public:
    // The control at base, in its parent's coordinates at 100 %. A rectangle
    // without a size places a label that sizes itself to its text.
    void place(QWidget *control, const QRect &base);
    // A font of the control's own, at 100 %.
    void setFont(QWidget *control, const QFont &base);
    // A font stretched so that text is width pixels wide at 100 %, and width
    // times the scale at any other.
    void setFittedFont(QWidget *control, const QFont &base, const QString &text, int width);

    // Places every control for this scale. The window's own controls are
    // moved by offset; the window's font is its base font scaled.
    void apply(QWidget *window, qreal scale, QPoint offset = QPoint());

    // A control lifted onto the window: its place there in pixels, not
    // scaled (a rectangle without a size places a label that sizes itself to
    // its text), its font in pixels, and for a label how its text aligns and
    // whether it wraps.
    struct Lifted
    {
        QRect place;
        QFont font;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
        bool wordWrap = false;
        // Kept in its own parent, the place in the parent's coordinates.
        bool inPlace = false;
        // The scale its cells, lines or picture are drawn at, and the one the
        // controls inside it that are not lifted are placed at; 0 for the
        // table's.
        qreal scale = 0;
        // Out of sight while lifted; shown again, if it was, when put back.
        bool hidden = false;
        // A table's data columns this many pixels wide at that scale; 0 for
        // the width the scale gives them.
        int columnWidth = 0;
    };
    // The controls lifted at the next apply(). A control no longer lifted
    // goes back to its parent, among its siblings where it lay, with its
    // font and settings, and is placed by the table again.
    void setLifted(const QHash<const QWidget *, Lifted> &lifted) { m_lifted = lifted; }

    // The control's place at 100 %; an invalid rectangle for one not in the table.
    QRect base(const QWidget *control) const;
    // The control's own font at 100 %; the default font for one without.
    QFont baseFont(const QWidget *control) const;

    // A length at this scale, rounded.
    static int scaled(int length, qreal scale);
    // A rectangle at this scale: each edge rounded, so that neighbours stay neighbours.
    static QRect scaled(const QRect &rect, qreal scale);
    // A font at this scale.
    static QFont scaled(QFont font, qreal scale);

private:
    struct Entry
    {
        QPointer<QWidget> control;
        QRect base;
        bool ownFont = false;
        QFont font;
        QString fitText;
        int fitWidth = 0;
        // Where a lifted control came from: its parent, the sibling it lay
        // under, and a label's settings.
        bool away = false;
        QPointer<QWidget> home;
        QPointer<QWidget> homeNext;
        Qt::Alignment homeAlignment;
        bool homeWrap = false;
        bool homeHidden = false;
        bool hiddenAway = false;
    };
    Entry &entry(QWidget *control);
    void lift(Entry &e, QWidget *window, const Lifted &to);
    void putBack(Entry &e);
    // The scale a control that is not lifted is placed at: its nearest lifted
    // ancestor's where that sets one, else the table's.
    qreal scaleFor(const QWidget *control, const QWidget *window, qreal scale) const;

    QList<Entry> m_entries; // in the order the controls were placed
    QHash<const QWidget *, qsizetype> m_index;
    QHash<const QWidget *, Lifted> m_lifted;
};
