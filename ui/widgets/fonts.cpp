#include "ui/widgets/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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
    // Each stretch is a font engine of its own, and loading one costs far more
    // than measuring with it: a fit is made once per font, text and width, and
    // only the stretches it needs are tried.
    static QHash<QString, int> fitted;
    const QString key = font.key() + QChar(0x1f) + text + QChar(0x1f) + QString::number(width);
    if (const auto known = fitted.constFind(key); known != fitted.constEnd()) {
        font.setStretch(*known);
        return font;
    }
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    if (natural <= 0 || natural == width) {
        fitted.insert(key, 100);
        return font;
    }
    // The width grows with the stretch in steps of whole pixels: of the
    // stretches around the proportional one, the narrowest that comes
    // closest, unless none comes closer than the font's own.
    const int guess = qRound(100.0 * width / natural);
    const int narrowest = std::max(1, guess - 4);
    const int widest = guess + 4;
    if (widest < narrowest) { // no width to fit to
        fitted.insert(key, 100);
        return font;
    }
    const qreal unrounded = QFontMetricsF(font).horizontalAdvance(text);
    QHash<int, int> measured = {{100, natural}};
    const auto advanceAt = [&](int stretch) {
        const auto known = measured.constFind(stretch);
        if (known != measured.constEnd())
            return *known;
        font.setStretch(stretch);
        const int advance = QFontMetrics(font).horizontalAdvance(text);
        measured.insert(stretch, advance);
        return advance;
    };
    // The narrowest stretch whose text is at least target wide, widest + 1
    // for none: walked to from where the unrounded width puts it, which is
    // mostly the place itself, so that two stretches are measured.
    const auto reaching = [&](int target) {
        const qreal predicted = unrounded > 0 ? std::ceil((target - 0.5) * 100 / unrounded) : qreal(guess);
        int stretch = int(std::clamp(predicted, qreal(narrowest), qreal(widest)));
        if (advanceAt(stretch) >= target) {
            while (stretch > narrowest && advanceAt(stretch - 1) >= target)
                --stretch;
        } else {
            do
                ++stretch;
            while (stretch <= widest && advanceAt(stretch) < target);
        }
        return stretch;
    };
    // The closest width at or above the wanted one and the closest below;
    // below wins a tie, being narrower.
    const int reach = reaching(width);
    const int reachMiss = reach <= widest ? advanceAt(reach) - width : std::numeric_limits<int>::max();
    int best = 100;
    int bestMiss = std::abs(natural - width);
    if (reach > narrowest) {
        const int below = advanceAt(reach - 1);
        if (width - below < bestMiss && width - below <= reachMiss) {
            best = reaching(below);
            bestMiss = width - below;
        }
    }
    if (reachMiss < bestMiss)
        best = reach;
    fitted.insert(key, best);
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
