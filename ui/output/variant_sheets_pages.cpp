#include "ui/output/variant_sheets_pages.h"

#include "editing/practice_graph.h"
#include "editing/printed_variant.h"
#include "ui/widgets/drawing_painter.h"
#include "ui/widgets/fonts.h"
#include "views/drawing/graph_drawing.h"
#include "views/graph_state.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace variants {

namespace {

// The page's content, in millimetres: A4 within margins of PageMargin. Every
// position below is in these millimetres, from the content's top left corner.
constexpr qreal ContentWidth = 180;
constexpr qreal ContentHeight = 267;
constexpr qreal FooterTop = 262;

// The drawing is laid out as the window's view lays it out, in this many of
// its pixels, and printed this large: a pixel is a third of a millimetre, so
// a vertex is 6 mm across and its number as large as the text.
constexpr int DrawingPixelsWide = 354;
constexpr int DrawingPixelsHigh = 186;
constexpr qreal DrawingWidth = 118;
constexpr qreal DrawingHeight = 62;

const QColor HeadShade(0xE6, 0xE6, 0xE6);
const QColor RuleColour(0x99, 0x99, 0x99);

// The page's millimetres in the device's pixels. A page smaller than A4 gets
// the layout shrunk to fit; a larger one gets it centred across.
class Ruler
{
public:
    explicit Ruler(const QPaintDevice &device)
    {
        const qreal perMm = device.logicalDpiX() / 25.4;
        const qreal fit = std::min({qreal(1), device.width() / perMm / ContentWidth,
                                    device.height() / (device.logicalDpiY() / 25.4) / ContentHeight});
        m_unit = perMm * fit;
        m_fit = fit;
        m_left = (device.width() - ContentWidth * m_unit) / 2;
    }

    qreal operator()(qreal mm) const { return mm * m_unit; }
    QPointF at(qreal x, qreal y) const { return {m_left + x * m_unit, y * m_unit}; }
    QRectF rect(qreal x, qreal y, qreal width, qreal height) const
    {
        return {at(x, y), QSizeF(width * m_unit, height * m_unit)};
    }
    QFont font(qreal points, bool bold = false) const
    {
        QFont font(layoutFamily(QStringLiteral("MS Sans Serif")));
        font.setPointSizeF(points * m_fit);
        font.setBold(bold);
        return font;
    }

private:
    qreal m_unit = 1;
    qreal m_fit = 1;
    qreal m_left = 0;
};

// A table as printed: a shaded head row and head column, the cells by row.
struct Table
{
    QStringList columnHeads; // over the cells' columns; none for no head row
    QString spanningHead;    // one head over all the cells' columns, where columnHeads is empty
    QStringList rowHeads;
    int columns = 0;
    QList<QStringList> cells; // missing cells are empty
};

struct Sizes
{
    qreal headWidth;
    qreal cellWidth;
    qreal rowHeight;
    qreal points;
};

qreal tableWidth(const Sizes &s, int columns)
{
    return s.headWidth + columns * s.cellWidth;
}

// The text in the middle of the cell, in a smaller font where it would not
// fit between the cell's rules.
void drawFitted(QPainter &p, const Ruler &r, const QRectF &cell, const QString &text, QFont font)
{
    const qreal room = cell.width() - r(0.8);
    const qreal natural = QFontMetricsF(font, p.device()).horizontalAdvance(text);
    if (natural > room && room > 0)
        font.setPointSizeF(font.pointSizeF() * room / natural);
    p.setFont(font);
    p.drawText(cell, Qt::AlignCenter, text);
}

// A cell's text without the table's leading space; " 1" and " X", the marks
// of a joined vertex, in bold.
void drawCell(QPainter &p, const Ruler &r, const QRectF &cell, const QString &text, const Sizes &s)
{
    const QString shown = text.trimmed();
    if (!shown.isEmpty())
        drawFitted(p, r, cell, shown, r.font(s.points, shown == QLatin1String("1") || shown == QLatin1String("X")));
}

// The table with its top left corner at x, y.
void drawTable(QPainter &p, const Ruler &r, qreal x, qreal y, const Table &t, const Sizes &s)
{
    const bool headRow = !t.columnHeads.isEmpty() || !t.spanningHead.isEmpty();
    const int rows = int(t.rowHeads.size()) + (headRow ? 1 : 0);
    const qreal width = tableWidth(s, t.columns);
    const qreal firstRow = y + (headRow ? s.rowHeight : 0);

    p.setPen(Qt::NoPen);
    p.setBrush(HeadShade);
    p.drawRect(r.rect(x, firstRow, s.headWidth, t.rowHeads.size() * s.rowHeight));
    if (headRow)
        p.drawRect(r.rect(x, y, width, s.rowHeight));

    p.setPen(Qt::black);
    const QFont headFont = r.font(s.points, true);
    for (int i = 0; i < t.rowHeads.size(); ++i)
        drawFitted(p, r, r.rect(x, firstRow + i * s.rowHeight, s.headWidth, s.rowHeight), t.rowHeads.at(i), headFont);
    if (!t.columnHeads.isEmpty()) {
        for (int c = 0; c < t.columnHeads.size(); ++c)
            drawFitted(p, r, r.rect(x + s.headWidth + c * s.cellWidth, y, s.cellWidth, s.rowHeight),
                       t.columnHeads.at(c), headFont);
    } else if (headRow) {
        p.setFont(r.font(s.points));
        p.drawText(r.rect(x + s.headWidth, y, t.columns * s.cellWidth, s.rowHeight), Qt::AlignCenter, t.spanningHead);
    }

    for (int row = 0; row < t.cells.size() && row < t.rowHeads.size(); ++row) {
        const QStringList &cells = t.cells.at(row);
        for (int c = 0; c < cells.size() && c < t.columns; ++c)
            drawCell(p, r, r.rect(x + s.headWidth + c * s.cellWidth, firstRow + row * s.rowHeight, s.cellWidth, s.rowHeight),
                     cells.at(c), s);
    }

    // The rules: every row and column, and the head's edge a little bolder.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, r(0.2)));
    for (int i = 0; i <= rows; ++i)
        p.drawLine(r.at(x, y + i * s.rowHeight), r.at(x + width, y + i * s.rowHeight));
    const qreal bottom = y + rows * s.rowHeight;
    p.drawLine(r.at(x, y), r.at(x, bottom));
    for (int c = 0; c <= t.columns; ++c) {
        const qreal at = x + s.headWidth + c * s.cellWidth;
        // Under a spanning head only the edges of the row go up to the top.
        const qreal top = !t.spanningHead.isEmpty() && c > 0 && c < t.columns ? firstRow : y;
        p.drawLine(r.at(at, top), r.at(at, bottom));
    }
    p.setPen(QPen(Qt::black, r(0.5)));
    p.drawLine(r.at(x + s.headWidth, y), r.at(x + s.headWidth, bottom));
    if (headRow)
        p.drawLine(r.at(x, firstRow), r.at(x + width, firstRow));
}

QStringList vertexHeads()
{
    QStringList heads;
    for (int v = 0; v < Vertices; ++v)
        heads << token::vertex(v);
    return heads;
}

QStringList edgeHeads(int count)
{
    QStringList heads;
    for (int n = 1; n <= count; ++n)
        heads << token::edge(n);
    return heads;
}

Table incidenceTable(const Variant &v, bool filled)
{
    return {edgeHeads(int(v.edges.size())), QString(), vertexHeads(), int(v.edges.size()),
            filled ? v.incidence : QList<QStringList>()};
}

// Empty but for the diagonal's " O", which the program's table has from the start.
Table adjacencyTable(const Variant &v, bool filled)
{
    QList<QStringList> cells = v.adjacency;
    if (!filled) {
        for (int row = 0; row < cells.size(); ++row)
            for (int c = 0; c < cells[row].size(); ++c)
                cells[row][c] = row == c ? token::Diagonal : QString();
    }
    return {vertexHeads(), QString(), vertexHeads(), Vertices, cells};
}

Table listsTable(const Variant &v, bool filled)
{
    const int columns = v.lists.isEmpty() ? GraphState::ListsColCount - 1 : int(v.lists.first().size());
    return {QStringList(), QStringLiteral("соседи"), vertexHeads(), columns, filled ? v.lists : QList<QStringList>()};
}

void drawCaption(QPainter &p, const Ruler &r, qreal x, qreal y, qreal width, const QString &text, qreal points)
{
    p.setPen(Qt::black);
    p.setFont(r.font(points, true));
    p.drawText(r.rect(x, y, width, points * 0.5), Qt::AlignLeft | Qt::AlignBottom, text);
}

// The seed and what the page holds on the left, the page's number of all
// the pages on the right.
void drawFooter(QPainter &p, const Ruler &r, const QString &text, int page, int count)
{
    p.setPen(QPen(RuleColour, r(0.2)));
    p.drawLine(r.at(0, FooterTop), r.at(ContentWidth, FooterTop));
    p.setPen(Qt::black);
    p.setFont(r.font(8));
    const QRectF line = r.rect(0, FooterTop + 0.5, ContentWidth, 4.5);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
    p.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("стр. %1 из %2").arg(page).arg(pageCount(count)));
}

QString seedWords(quint64 seed)
{
    return QStringLiteral("Семя %1").arg(seed);
}

// The graph as the window's view lays it out, painted for paper: black on
// white, as lines and text on any device (a widget rendered onto a printer
// would become an image). A printed variant carries no marks or answers.
void drawGraph(QPainter &p, const Ruler &r, qreal x, qreal y, const QStringList &edges)
{
    const drawing::Drawing d =
        drawing::layout(drawing::countPairs(edges), drawing::Marks(), QSizeF(DrawingPixelsWide, DrawingPixelsHigh));
    p.save();
    p.translate(r.at(x, y));
    const qreal scale = r(DrawingWidth) / DrawingPixelsWide;
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(RuleColour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(), d.size).adjusted(0.5, 0.5, -0.5, -0.5));

    for (const drawing::Arc &arc : d.arcs) {
        p.setPen(QPen(Qt::black, arc.width, Qt::SolidLine, Qt::RoundCap));
        DrawingPainter::strokeArc(p, arc);
    }
    // Counted lines and loops carry their number on a plate.
    p.setFont(layoutFont(QStringLiteral("MS Sans Serif"), drawing::LabelFontPixels));
    for (const drawing::Arc &arc : d.arcs) {
        if (arc.labelRect.isNull())
            continue;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(arc.labelRect.adjusted(0.5, 0.5, -0.5, -0.5));
        p.drawText(arc.labelRect, Qt::AlignCenter, arc.label);
    }

    const qreal radius = d.vertexRadius;
    p.setFont(layoutFont(QStringLiteral("MS Sans Serif"), 11, true));
    for (int v = 0; v < Vertices; ++v) {
        const QPointF at = d.vertices[std::size_t(v)];
        p.setPen(QPen(Qt::black, drawing::PlainWidth));
        p.setBrush(Qt::white);
        p.drawEllipse(at, radius, radius);
        p.drawText(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                   QString::number(v));
    }
    p.restore();
}

} // namespace

void paintVariantPage(QPainter &p, const Variant &v, int count, quint64 seed)
{
    const Ruler r(*p.device());
    p.setPen(Qt::black);
    p.setFont(r.font(16, true));
    p.drawText(r.rect(0, 0, 60, 9), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Вариант %1").arg(v.number));
    p.setFont(r.font(10));
    const QString name = QStringLiteral("Фамилия, имя:");
    p.drawText(r.rect(62, 0, 40, 8.2), Qt::AlignRight | Qt::AlignBottom, name);
    p.setPen(QPen(Qt::black, r(0.2)));
    p.drawLine(r.at(103, 8), r.at(ContentWidth, 8));

    p.setPen(Qt::black);
    p.setFont(r.font(9.5));
    p.drawText(r.rect(0, 11, ContentWidth, 14), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Граф задан рисунком и списком рёбер. Заполните матрицу инцидентности "
                              "(1 — вершина лежит на ребре, иначе 0), матрицу смежности (X — вершины соединены "
                              "ребром, на диагонали уже стоит O, иначе клетка пустая) и списки смежности "
                              "(соседи вершины по возрастанию: V1, V4, …)."));

    // The drawing and the edge list beside it, numbered as the incidence matrix's columns.
    constexpr qreal GraphTop = 26;
    drawGraph(p, r, 0, GraphTop, v.edges);
    const int n = int(v.edges.size());
    const qreal listRow = std::min<qreal>(7, (DrawingHeight - 5) / (n + 1));
    const Sizes listSizes {14, 22, listRow, std::min<qreal>(10, 2 * listRow)};
    drawCaption(p, r, 128, GraphTop, 50, QStringLiteral("Список рёбер"), 10);
    QList<QStringList> items;
    for (const QString &edge : v.edges)
        items << QStringList {edge};
    drawTable(p, r, 128, GraphTop + 5, {{QStringLiteral("вершины")}, QString(), edgeHeads(n), 1, items}, listSizes);

    // Three tables of eleven rows of 7 mm, one above the other two.
    constexpr qreal IncidenceTop = GraphTop + DrawingHeight + 3;
    const Sizes incidence {10, std::min<qreal>(12, (ContentWidth - 10) / std::max(n, 1)), 7, 10};
    drawCaption(p, r, 0, IncidenceTop, ContentWidth, QStringLiteral("Матрица инцидентности"), 10);
    drawTable(p, r, 0, IncidenceTop + 5, incidenceTable(v, false), incidence);

    constexpr qreal MatrixTop = IncidenceTop + 5 + 11 * 7 + 3;
    const Sizes adjacency {8, 8, 7, 10};
    drawCaption(p, r, 0, MatrixTop, 88, QStringLiteral("Матрица смежности"), 10);
    drawTable(p, r, 0, MatrixTop + 5, adjacencyTable(v, false), adjacency);
    const qreal listsLeft = tableWidth(adjacency, Vertices) + 4;
    const Table lists = listsTable(v, false);
    const Sizes listCells {8, (ContentWidth - listsLeft - 8) / lists.columns, 7, 10};
    drawCaption(p, r, listsLeft, MatrixTop, 88, QStringLiteral("Списки смежности"), 10);
    drawTable(p, r, listsLeft, MatrixTop + 5, lists, listCells);
    static_assert(MatrixTop + 5 + 11 * 7 < FooterTop, "the tables end above the footer");

    drawFooter(p, r, QStringLiteral("%1, вариант %2 из %3").arg(seedWords(seed)).arg(v.number).arg(count), v.number,
               count);
    // What a learner types at home to open this variant again, on the right
    // just above the footer's rule.
    p.drawText(r.rect(0, FooterTop - 4, ContentWidth, 3.6), Qt::AlignRight | Qt::AlignBottom,
               openAtHomeLine(seed, v.number));}

void paintAnswerPage(QPainter &p, const QList<Variant> &keys, int count, quint64 seed)
{
    const Ruler r(*p.device());
    p.setPen(Qt::black);
    p.setFont(r.font(14, true));
    p.drawText(r.rect(0, 0, ContentWidth, 8), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Ответы"));

    // Three tables side by side: the columns of the widest incidence matrix,
    // the adjacency matrix and nine neighbours share the width.
    constexpr qreal Gap = 4;
    constexpr int Columns = practice::MostEdges + Vertices + (GraphState::ListsColCount - 1);
    const qreal cell = (ContentWidth - 3 * 7 - 2 * Gap) / Columns;
    const Sizes sizes {7, cell, 6, 8};
    constexpr qreal Band = 84;
    for (int i = 0; i < keys.size(); ++i) {
        const Variant &v = keys.at(i);
        const qreal y = 10 + i * Band;
        if (i > 0) {
            p.setPen(QPen(RuleColour, r(0.2)));
            p.drawLine(r.at(0, y - 3), r.at(ContentWidth, y - 3));
        }
        p.setPen(Qt::black);
        p.setFont(r.font(11, true));
        p.drawText(r.rect(0, y, 30, 6), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Вариант %1").arg(v.number));
        p.setFont(r.font(9));
        p.drawText(r.rect(30, y, ContentWidth - 30, 6), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Рёбра: %1").arg(v.edges.join(QStringLiteral(", "))));

        const qreal incidenceLeft = 0;
        const qreal adjacencyLeft = tableWidth(sizes, practice::MostEdges) + Gap;
        const qreal listsLeft = adjacencyLeft + tableWidth(sizes, Vertices) + Gap;
        drawCaption(p, r, incidenceLeft, y + 7, adjacencyLeft, QStringLiteral("Матрица инцидентности"), 8);
        drawCaption(p, r, adjacencyLeft, y + 7, listsLeft - adjacencyLeft, QStringLiteral("Матрица смежности"), 8);
        drawCaption(p, r, listsLeft, y + 7, ContentWidth - listsLeft, QStringLiteral("Списки смежности"), 8);
        drawTable(p, r, incidenceLeft, y + 12, incidenceTable(v, true), sizes);
        drawTable(p, r, adjacencyLeft, y + 12, adjacencyTable(v, true), sizes);
        drawTable(p, r, listsLeft, y + 12, listsTable(v, true), sizes);
    }

    const int first = keys.first().number;
    const int last = keys.last().number;
    const QString which = first == last ? QStringLiteral("ответ к варианту %1").arg(first)
                                        : QStringLiteral("ответы к вариантам %1–%2").arg(first).arg(last);
    drawFooter(p, r, QStringLiteral("%1, %2 из %3").arg(seedWords(seed), which).arg(count),
               count + (first - 1) / KeysPerPage + 1, count);
}

} // namespace variants
