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
    WalkingBack,   // the walking figure turned back, 18x18
    Play,          // a play triangle over a clock face, 18x18
    Question,      // a speech bubble with a question mark, 18x18
    Dice,          // a die showing five, 18x18
    FillScreen,    // four arrows out to the corners, 18x18
    Magnifier,     // a magnifying glass, 18x18
    Printer,       // a printer with a printed sheet, 18x18
    Pencil,        // a pencil writing into a small table, 18x18
};

// The size of a picture at 100 %.
QSize pictureSize(ButtonPicture picture);

// The picture of a button kind; greyed is the form a disabled button shows.
// At another scale it is drawn anew at that size, never enlarged.
QPixmap buttonPicture(ButtonPicture picture, bool greyed, qreal scale = 1);

// An icon holding both forms (Normal and Disabled modes) of a picture.
QIcon buttonIcon(ButtonPicture picture, qreal scale = 1);

// The window's icon in 16x16 and 32x32 (and larger sizes for desktops).
QIcon applicationIcon();
// One size of it, and its drawing as a scalable picture (SVG): the desktop
// icons the package installs are made from these at build time.
QImage applicationIconImage(int side);
QByteArray applicationIconSvg();
