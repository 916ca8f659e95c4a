// Plane geometry the layout is built from: points as vectors, angles, and
// the cubic pieces an edge's curve is made of. Inline, as the layout calls
// these in its innermost loops.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QPointF>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace drawing {

constexpr qreal Infinity = std::numeric_limits<qreal>::infinity();

inline qreal length(QPointF p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y());
}

inline qreal squaredDistance(QPointF p, QPointF q)
{
    const QPointF d = p - q;
    return d.x() * d.x() + d.y() * d.y();
}

inline qreal distance(QPointF p, QPointF q)
{
    return length(p - q);
}

inline QPointF unit(QPointF p)
{
    const qreal l = length(p);
    return l > 0 ? p / l : QPointF(0, 1);
}

inline qreal cross(QPointF p, QPointF q)
{
    return p.x() * q.y() - p.y() * q.x();
}

// The angle from direction n to direction d, in (-pi, pi].
inline qreal angleFrom(QPointF n, QPointF d)
{
    return std::atan2(cross(n, d), QPointF::dotProduct(n, d));
}

inline QPointF rotated(QPointF n, qreal angle)
{
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);
    return QPointF(n.x() * c - n.y() * s, n.x() * s + n.y() * c);
}

using Piece = std::array<QPointF, 4>;

inline QPointF pieceAt(const Piece &c, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
}

inline QPointF pieceTangent(const Piece &c, qreal t)
{
    const qreal u = 1 - t;
    return 3 * u * u * (c[1] - c[0]) + 6 * u * t * (c[2] - c[1]) + 3 * t * t * (c[3] - c[2]);
}

// The point of an edge's curve at t, from 0 at a to 1 at b, each piece taking half.
inline QPointF curveAt(const Arc &arc, qreal t)
{
    return t < 0.5 ? pieceAt({arc.from, arc.control1, arc.control2, arc.middle}, 2 * t)
                   : pieceAt({arc.middle, arc.control3, arc.control4, arc.to}, 2 * t - 1);
}

inline QPointF curveTangent(const Arc &arc, qreal t)
{
    return t < 0.5 ? pieceTangent({arc.from, arc.control1, arc.control2, arc.middle}, 2 * t)
                   : pieceTangent({arc.middle, arc.control3, arc.control4, arc.to}, 2 * t - 1);
}

inline qreal radians(qreal degrees)
{
    return qDegreesToRadians(degrees);
}

inline qreal turnBetween(QPointF u, QPointF v)
{
    return std::acos(std::clamp<qreal>(QPointF::dotProduct(unit(u), unit(v)), -1, 1));
}

// The handles of a cubic piece from p, leaving along leave, to q, arriving
// along arrive: as for a circular arc with those ends, a third of the span
// for a straight one.
inline qreal handleLength(QPointF p, QPointF leave, QPointF q, QPointF arrive)
{
    const QPointF span = q - p;
    const qreal half = std::min<qreal>((turnBetween(leave, span) + turnBetween(arrive, span)) / 4, radians(50));
    return length(span) / (3 * std::cos(half) * std::cos(half));
}

} // namespace drawing
