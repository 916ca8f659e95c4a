#include "ui/output/picture_file.h"

#include "editing/files/atomic_file.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>

namespace picture {

namespace {

constexpr QWidget::RenderFlags Everything = QWidget::DrawWindowBackground | QWidget::DrawChildren;

QByteArray png(QWidget *widget, qreal scale)
{
    const QSize pixels = (QSizeF(widget->size()) * scale).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(widget->palette().window().color());
    widget->render(&image, QPoint(), QRegion(), Everything);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG");
    return bytes;
}

QByteArray svg(QWidget *widget, qreal scale)
{
    const QSize size = (QSizeF(widget->size()) * scale).toSize();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(), size));
    generator.setTitle(widget->window()->windowTitle());
    QPainter painter(&generator);
    painter.scale(scale, scale);
    painter.fillRect(widget->rect(), widget->palette().window());
    widget->render(&painter, QPoint(), QRegion(), Everything);
    painter.end();
    return bytes;
}

} // namespace

Format formatOf(const QString &path)
{
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? Format::Svg : Format::Png;
}

QByteArray bytes(QWidget *widget, int scalePercent, Format format)
{
    const qreal scale = std::clamp(scalePercent, MinScale, MaxScale) / 100.0;
    return format == Format::Svg ? svg(widget, scale) : png(widget, scale);
}

QString save(QWidget *widget, const QString &path, int scalePercent)
{
    const QString refusal = atomicfile::refusalOf(path);
    if (!refusal.isEmpty())
        return refusal;
    return atomicfile::write(path, bytes(widget, scalePercent, formatOf(path)));
}

} // namespace picture
