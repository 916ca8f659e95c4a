// What the marks of a cell or an item mean, in words: the accessible
// description a screen reader gives with the cell's text.
#pragma once

#include "views/marks.h"

#include <QString>
#include <QStringList>

namespace markwords {

// "прочитано последним шагом", "записано последним шагом" and "прочитает
// следующий шаг" (the outline of the next read), the mark first, joined by
// ", "; "" for a cell with neither.
inline QString describe(MarkKind kind, bool nextRead)
{
    QStringList words;
    if (kind == MarkKind::Read)
        words << QStringLiteral("прочитано последним шагом");
    else if (kind == MarkKind::Written)
        words << QStringLiteral("записано последним шагом");
    if (nextRead)
        words << QStringLiteral("прочитает следующий шаг");
    return words.join(QStringLiteral(", "));
}

} // namespace markwords
