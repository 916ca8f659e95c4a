#include "views/drawing/drawing_vertices.h"

#include "views/drawing/drawing_geometry.h"

#include <algorithm>
#include <cmath>

namespace drawing {

std::array<QPointF, Vertices> vertexPlaces(QSizeF size)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal rx = std::max<qreal>(1, size.width() / 2 - VertexInset);
    const qreal ry = std::max<qreal>(1, size.height() / 2 - VertexInset);
    // The length along a quarter of the ellipse, from its right end down to
    // its bottom, at even steps of the angle; the other quarters mirror it.
    constexpr int Steps = 128;
    std::array<qreal, Steps + 1> along {};
    // The cosine and sine of each step by turning the last by one step.
    const qreal stepCos = std::cos(M_PI / 2 / Steps);
    const qreal stepSin = std::sin(M_PI / 2 / Steps);
    qreal c = 1;
    qreal s = 0;
    QPointF last(rx, 0);
    for (int i = 1; i <= Steps; ++i) {
        const qreal turned = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = turned;
        const QPointF next(rx * c, ry * s);
        along[std::size_t(i)] = along[std::size_t(i - 1)] + distance(last, next);
        last = next;
    }
    const qreal quarter = along[Steps];
    // The angle, within a quarter, of the point this far along it.
    const auto angleAt = [&](qreal wanted) {
        const auto it = std::lower_bound(along.begin(), along.end(), wanted);
        const int i = std::clamp(int(it - along.begin()), 1, Steps);
        const qreal before = along[std::size_t(i - 1)];
        const qreal part = (wanted - before) / std::max<qreal>(1e-9, along[std::size_t(i)] - before);
        return M_PI / 2 * (i - 1 + part) / Steps;
    };

    std::array<QPointF, Vertices> places {};
    for (int v = 0; v < Vertices; ++v) {
        // Clockwise from the right end, which vertex 3 takes, a tenth of the
        // way round apart.
        const qreal wanted = std::fmod((v - 3 + Vertices) * 4 * quarter / Vertices, 4 * quarter);
        const int q = std::min(3, int(wanted / quarter));
        const qreal within = wanted - q * quarter;
        // Odd quarters run from the bottom or top back to an end.
        const qreal t = q % 2 == 0 ? angleAt(within) : M_PI / 2 - angleAt(quarter - within);
        const qreal angle = q * M_PI / 2 + t;
        places[std::size_t(v)] = centre + QPointF(rx * std::cos(angle), ry * std::sin(angle));
    }
    return places;
}

std::array<QPointF, Vertices> vertexNormals(QSizeF size, const std::array<QPointF, Vertices> &places)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal rx = std::max<qreal>(1, size.width() / 2 - VertexInset);
    const qreal ry = std::max<qreal>(1, size.height() / 2 - VertexInset);
    std::array<QPointF, Vertices> normals {};
    for (int v = 0; v < Vertices; ++v) {
        const QPointF off = places[std::size_t(v)] - centre;
        normals[std::size_t(v)] = unit(QPointF(-off.x() / (rx * rx), -off.y() / (ry * ry)));
    }
    return normals;
}

} // namespace drawing
