#include "ui/widgets/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

QString layoutFamily(const QString &family)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd())
        return *known;

    // Liberation fonts share the metrics of the fonts the layout was measured
    // with, so texts keep their widths; DejaVu is the fallback with Cyrillic.
    static const QHash<QString, QStringList> substitutes = {
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Terminal"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    // Looking the names up in the installed families once is much cheaper than
    // letting every font load go through the system's alias rules.
    static const QStringList installed = QFontDatabase::families();
    QString choice = family;
    if (!installed.contains(family, Qt::CaseInsensitive)) {
        for (const QString &candidate : substitutes.value(family)) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                choice = candidate;
                break;
            }
        }
    }
    resolved.insert(family, choice);
    return choice;
}

QFont fittedFont(QFont font, const QString &text, int width)
{
    font.setStretch(100);
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    if (natural <= 0 || natural == width)
        return font;
    // The width grows with the stretch in steps of whole pixels: try the
    // stretches around the proportional one and keep the closest.
    const int guess = qRound(100.0 * width / natural);
    int best = 100;
    int bestMiss = std::abs(natural - width);
    for (int stretch = std::max(1, guess - 4); stretch <= guess + 4; ++stretch) {
        font.setStretch(stretch);
        const int miss = std::abs(QFontMetrics(font).horizontalAdvance(text) - width);
        if (miss < bestMiss) {
            best = stretch;
            bestMiss = miss;
        }
    }
    font.setStretch(best);
    return font;
}

QFont layoutFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(layoutFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
