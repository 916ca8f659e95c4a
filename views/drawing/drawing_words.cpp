/*
 * Builds the label texts, estimates the size of their plates from character widths without asking
 * a font, and lists the graph's edges as one line of text.
 */
#include "views/drawing/drawing_words.h"

#include "views/drawing/drawing_types.h"
#include "views/tokens.h"

#include <cmath>

namespace drawing {

namespace {

// The sizes of characters in labels, in ems, as wide as the widest of the
// usual sans-serif fonts draws them.
qreal emsOf(QChar c)
{
    if (c.isDigit())
        return 0.64;
    if (c == QLatin1Char(' '))
        return 0.32;
    if (c == QChar(0x00D7))
        return 0.84;
    return 0.75;
}

} // namespace

QString edgeLabel(int number)
{
    return QLatin1Char('E') + QString::number(number);
}

QString countLabel(int count)
{
    return QChar(0x00D7) + QString::number(count);
}

QSizeF labelSize(const QString &text)
{
    // "E5" comes to 0.75 + 0.64 = 1.39 ems, 13.9 pixels at a font height of 10, rounded up to 14;
    // with 2 of padding on each side the plate is 18 wide and 13 high.
    qreal ems = 0;
    for (const QChar c : text)
        ems += emsOf(c);
    return QSizeF(std::ceil(ems * LabelFontPixels) + 2 * LabelPadding, std::ceil(1.3 * LabelFontPixels));
}

QString describe(const ItemList &items, int readable)
{
    if (readable <= 0)
        return QStringLiteral("Рёбер нет");
    QString text = QStringLiteral("Рёбра: ");
    int listed = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Skipped items do not use up the limit, as only listed ones are counted; with 35 readable
        // items the tail reports 5.
        if (listed == DescribedEdges)
            break;
        int a = 0;
        int b = 0;
        if (!items.read(i, a, b))
            continue;
        if (listed > 0)
            text += QStringLiteral(", ");
        text += edgeitem::make(a, b);
        ++listed;
    }
    if (readable > listed)
        text += QStringLiteral(", … и ещё %1").arg(readable - listed);
    return text;
}

} // namespace drawing
