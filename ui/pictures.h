// The button pictures and the window icon, drawn by the program itself.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>

enum class ButtonPicture {
    CheckMark,     // green check mark, 18x18
    Cross,         // red cross, 18x18
    QuestionMark,  // question mark, 18x18
    WalkingFigure, // walking figure, 18x18
    DoubleCheck,   // double check mark, 18x19
};

// The picture of a button kind; greyed is the form a disabled button shows.
QPixmap buttonPicture(ButtonPicture picture, bool greyed);

// An icon holding both forms (Normal and Disabled modes) of a picture.
QIcon buttonIcon(ButtonPicture picture);

// The window's icon in 16x16 and 32x32 (and larger sizes for desktops).
QIcon applicationIcon();
// One size of it, and its drawing as a scalable picture (SVG): the desktop
// icons the package installs are made from these at build time.
QImage applicationIconImage(int side);
QByteArray applicationIconSvg();
