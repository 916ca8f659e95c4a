#include "ui/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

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

QFont layoutFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(layoutFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
