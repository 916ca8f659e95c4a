// How the drawing of the graph is painted: its plain part, the background,
// the frame and the unmarked arcs, and over it the marks, the marked arcs,
// the labels, the vertices and the rings, each piece only where it can reach
// a place that is painted. Shared by the view on screen and the pictures it
// paints off screen, so that both give the same pixels.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRect>

#include <functional>

class QPainter;

// The drawing's own colours; the marks' and the answers' are in mark_style.h.
namespace graphlook {
// Plain edges: dark enough that a line of drawing::PlainWidth keeps a contrast
// above 3:1 against the white background, even where it falls between pixels.
inline const QColor PlainEdge(0x4D, 0x4D, 0x4D);
// The vertices' circles, drawn as wide as plain edges.
inline const QColor VertexOutline(0x40, 0x40, 0x40);
// The first vertex of an edge being entered: a dark fill under a white digit
// (7:1), unlike the light fills of the marks and the open rings of an answer.
inline const QColor ChosenFill(0x00, 0x5A, 0x70);
inline const QColor ChosenDigit(0xFF, 0xFF, 0xFF);
} // namespace graphlook

class DrawingPainter
{
public:
    // Whether a place, in the drawing's pixels, is to be painted.
    using Touches = std::function<bool(const QRectF &)>;
    // The palette's part in the drawing.
    struct Colours
    {
        QBrush base;
        QColor text;
        QColor frame;
    };

    DrawingPainter(const QFont &digits, const QFont &labels);

    // What the antialiased edge of a line may reach beyond it, in the
    // drawing's pixels: two of the view's.
    static qreal margin(qreal scale) { return 2 / scale; }

    // The painter in the view's coordinates; the area the view covers, the
    // drawing drawn at this scale in it.
    void paintPlain(QPainter &p, const drawing::Drawing &d, const QRect &area, qreal scale, const Colours &colours,
                    const Touches &touches) const;
    // The vertex `chosen` filled as the first of an edge being entered.
    void paintMarks(QPainter &p, const drawing::Drawing &d, int chosen, qreal scale, const Colours &colours,
                    const Touches &touches) const;

    // The line's shape in the painter's pen: its loop or its two curves.
    static void strokeArc(QPainter &p, const drawing::Arc &arc);

private:
    static void paintLine(QPainter &p, const drawing::Arc &arc);
    static bool lineTouches(const drawing::Arc &arc, qreal scale, const Touches &touches);

    QFont m_digitFont;
    QFont m_labelFont;
};
