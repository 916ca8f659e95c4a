// The fonts the window is laid out with, by the names its layout gives, with
// substitutes that carry Cyrillic where those fonts are not installed.
#pragma once

#include <QFont>

// The installed family that stands for a family the layout names: the family
// itself where it is installed, otherwise its substitute.
QString layoutFamily(const QString &family);

// A font of this family with characters pixelSize pixels high.
QFont layoutFont(const QString &family, int pixelSize, bool bold = false);

// The same font, stretched or narrowed so that text is width pixels wide:
// a text whose geometry the layout relies on (the arrow heads) keeps it with
// whichever family stands in. Each fit is made once and kept while the
// program runs.
QFont fittedFont(QFont font, const QString &text, int width);
