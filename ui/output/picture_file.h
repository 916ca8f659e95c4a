// A picture of what is on screen for a slide: a widget drawn as it stands, at
// a chosen scale, as PNG or SVG bytes.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace picture {

enum class Format { Png, Svg };

// SVG for a name ending in ".svg" (in any case), PNG for any other.
Format formatOf(const QString &path);

// The scales offered, in percent of the widget's size on screen.
constexpr int MinScale = 100;
constexpr int MaxScale = 300;

// widget and its children drawn at scalePercent (kept within MinScale to
// MaxScale) of its size: a PNG of that many pixels, drawn at that device pixel
// ratio so that text and lines are sharp; an SVG whose view box is that size.
QByteArray bytes(QWidget *widget, int scalePercent, Format format);

// Writes widget's picture to path, in the format its name asks for, replacing
// the file whole (see atomicfile::write). A pipe or a device is refused
// before anything is drawn. The error's words, or an empty text.
QString save(QWidget *widget, const QString &path, int scalePercent);

} // namespace picture
