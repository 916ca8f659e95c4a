// The marks that show what the last click of "Шаг >>" read and wrote, and
// what the next click will read, as the lists and tables hand them to their
// views: two item roles beside the text.
#pragma once

#include <Qt>

enum class MarkKind { None, Read, Written };

namespace markrole {
// The cell's or item's MarkKind, as an int.
constexpr int Kind = Qt::UserRole + 1;
// True for the cells or the item the next click will read.
constexpr int NextRead = Qt::UserRole + 2;
} // namespace markrole
