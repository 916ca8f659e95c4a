// The pictures of the drawing's plain part, the background, the frame and
// the unmarked lines, as the view last painted them on screen: a click that
// leaves the unmarked lines as they were paints its marks over one of these
// instead of painting every line again. Kept for the few lists of unmarked
// lines painted last, within a bound on their memory.
#pragma once

#include "views/drawing/drawing_types.h"

#include <QImage>
#include <QRgb>
#include <QTransform>

#include <list>
#include <vector>

class PlainPictures
{
public:
    // What the pictures of one view may take together, in bytes.
    // Enough for the 46 pictures of a graph with every vertex pair at the
    // filled screen's scale on a 1920 x 1080 screen.
    static constexpr qsizetype MemoryBound = 64 * 1024 * 1024;

    // Everything the pixels of a plain part follow from.
    struct Key
    {
        QTransform device; // widget pixels to the screen's image
        QSize size;        // the view's, in its own pixels
        qreal scale = 1;
        QImage::Format format = QImage::Format_Invalid;
        QRgb base = 0;
        QRgb frame = 0;
        // The unmarked arcs' lines in painting order: loop flag, the seven
        // points of the curve or the loop's box, and the width.
        std::vector<qreal> lines;
        size_t hash = 0;

        bool operator==(const Key &other) const;
    };
    static Key keyOf(const drawing::Drawing &d, const QTransform &device, QSize size, qreal scale,
                     QImage::Format format, QRgb base, QRgb frame);

    const QImage *find(const Key &key);
    void keep(Key key, QImage picture);
    void clear() { m_pictures.clear(); }

private:
    struct Entry
    {
        Key key;
        QImage picture;
    };
    // Most recently used first.
    std::list<Entry> m_pictures;
};
