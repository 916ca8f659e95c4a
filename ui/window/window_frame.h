#pragma once

#include <QMargins>

class QWidget;

// The frame the window manager has put around a top-level window: its width
// on each side, as the window manager itself states it (_NET_FRAME_EXTENTS
// under X11). Qt notices a frame only with the window's next move or resize,
// and a busy window manager may frame a window after both, so the window asks
// here. Zero margins while no frame is stated, and on a platform or a build
// without this; then Qt's own frame geometry is all there is.
QMargins statedFrame(const QWidget *window);
