// The button pictures and the window icon are drawn here at run time in a
// small set of plain, strong colours, so the program ships no image files of
// its own apart from the desktop icons generated from the same drawing.
#include "ui/widgets/pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The palette: the plain colours of a classic desktop.
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kDarkGrey(0x80, 0x80, 0x80);
const QColor kDarkGreen(0x00, 0x60, 0x00);
const QColor kGreen(0x00, 0xA8, 0x00);
const QColor kDarkRed(0x80, 0x00, 0x00);
const QColor kRed(0xE0, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlue(0x00, 0x40, 0xE0);
const QColor kYellow(0xFF, 0xD8, 0x00);
const QColor kMagenta(0xC0, 0x00, 0xC0);
const QColor kPaper(0xF4, 0xF8, 0xFF);

QImage blankImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

// A stroke with a darker rim: the rim is the same path drawn wider underneath.
void strokeWithRim(QPainter &painter, const QPainterPath &path, const QColor &rim,
                   const QColor &body, qreal width)
{
    painter.strokePath(path, roundPen(rim, width + 1.6));
    painter.strokePath(path, roundPen(body, width));
}

void drawCheckMark(QPainter &painter)
{
    const QPainterPath tick = polyline({QPointF(3.5, 9.5), QPointF(7.0, 13.0),
                                        QPointF(14.5, 4.5)});
    strokeWithRim(painter, tick, kDarkGreen, kGreen, 2.2);
}

void drawDoubleCheck(QPainter &painter)
{
    // Two ticks side by side; the right one is drawn over the left one, its
    // short stroke starting on the left tick's long stroke.
    const QPainterPath left = polyline({QPointF(1.5, 10.0), QPointF(4.5, 13.5),
                                        QPointF(10.5, 4.5)});
    const QPainterPath right = polyline({QPointF(6.5, 10.5), QPointF(9.5, 14.5),
                                         QPointF(16.0, 5.0)});
    strokeWithRim(painter, left, kDarkGreen, kGreen, 2.0);
    strokeWithRim(painter, right, kDarkGreen, kGreen, 2.0);
}

void drawCross(QPainter &painter)
{
    QPainterPath path;
    path.moveTo(4.5, 4.5);
    path.lineTo(13.5, 13.5);
    path.moveTo(13.5, 4.5);
    path.lineTo(4.5, 13.5);
    strokeWithRim(painter, path, kDarkRed, kRed, 2.4);
}

void drawQuestionMark(QPainter &painter)
{
    // The hook: an arc over the top turning into a short stem, then the dot.
    QPainterPath hook;
    hook.moveTo(5.5, 6.0);
    hook.arcTo(QRectF(5.5, 2.5, 7.0, 7.0), 180.0, -210.0);
    hook.cubicTo(QPointF(10.5, 9.0), QPointF(9.0, 9.5), QPointF(9.0, 11.5));
    painter.strokePath(hook, QPen(kNavy, 2.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    painter.drawEllipse(QRectF(7.4, 13.2, 3.2, 3.2));
}

void drawWalkingFigure(QPainter &painter)
{
    const QColor ink = kDarkGreen;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(11.0, 2.5), 2.0, 2.0); // head

    const QPen limb = roundPen(ink, 1.9);
    // Trunk leaning forward, from the neck down to the hips.
    painter.strokePath(polyline({QPointF(10.6, 6.0), QPointF(9.0, 10.4)}), limb);
    // Arms swinging: the front one bent forward, the back one trailing.
    painter.strokePath(polyline({QPointF(10.3, 6.7), QPointF(12.4, 8.6), QPointF(14.4, 8.4)}),
                       limb);
    painter.strokePath(polyline({QPointF(10.3, 6.7), QPointF(8.0, 8.4), QPointF(6.6, 10.4)}),
                       limb);
    // Legs mid-stride: the front one bent at the knee, the back one pushing off.
    painter.strokePath(polyline({QPointF(9.0, 10.4), QPointF(11.6, 12.8), QPointF(12.0, 16.0),
                                 QPointF(13.8, 16.0)}),
                       limb);
    painter.strokePath(polyline({QPointF(9.0, 10.4), QPointF(7.6, 13.4), QPointF(4.8, 16.0)}),
                       limb);
}

// The walking figure turned round: it walks back, for the step back.
void drawWalkingBack(QPainter &painter)
{
    painter.save();
    painter.translate(18, 0);
    painter.scale(-1, 1);
    drawWalkingFigure(painter);
    painter.restore();
}

// A clock face with a play triangle on it: steps made at a pace.
void drawPlay(QPainter &painter)
{
    painter.setPen(QPen(kNavy, 1.4));
    painter.setBrush(kPaper);
    painter.drawEllipse(QPointF(9.0, 9.0), 7.6, 7.6);
    QPainterPath triangle;
    triangle.moveTo(6.6, 4.6);
    triangle.lineTo(13.6, 9.0);
    triangle.lineTo(6.6, 13.4);
    triangle.closeSubpath();
    painter.setPen(QPen(kDarkGreen, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kGreen);
    painter.drawPath(triangle);
}

// A speech bubble holding a question mark: the learner is asked.
void drawQuestion(QPainter &painter)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 1.5, 15.0, 11.5), 3.0, 3.0);
    QPainterPath tail;
    tail.moveTo(4.5, 12.0);
    tail.lineTo(3.5, 16.5);
    tail.lineTo(8.5, 12.0);
    tail.closeSubpath();
    painter.setPen(QPen(kNavy, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kYellow);
    painter.drawPath(bubble.united(tail));
    QPainterPath hook;
    hook.moveTo(7.0, 5.6);
    hook.arcTo(QRectF(7.0, 3.3, 4.4, 4.4), 180.0, -220.0);
    hook.lineTo(9.2, 9.0);
    painter.strokePath(hook, QPen(kNavy, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    painter.drawEllipse(QPointF(9.2, 10.7), 0.9, 0.9);
}

// A die showing five: a graph drawn at random.
void drawDice(QPainter &painter)
{
    painter.setPen(QPen(kBlack, 1.2));
    painter.setBrush(kWhite);
    painter.drawRoundedRect(QRectF(2.0, 2.0, 14.0, 14.0), 3.0, 3.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    for (const QPointF &pip : {QPointF(5.5, 5.5), QPointF(12.5, 5.5), QPointF(9.0, 9.0), QPointF(5.5, 12.5),
                               QPointF(12.5, 12.5)})
        painter.drawEllipse(pip, 1.4, 1.4);
}

// Four arrows out to the corners of a frame: the whole screen.
void drawFillScreen(QPainter &painter)
{
    painter.setPen(QPen(kDarkGrey, 1.0));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(4.5, 5.5, 9.0, 7.0));
    const QPen arrow = roundPen(kNavy, 1.6);
    const struct { QPointF tip; qreal dx, dy; } corners[] = {
        {{1.5, 1.5}, 1, 1}, {{16.5, 1.5}, -1, 1}, {{1.5, 16.5}, 1, -1}, {{16.5, 16.5}, -1, -1}};
    for (const auto &c : corners) {
        painter.strokePath(polyline({c.tip + QPointF(c.dx * 3.5, c.dy * 3.5), c.tip}), arrow);
        painter.strokePath(polyline({c.tip + QPointF(c.dx * 4.0, 0), c.tip, c.tip + QPointF(0, c.dy * 4.0)}), arrow);
    }
}

// A magnifying glass: the close-up of the running conversion.
void drawMagnifier(QPainter &painter)
{
    painter.strokePath(polyline({QPointF(11.0, 11.0), QPointF(16.0, 16.0)}), roundPen(kDarkRed, 3.0));
    painter.setPen(QPen(kNavy, 1.8));
    painter.setBrush(kPaper);
    painter.drawEllipse(QPointF(7.5, 7.5), 5.5, 5.5);
    painter.setPen(QPen(kBlue, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(4.5, 4.5, 6.0, 6.0), 100 * 16, 70 * 16);
}

void drawPrinter(QPainter &painter)
{
    // The blank sheet going in behind, the body, and the printed sheet coming out in front.
    painter.setPen(QPen(kBlack, 1.0));
    painter.setBrush(kWhite);
    painter.drawRect(QRectF(4.5, 1.5, 9.0, 6.0));
    painter.setBrush(kDarkGrey);
    painter.drawRoundedRect(QRectF(1.5, 6.5, 15.0, 7.0), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    painter.drawEllipse(QPointF(14.0, 8.8), 1.0, 1.0);
    painter.setPen(QPen(kBlack, 1.0));
    painter.setBrush(kWhite);
    painter.drawRect(QRectF(4.5, 10.5, 9.0, 7.0));
    painter.setPen(QPen(kNavy, 1.0));
    painter.drawLine(QPointF(6.0, 13.0), QPointF(12.0, 13.0));
    painter.drawLine(QPointF(6.0, 15.0), QPointF(10.5, 15.0));
}

// A pencil writing into a small table: the learner builds a table himself.
void drawPencil(QPainter &painter)
{
    painter.setPen(QPen(kNavy, 1.0));
    painter.setBrush(kWhite);
    painter.drawRect(QRectF(1.5, 1.5, 12.0, 12.0));
    painter.drawLine(QPointF(1.5, 5.5), QPointF(13.5, 5.5));
    painter.drawLine(QPointF(1.5, 9.5), QPointF(13.5, 9.5));
    painter.drawLine(QPointF(5.5, 1.5), QPointF(5.5, 13.5));
    painter.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 13.5));
    // The pencil lies from the lower right corner up to the middle cell.
    painter.strokePath(polyline({QPointF(9.5, 9.5), QPointF(16.5, 16.5)}), roundPen(kBlack, 3.6));
    painter.strokePath(polyline({QPointF(10.2, 10.2), QPointF(15.8, 15.8)}), roundPen(kYellow, 2.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlack);
    painter.drawEllipse(QPointF(8.4, 8.4), 1.0, 1.0);
}

QImage normalImage(ButtonPicture picture, qreal scale)
{
    const QSize base = pictureSize(picture);
    QImage image = blankImage(QSize(int(std::ceil(base.width() * scale)), int(std::ceil(base.height() * scale))));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);
    switch (picture) {
    case ButtonPicture::CheckMark:
        drawCheckMark(painter);
        break;
    case ButtonPicture::Cross:
        drawCross(painter);
        break;
    case ButtonPicture::QuestionMark:
        drawQuestionMark(painter);
        break;
    case ButtonPicture::WalkingFigure:
        drawWalkingFigure(painter);
        break;
    case ButtonPicture::DoubleCheck:
        drawDoubleCheck(painter);
        break;
    case ButtonPicture::WalkingBack:
        drawWalkingBack(painter);
        break;
    case ButtonPicture::Play:
        drawPlay(painter);
        break;
    case ButtonPicture::Question:
        drawQuestion(painter);
        break;
    case ButtonPicture::Dice:
        drawDice(painter);
        break;
    case ButtonPicture::FillScreen:
        drawFillScreen(painter);
        break;
    case ButtonPicture::Magnifier:
        drawMagnifier(painter);
        break;
    case ButtonPicture::Printer:
        drawPrinter(painter);
        break;
    case ButtonPicture::Pencil:
        drawPencil(painter);
        break;
    }
    painter.end();
    return image;
}

// The shape of an image (its alpha) filled with one colour.
QImage silhouette(const QImage &image, const QColor &colour)
{
    QImage shape = image;
    QPainter painter(&shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), colour);
    painter.end();
    return shape;
}

// The disabled look: the shape embossed into the surface, a white copy
// shifted one pixel (at 100 %) down and right under a dark grey copy.
QImage greyedImage(const QImage &image, qreal scale)
{
    QImage result = blankImage(image.size());
    QPainter painter(&result);
    const int shift = std::max(1, int(std::lround(scale)));
    painter.drawImage(QPoint(shift, shift), silhouette(image, kWhite));
    painter.drawImage(QPoint(0, 0), silhouette(image, kDarkGrey));
    painter.end();
    return result;
}

// The window icon's drawing from 32 pixels up: five vertices placed within a
// sheet in fractions of its side, joined by seven edges. Both the painted
// sizes and the scalable form are made from these.
struct IconVertex {
    QPointF at;
    QColor colour;
};
const IconVertex kIconVertices[] = {
    {{0.24, 0.25}, kRed},
    {{0.74, 0.20}, kBlue},
    {{0.80, 0.70}, kGreen},
    {{0.28, 0.78}, kYellow},
    {{0.52, 0.49}, kMagenta},
};
const int kIconEdges[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 4}, {2, 4}};
constexpr qreal kIconLine = 1.0 / 22.0;     // edge width, of the side
constexpr qreal kIconRadius = 0.085;        // vertex radius, of the side
constexpr qreal kIconRim = kIconLine * 0.9; // vertex outline width, of the side

// The smallest size is drawn on the pixel grid: four dots in a square joined
// by its sides and one diagonal, all lines exactly one pixel.
void drawSmallIcon(QPainter &painter)
{
    struct Dot {
        QPoint centre;
        QColor colour;
    };
    const Dot dots[] = {
        {{4, 4}, kRed},
        {{11, 4}, kBlue},
        {{11, 11}, kGreen},
        {{4, 11}, kYellow},
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kBlack, 0));
    painter.drawLine(4, 4, 11, 4);
    painter.drawLine(11, 4, 11, 11);
    painter.drawLine(11, 11, 4, 11);
    painter.drawLine(4, 11, 4, 4);
    painter.drawLine(4, 4, 11, 11);
    // Each dot is a 5x5 round block: a black rim with a 3x3 coloured middle.
    for (const Dot &dot : dots) {
        const int x = dot.centre.x() - 2;
        const int y = dot.centre.y() - 2;
        painter.fillRect(QRect(x + 1, y, 3, 5), kBlack);
        painter.fillRect(QRect(x, y + 1, 5, 3), kBlack);
        painter.fillRect(QRect(x + 1, y + 1, 3, 3), dot.colour);
    }
}

void drawLargeIcon(QPainter &painter, qreal side)
{
    painter.setPen(QPen(kBlack, side * kIconLine, Qt::SolidLine, Qt::RoundCap));
    for (const auto &e : kIconEdges)
        painter.drawLine(kIconVertices[e[0]].at * side, kIconVertices[e[1]].at * side);
    painter.setPen(QPen(kBlack, side * kIconRim));
    for (const IconVertex &vertex : kIconVertices) {
        painter.setBrush(vertex.colour);
        painter.drawEllipse(vertex.at * side, side * kIconRadius, side * kIconRadius);
    }
}

} // namespace

QSize pictureSize(ButtonPicture picture)
{
    return picture == ButtonPicture::DoubleCheck ? QSize(18, 19) : QSize(18, 18);
}

QPixmap buttonPicture(ButtonPicture picture, bool greyed, qreal scale)
{
    const QImage normal = normalImage(picture, scale);
    return QPixmap::fromImage(greyed ? greyedImage(normal, scale) : normal);
}

QIcon buttonIcon(ButtonPicture picture, qreal scale)
{
    const QImage normal = normalImage(picture, scale);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap::fromImage(greyedImage(normal, scale)), QIcon::Disabled, QIcon::Off);
    return icon;
}

QImage applicationIconImage(int side)
{
    QImage image = blankImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The sheet: a light square with a crisp dark one-pixel outline.
    painter.fillRect(QRect(0, 0, side, side), kNavy);
    painter.fillRect(QRect(1, 1, side - 2, side - 2), kPaper);
    if (side <= 16)
        drawSmallIcon(painter);
    else
        drawLargeIcon(painter, side);
    painter.end();
    return image;
}

QByteArray applicationIconSvg()
{
    constexpr qreal side = 64;
    const auto number = [](qreal value) { return QByteArray::number(value, 'f', 1); };
    const auto at = [&](const IconVertex &v, const char *x, const char *y) {
        return QByteArray(x) + "=\"" + number(v.at.x() * side) + "\" " + y + "=\"" + number(v.at.y() * side) + "\"";
    };
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
           "  <!-- A small graph on a light sheet: five coloured vertices joined by edges. -->\n";
    svg += "  <rect x=\"1\" y=\"1\" width=\"62\" height=\"62\" fill=\"" + kPaper.name().toLatin1()
           + "\" stroke=\"" + kNavy.name().toLatin1() + "\" stroke-width=\"2\"/>\n";
    svg += "  <g stroke=\"#000000\" stroke-width=\"" + number(side * kIconLine)
           + "\" stroke-linecap=\"round\" fill=\"none\">\n";
    for (const auto &e : kIconEdges)
        svg += "    <line " + at(kIconVertices[e[0]], "x1", "y1") + " " + at(kIconVertices[e[1]], "x2", "y2") + "/>\n";
    svg += "  </g>\n  <g stroke=\"#000000\" stroke-width=\"" + number(side * kIconRim) + "\">\n";
    for (const IconVertex &v : kIconVertices)
        svg += "    <circle " + at(v, "cx", "cy") + " r=\"" + number(side * kIconRadius) + "\" fill=\""
               + v.colour.name().toLatin1() + "\"/>\n";
    svg += "  </g>\n</svg>\n";
    return svg;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(side)));
    return icon;
}
