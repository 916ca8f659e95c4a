// How the window marks what the last click of "Шаг >>" read and wrote, and
// what the next click will read: one look for the tables, the lists and the
// drawing of the graph. Each mark is a light fill under dark text and a
// 2-pixel frame; read and written differ by the frame's style (dashed,
// solid) as well as by colour, and the outline of the next read is a third
// style, so no mark depends on telling colours apart.
#pragma once

#include "views/marks.h"

#include <QColor>
#include <QPalette>
#include <Qt>

namespace mark {

using Kind = MarkKind;

// Fills: dark enough to stand out from white on a washed-out projector
// (1.5:1 and more), light enough that black text on them keeps 7:1 and more.
inline const QColor ReadFill(0xA8, 0xCC, 0xFF);
inline const QColor WrittenFill(0xFF, 0xC4, 0x4D);
// Frames: at least 3:1 against white and against the button face.
inline const QColor ReadFrame(0x1F, 0x5F, 0xBF);
inline const QColor WrittenFrame(0xB3, 0x59, 0x00);
// Text on a marked cell stays dark whatever the desktop's palette, since the
// fills are light.
inline const QColor MarkedText(0x00, 0x00, 0x00);

constexpr int FrameWidth = 2;
constexpr Qt::PenStyle ReadStyle = Qt::DashLine;
constexpr Qt::PenStyle WrittenStyle = Qt::SolidLine;
constexpr Qt::PenStyle NextStyle = Qt::DashDotLine;

inline QColor fill(Kind kind)
{
    return kind == Kind::Read ? ReadFill : WrittenFill;
}
inline QColor frame(Kind kind)
{
    return kind == Kind::Read ? ReadFrame : WrittenFrame;
}
inline Qt::PenStyle frameStyle(Kind kind)
{
    return kind == Kind::Read ? ReadStyle : WrittenStyle;
}
// The rings of a learner's answer on the drawing of the graph, each in a
// colour and a line style of its own, apart from the marks of a click: the
// chosen vertices before the click; after it, those picked and right, those
// right but missed, and those picked but wrong. Every kind differs from
// every other in line style as well as colour, at 3:1 or more against white.
inline const QColor ChosenRing(0x6A, 0x1B, 0x9A);
inline const QColor HitRing(0x1B, 0x7A, 0x2E);
inline const QColor MissedRing(0xC2, 0x18, 0x7A);
inline const QColor ExtraRing(0xD0, 0x00, 0x00);
constexpr Qt::PenStyle ChosenStyle = Qt::DashDotLine;
constexpr Qt::PenStyle HitStyle = Qt::SolidLine;
constexpr Qt::PenStyle MissedStyle = Qt::DashDotDotLine;
constexpr Qt::PenStyle ExtraStyle = Qt::DotLine;

// The outline of what the next click will read: the palette's text colour,
// dark on a light desktop and light on a dark one, so it shows on either.
inline QColor nextFrame(const QPalette &palette)
{
    return palette.color(QPalette::Text);
}

} // namespace mark
