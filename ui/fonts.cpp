#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

void installFontSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const auto substitute = [](const QString &family, const QStringList &candidates) {
        if (!QFontDatabase::hasFamily(family))
            QFont::insertSubstitutions(family, candidates);
    };
    // Liberation fonts share the metrics of the fonts the layout was measured
    // with, so texts keep their widths; DejaVu is the fallback with Cyrillic.
    substitute(QStringLiteral("Times New Roman"), QStringList() << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif"));
    substitute(QStringLiteral("Roman"), QStringList() << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif"));
    substitute(QStringLiteral("Terminal"), QStringList() << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono"));
    substitute(QStringLiteral("MS Sans Serif"), QStringList() << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans"));
}

QFont layoutFont(const QString &family, int pixelSize, bool bold)
{
    installFontSubstitutes();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
