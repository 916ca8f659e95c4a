// The fonts the window is laid out with, by the names its layout gives, with
// substitutes that carry Cyrillic where those fonts are not installed.
#pragma once

#include <QFont>

// Registers the substitutes once; later calls do nothing.
void installFontSubstitutes();

// A font of this family with characters pixelSize pixels high.
QFont layoutFont(const QString &family, int pixelSize, bool bold = false);
