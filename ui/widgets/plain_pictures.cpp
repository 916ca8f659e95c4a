/*
 * Builds a key from the inputs of a plain picture and looks finished pictures up by it in one
 * linked list. keyOf makes the key that both find and keep take. find and keep put the entry they
 * touch at the front, so the entries at the back are the first to go when memory runs over.
 */
#include "ui/widgets/plain_pictures.h"

#include <QHash>

namespace {

void addPoint(std::vector<qreal> &to, QPointF p)
{
    to.push_back(p.x());
    to.push_back(p.y());
}

} // namespace

bool PlainPictures::Key::operator==(const Key &other) const
{
    // The hash goes first so that most unequal keys fail cheaply; the full comparison after it
    // keeps two keys with a colliding hash apart.
    return hash == other.hash && device == other.device && size == other.size && scale == other.scale
        && format == other.format && base == other.base && frame == other.frame && lines == other.lines;
}

PlainPictures::Key PlainPictures::keyOf(const drawing::Drawing &d, const QTransform &device, QSize size,
                                        qreal scale, QImage::Format format, QRgb base, QRgb frame)
{
    Key key {device, size, scale, format, base, frame, {}, 0};
    for (const drawing::Arc &arc : d.arcs) {
        if (arc.mark != drawing::Mark::None)
            continue;
        // A loop adds 6 numbers (flag, two corners, width), a curve 16 (flag, seven points,
        // width).
        key.lines.push_back(arc.loop ? 1 : 0);
        if (arc.loop) {
            addPoint(key.lines, arc.loopRect.topLeft());
            addPoint(key.lines, arc.loopRect.bottomRight());
        } else {
            for (QPointF p : {arc.from, arc.control1, arc.control2, arc.middle, arc.control3, arc.control4, arc.to})
                addPoint(key.lines, p);
        }
        key.lines.push_back(arc.width);
    }
    // Equal keys must hash alike, so only fields that operator== compares may go in here.
    key.hash = qHashMulti(0, size, scale, int(format), base, frame, device.dx(), device.dy(), device.m11());
    key.hash = qHashRange(key.lines.begin(), key.lines.end(), key.hash);
    return key;
}

const QImage *PlainPictures::find(const Key &key)
{
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        if (it->key == key) {
            // splice relinks the node without copying the picture. The returned pointer holds
            // until keep or clear erases that entry.
            m_pictures.splice(m_pictures.begin(), m_pictures, it);
            return &m_pictures.front().picture;
        }
    }
    return nullptr;
}

void PlainPictures::keep(Key key, QImage picture)
{
    qsizetype memory = picture.sizeInBytes();
    if (memory > MemoryBound)
        return;
    m_pictures.push_front({std::move(key), std::move(picture)});
    // memory is not lowered after an erase, so everything behind the first entry that overflows
    // goes too: with sizes of 30, 20, 20 and 10 MB the sum runs 50, 70, 80, and the last two are
    // dropped.
    for (auto it = std::next(m_pictures.begin()); it != m_pictures.end();) {
        memory += it->picture.sizeInBytes();
        it = memory > MemoryBound ? m_pictures.erase(it) : std::next(it);
    }
}
