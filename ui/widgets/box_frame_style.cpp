#include "ui/widgets/box_frame_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// Fusion draws a group box's frame from one picture stretched over the box.
// Where the box is painted through a region that is no rectangle (its
// children that paint themselves are cut out of it), the raster engine hands
// a stretch of 96 spans or more (a row is a span, or two where a child cuts
// it) to Qt's thread pool in pieces, which starts a dozen threads at the
// first paint for microseconds of work each. Drawn in bands of 47 rows, each
// piece stays on the painting thread, with the same pixels; under a scaling
// device transform, where a band's edge may fall inside a pixel, the frame
// is drawn whole.
class BandedFrameStyle : public QProxyStyle
{
public:
    BandedFrameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        const QRect frame = option->rect;
        if (element != PE_FrameGroupBox || frame.height() <= BandRows
            || painter->deviceTransform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A band outside what is being painted would draw nothing: a label
        // repainted inside a box costs the band under it, not the whole frame.
        const QPaintEngine *engine = painter->paintEngine();
        const QRegion painted = engine ? engine->systemClip() : QRegion();
        for (int top = frame.top(); top <= frame.bottom(); top += BandRows) {
            const QRect band(frame.left(), top, frame.width(), BandRows);
            if (!painted.isEmpty() && !painted.intersects(painter->deviceTransform().mapRect(band)))
                continue;
            painter->save();
            painter->setClipRect(band, Qt::IntersectClip);
            drawFrame(option, painter, widget);
            painter->restore();
        }
    }

private:
    // Fusion's frame of a box, as Qt 6's Fusion draws it: its picture
    // stretched over the box below the title's row. Drawn here from the
    // picture read once, since Fusion reads the picture file's details at
    // every frame it draws (a tenth of a click, where a list shows a box's
    // face through it); the layout's tests hold it to Fusion's own pixels.
    void drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        if (m_picture.isNull())
            m_picture.load(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        if (m_picture.isNull() || !box) {
            QProxyStyle::drawPrimitive(PE_FrameGroupBox, option, painter, widget);
            return;
        }
        const int top = !box->isCheckable() && box->title().isEmpty()
                            ? TopMargin
                            : std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + TopMargin;
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), m_picture);
    }

    static constexpr int BandRows = 47;
    static constexpr int TopMargin = 3;
    mutable QPixmap m_picture;
};

} // namespace

QStyle *boxFrameStyle()
{
    static QPointer<QStyle> style;
    if (!style && qApp->styleSheet().isEmpty()
        && QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        style = new BandedFrameStyle;
        style->setParent(qApp);
    }
    return style;
}
