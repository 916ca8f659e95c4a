// A picture of what is on screen for a slide: a widget drawn as it stands,
// or only some of its parts on white, at a chosen scale, as PNG or SVG bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace picture {

enum class Format { Png, Svg };

// SVG for a name ending in ".svg" (in any case), PNG for any other.
Format formatOf(const QString &path);

// The scales offered, in percent of the widget's size on screen.
constexpr int MinScale = 100;
constexpr int MaxScale = 300;

// The resolution both formats declare, so that the PNG and the SVG of one
// picture at one scale come out the same size on a slide.
constexpr int Dpi = 96;

// What a picture shows. Without parts: widget whole, on its window colour,
// as the screen shows it. With parts: only those of widget's descendants,
// each with its children, at their places in widget and in its size, on
// white; a part hidden on screen is left out.
struct Content
{
    QWidget *widget = nullptr;
    QList<QWidget *> parts {};
};

// The content drawn at scalePercent (kept within MinScale to MaxScale) of its
// size: a PNG of that many pixels, drawn at that device pixel ratio so that
// text and lines are sharp; an SVG whose view box is that size. Both declare
// Dpi. The SVG draws group box frames as plain lines where the style's frame
// has its line, and so does the PNG of parts: a style's frame made of pieces
// of one picture is no vector drawing, and SVG readers scale such pieces
// each their own way.
QByteArray bytes(const Content &content, int scalePercent, Format format);

// Writes the content's picture to path, in the format its name asks for,
// replacing the file whole (see atomicfile::write). A pipe or a device is
// refused before anything is drawn. The error's words, or an empty text.
QString save(const Content &content, const QString &path, int scalePercent);

} // namespace picture
