// The style the window's group boxes are drawn in: Fusion's, with the frame
// drawn so that painting a box stays on the painting thread and cheap where
// only part of it is painted, with Fusion's own pixels.
#pragma once

class QStyle;

// One for the application, owned by it; none where the application's style
// is not Fusion, or a style sheet is set (the boxes then keep the
// application's style).
QStyle *boxFrameStyle();
