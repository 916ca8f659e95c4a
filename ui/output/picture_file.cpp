#include "ui/output/picture_file.h"

#include "editing/files/atomic_file.h"

#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace picture {

namespace {

constexpr QWidget::RenderFlags Everything = QWidget::DrawWindowBackground | QWidget::DrawChildren;

QStyleOptionGroupBox optionOf(const QGroupBox &box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    if (box.isCheckable()) {
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
        option.state |= box.isChecked() ? QStyle::State_On : QStyle::State_Off;
    }
    option.textColor = QColor(QRgb(box.style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, &box)));
    return option;
}

// The plain line that stands for a group box's frame: where the style's frame
// has its ink, measured on the frame alone drawn over the box's ground, in
// the colour it shows there. An empty rectangle when the frame shows none.
struct FrameLine
{
    QRect rect;
    QColor color;
};

FrameLine frameLineOf(const QGroupBox &box, QStyleOptionGroupBox option)
{
    option.subControls = QStyle::SC_GroupBoxFrame;
    const QColor ground = box.palette().color(box.backgroundRole());
    QImage frame(box.size(), QImage::Format_RGB32);
    frame.fill(ground);
    {
        QPainter painter(&frame);
        box.style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
    }
    const auto distance = [&](QRgb pixel) {
        return std::abs(qRed(pixel) - ground.red()) + std::abs(qGreen(pixel) - ground.green())
               + std::abs(qBlue(pixel) - ground.blue());
    };
    int strongest = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            strongest = std::max(strongest, distance(frame.pixel(x, y)));
    FrameLine line;
    if (strongest < 12)
        return line;
    // The line is what stands out at least half as much as the strongest ink;
    // a style's faint shading inside it is left to the ground.
    QRect ink;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (2 * distance(frame.pixel(x, y)) >= strongest)
                ink |= QRect(x, y, 1, 1);
    line.rect = ink;
    line.color = QColor(frame.pixel(ink.left(), ink.center().y()));
    return line;
}

// The window's colour, and what the picture shows in its place: itself, or
// white for parts.
struct Ground
{
    QColor window;
    QColor picture;
};

// A group box as the style draws it, its frame a plain line. An opaque box
// of the window's colour hides what lies under it in the picture's ground.
void drawGroupBox(QPainter &painter, const QGroupBox &box, QPoint at, const Ground &ground)
{
    painter.save();
    painter.translate(at);
    if (box.autoFillBackground()) {
        const QBrush own = box.palette().brush(box.backgroundRole());
        painter.fillRect(box.rect(), own.color() == ground.window ? QBrush(ground.picture) : own);
    }
    QStyleOptionGroupBox option = optionOf(box);
    const FrameLine line = frameLineOf(box, option);
    if (!line.rect.isEmpty()) {
        QPen pen(line.color, 1);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(line.rect).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.setFont(box.font());
    box.style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
    painter.restore();
}

// widget and its children at at, each drawn on its own, in the order the
// screen stacks them: the way QWidget::render draws them, but for the frames
// of group boxes.
void drawTree(QPainter &painter, QWidget *widget, QPoint at, const Ground &ground)
{
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        drawGroupBox(painter, *box, at, ground);
    else
        widget->render(&painter, at, QRegion(), QWidget::RenderFlags());
    for (QObject *child : widget->children()) {
        auto *shown = qobject_cast<QWidget *>(child);
        if (shown && !shown->isWindow() && !shown->isHidden())
            drawTree(painter, shown, at + shown->pos(), ground);
    }
}

// Those of widget's descendants that are parts, each with its children, in
// the order the screen stacks them.
void drawParts(QPainter &painter, QWidget *widget, QPoint at, const QList<QWidget *> &parts, const Ground &ground)
{
    for (QObject *child : widget->children()) {
        auto *shown = qobject_cast<QWidget *>(child);
        if (!shown || shown->isWindow() || shown->isHidden())
            continue;
        if (parts.contains(shown))
            drawTree(painter, shown, at + shown->pos(), ground);
        else
            drawParts(painter, shown, at + shown->pos(), parts, ground);
    }
}

// The picture in painter, scaled already: for SVG and for parts.
void draw(QPainter &painter, const Content &content)
{
    QWidget *widget = content.widget;
    const QColor window = widget->palette().window().color();
    const Ground ground {window, content.parts.isEmpty() ? window : QColor(Qt::white)};
    painter.fillRect(widget->rect(), ground.picture);
    if (content.parts.isEmpty())
        drawTree(painter, widget, QPoint(), ground);
    else
        drawParts(painter, widget, QPoint(), content.parts, ground);
}

QByteArray png(const Content &content, qreal scale)
{
    QWidget *widget = content.widget;
    const QSize pixels = (QSizeF(widget->size()) * scale).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    if (content.parts.isEmpty()) {
        // The window as on screen is what the screen shows, pixel for pixel.
        image.fill(widget->palette().window().color());
        widget->render(&image, QPoint(), QRegion(), Everything);
    } else {
        QPainter painter(&image);
        draw(painter, content);
    }
    QImage saved = image.convertToFormat(QImage::Format_RGB32);
    const int dotsPerMeter = qRound(Dpi / 0.0254);
    saved.setDotsPerMeterX(dotsPerMeter);
    saved.setDotsPerMeterY(dotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    saved.save(&buffer, "PNG");
    return bytes;
}

QByteArray svg(const Content &content, qreal scale)
{
    QWidget *widget = content.widget;
    const QSize size = (QSizeF(widget->size()) * scale).toSize();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At the screen's resolution, so that a font given in points has the size it has on screen.
    generator.setResolution(Dpi);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(), size));
    generator.setTitle(widget->window()->windowTitle());
    QPainter painter(&generator);
    painter.scale(scale, scale);
    draw(painter, content);
    painter.end();
    // The generator gives the size in millimetres rounded to a thousandth,
    // at times a hair more than the pixels, which a reader rounds up to one
    // pixel more: the size is given in CSS pixels instead, a 96th of an inch.
    static_assert(Dpi == 96, "a CSS pixel is a 96th of an inch");
    const qsizetype root = bytes.indexOf("<svg ");
    static const QRegularExpression given(QStringLiteral("^<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QRegularExpressionMatch match = given.match(QString::fromLatin1(bytes.mid(root, 100)));
    if (root >= 0 && match.hasMatch()) {
        bytes.replace(root, match.capturedLength(0),
                      QStringLiteral("<svg width=\"%1px\" height=\"%2px\"")
                          .arg(size.width())
                          .arg(size.height())
                          .toUtf8());
    }
    return bytes;
}

} // namespace

Format formatOf(const QString &path)
{
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? Format::Svg : Format::Png;
}

QByteArray bytes(const Content &content, int scalePercent, Format format)
{
    const qreal scale = std::clamp(scalePercent, MinScale, MaxScale) / 100.0;
    return format == Format::Svg ? svg(content, scale) : png(content, scale);
}

QString save(const Content &content, const QString &path, int scalePercent)
{
    const QString refusal = atomicfile::refusalOf(path);
    if (!refusal.isEmpty())
        return refusal;
    return atomicfile::write(path, bytes(content, scalePercent, formatOf(path)));
}

} // namespace picture
