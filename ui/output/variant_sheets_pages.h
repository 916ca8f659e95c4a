// How the printed variants look: a variant's page (its graph drawn and
// listed, the three tables empty but for the adjacency matrix's diagonal) and
// a page of answers (KeysPerPage variants' tables filled). Laid out for A4
// within margins of PageMargin, shrunk to fit a smaller page and centred on
// a wider one, in lines and text on any device.
#pragma once

#include "editing/variant_data.h"

#include <QtGlobal>

class QPainter;

namespace variants {

// The margins of the A4 page the layout is made for, in millimetres.
constexpr qreal PageMargin = 15;

// Each paints one page on the painter's device, the page begun; count and
// seed go to the footer.
void paintVariantPage(QPainter &p, const Variant &v, int count, quint64 seed);
void paintAnswerPage(QPainter &p, const QList<Variant> &keys, int count, quint64 seed);

} // namespace variants
