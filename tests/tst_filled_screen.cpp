// The filled screen on a projector's screen (1920 x 1080, and 1024 x 768 in
// tst_filled_screen_4_3): every text and digit of the views, the drawing,
// the stage labels, the place in the cycle and the words has the ink that
// reads from the back row, measured on the pixels, at every stage; the
// arrangement fits the screen's shape, every part whole on the screen and
// clear of the others; the words show whole with the longest of them; a
// graph with more edge columns than fit keeps the click's in view and says
// how many lie off; the marks' fills show on the pixels; and leaving gives
// the window back exactly.
#include "contrast.h"
#include "lesson_window.h"
#include "test_graphs.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"
#include "ui/window/build_control.h"
#include "ui/window/narrator.h"
#include "ui/widgets/construction_view.h"
#include "ui/window/self_check_control.h"
#include "ui/window/screen_modes.h"
#include "ui/widgets/mark_style.h"
#include "ui/presentation/presentation.h"
#include "views/click_marks.h"
#include "views/drawing/drawing_types.h"
#include "views/marks.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

namespace {

QSize screenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// The clicks of the default graph after which each stage is under way: two
// of its own clicks made.
constexpr int ClicksIntoStage[] = {2, 10, 18, 28};

struct Window : LessonWindow
{
    using LessonWindow::LessonWindow;
    bool show()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form, 60000);
    }
    bool fill()
    {
        form.screenModes().setFillScreen(true);
        return QTest::qWaitFor([&] { return form.size() == screenSize(); }, 60000);
    }
    QList<QLabel *> labels() const
    {
        return {form.lblCurViewNote, form.lblCurView, form.lblNoteOfView, form.lblNextView, form.lblPosition,
                form.lblScore, form.lblStepSummary};
    }
    // The parts of the filled screen, each whole on the screen and clear of the others.
    QList<QWidget *> parts() const
    {
        return {form.grbListOfE, form.grbMatrixInced, form.grbMatrixOfV, form.grbListsSm, form.graphView,
                form.grbManagement, form.lblCurViewNote, form.lblCurView, form.lblNoteOfView, form.lblNextView,
                form.lblPosition, form.lblScore, form.lblStepSummary};
    }
};

// The glyphs in a rectangle of an image, left to right: each the tight box of
// a run of columns holding dark pixels.
QList<QRect> glyphs(const QImage &image, const QRect &within)
{
    const QRect rect = within.intersected(image.rect());
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 110; };
    QList<QRect> found;
    QRect glyph;
    for (int x = rect.left(); x <= rect.right() + 1; ++x) {
        QRect column;
        if (x <= rect.right()) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (dark(x, y))
                    column |= QRect(x, y, 1, 1);
            }
        }
        if (!column.isEmpty()) {
            glyph |= column;
        } else if (!glyph.isEmpty()) {
            found << glyph;
            glyph = QRect();
        }
    }
    return found;
}

// What the ink of one element measured: its first glyph, a capital or a
// digit, and the second, lower case where the text has one there.
struct Measured
{
    QString element;
    int capital = 0;
    int lower = -1; // -1: not measured
};

// A widget's text as it shows it, first glyphs first.
Measured measureText(const QString &element, QWidget *widget, const QRect &area, bool lowerSecond)
{
    const QImage shot = widget->grab().toImage();
    const QList<QRect> found = glyphs(shot, area.isNull() ? shot.rect() : area);
    Measured m {element};
    if (!found.isEmpty())
        m.capital = found.first().height();
    if (lowerSecond && found.size() > 1)
        m.lower = found.at(1).height();
    return m;
}

bool startsCapital(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && (t.front().isUpper() || t.front().isDigit());
}

bool secondIsShortLowerCase(const QString &text)
{
    // Lower case without ascender or descender.
    static const QString shortLetters = QStringLiteral("аевгжзикклмнопстхцчшщъыьэюяacemnorsuvwxz");
    const QString t = text.trimmed();
    return t.size() > 1 && shortLetters.contains(t.at(1));
}

// Every named control as it stands: its parent and place among its siblings,
// geometry, font, visibility, and a label's text and settings.
QStringList layoutRecord(TfrmMain &form)
{
    QStringList out;
    out << QStringLiteral("window %1x%2 %3").arg(form.width()).arg(form.height()).arg(form.font().toString());
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect g = w->geometry();
        // Geometry is relative to the parent, so the parent's name belongs in the record. The
        // place among its children catches a control that came back in another stacking order, and
        // WA_SetFont tells a font set on the widget from an equal one it inherits.
        QString line = QStringLiteral("%1 in %2 #%3 at %4,%5 %6x%7 font %8 own %9 hidden %10")
                           .arg(w->objectName(), w->parentWidget()->objectName())
                           .arg(w->parentWidget()->children().indexOf(w))
                           .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                           .arg(w->font().toString())
                           .arg(w->testAttribute(Qt::WA_SetFont))
                           .arg(w->isHidden());
        // The text is put in last, so a percent sign with a number inside it is not taken for the
        // place marker of a later arg().
        if (auto *label = qobject_cast<QLabel *>(w))
            line += QStringLiteral(" align %1 wrap %2 text %3").arg(int(label->alignment())).arg(label->wordWrap()).arg(label->text());
        out << line;
    }
    return out;
}

// The rectangle of a view's item on the window.
QRect onWindow(TfrmMain &form, QAbstractItemView *view, const QModelIndex &index)
{
    // visualRect() counts from the viewport, not from the view, so the mapping starts at the
    // viewport; starting at the view would lose the offset of its frame and headers.
    const QRect r = view->visualRect(index);
    return QRect(view->viewport()->mapTo(&form, r.topLeft()), r.size());
}

// The colour most of the rectangle shows, and its darkest pixel.
struct Ink
{
    QColor face;
    QColor darkest;
};
Ink inkIn(const QImage &image, const QRect &rect)
{
    // QRect's right and bottom are inclusive, hence the <= in both loops. An empty rectangle runs
    // neither loop and gives a black face with white as the darkest pixel.
    QHash<QRgb, int> counts;
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000;
            ++counts[p];
            if (qGray(p) < qGray(darkest))
                darkest = p;
        }
    }
    QRgb face = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            face = it.key();
            most = it.value();
        }
    }
    return {QColor(face), QColor(darkest)};
}

} // namespace

class TestFilledScreen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void stages_data();
    void inkReadsFromTheBackRow_data();
    void inkReadsFromTheBackRow();
    void partsStandWholeAndApart_data();
    void partsStandWholeAndApart();
    void wideGraphKeepsTheClicksColumnsInView_data();
    void wideGraphKeepsTheClicksColumnsInView();
    void longestWordsShowWhole_data();
    void longestWordsShowWhole();
    void wordsCutInTheWindowShowWholeOverTheStrip();
    void buildShowsItsVerdictWhole_data() { stages_data(); }
    void buildShowsItsVerdictWhole();
    void leavingGivesTheLayoutBack_data();
    void leavingGivesTheLayoutBack();
    void markFillsShowOnTheProjector_data() { stages_data(); }
    void markFillsShowOnTheProjector();
};

// One row per entry of ClicksIntoStage. The default graph takes 8, 8, 10 and 9 clicks for its
// stages, so 18 is 8 + 8 + 2, the second click of stage 2.
void TestFilledScreen::stages_data()
{
    QTest::addColumn<int>("clicks");
    for (int stage = 0; stage < 4; ++stage)
        QTest::addRow("stage %d", stage) << ClicksIntoStage[stage];
}

void TestFilledScreen::inkReadsFromTheBackRow_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("clicks");
    const QStringList fifteen = testgraphs::complete().mid(0, Presentation::FilledEdgeColumns);
    for (int stage = 0; stage < 4; ++stage) {
        QTest::addRow("default graph, stage %d", stage) << GraphState::defaultEdges() << ClicksIntoStage[stage];
        // Two clicks into each stage of a graph of 15 edges: 15, 15, 10 clicks a stage.
        const int into[] = {2, 17, 32, 42};
        QTest::addRow("15 edges, stage %d", stage) << fifteen << into[stage];
    }
}

void TestFilledScreen::inkReadsFromTheBackRow()
{
    QFETCH(QStringList, edges);
    QFETCH(int, clicks);
    Window w(edges);
    w.form.selfCheck().setOn(true);
    w.step(clicks);
    QVERIFY(w.show());
    QVERIFY(w.fill());
    const int height = screenSize().height();
    const int capitals = Presentation::backRowInk(height);
    const int lower = Presentation::backRowLowerCase(height);

    QList<Measured> measured;
    // The labels: their first glyph, the second where it is short lower case.
    for (QLabel *label : w.labels()) {
        QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
        const QString first = label->text().section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(startsCapital(first), qPrintable(label->objectName() + QLatin1String(": ") + first));
        // The first line only: a wrapped label's lines stand under one another.
        const QRect line(0, 0, label->width(), label->contentsRect().top() + QFontMetrics(label->font()).lineSpacing());
        measured << measureText(label->objectName(), label, line, secondIsShortLowerCase(first));
    }
    // The views' names above them.
    for (QGroupBox *box : {w.form.grbListOfE, w.form.grbMatrixInced, w.form.grbMatrixOfV, w.form.grbListsSm}) {
        const QWidget *view = box->findChildren<QAbstractItemView *>(Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(view);
        measured << measureText(box->objectName() + QLatin1String(" title"), box, QRect(0, 0, box->width(), view->y()),
                                true);
    }
    // The tables: a header of each kind and a cell holding text without a mark.
    for (TStringGrid *grid : {w.form.gridmi, w.form.gridms, w.form.gridls}) {
        const QString name = grid->objectName();
        const QAbstractItemModel *model = grid->model();
        if (!grid->horizontalHeader()->isHidden()) {
            QHeaderView *top = grid->horizontalHeader();
            measured << measureText(name + QLatin1String(" column header"), top,
                                    QRect(top->sectionViewportPosition(0), 0, top->sectionSize(0), top->height()),
                                    false);
            // The widest header on screen too, which has the least room.
            const QFontMetrics metrics(top->font());
            int widest = -1;
            for (int col = 0; col < model->columnCount(); ++col) {
                const int at = top->sectionViewportPosition(col);
                if (at < 0 || at + top->sectionSize(col) > top->viewport()->width())
                    continue;
                if (widest < 0 || metrics.horizontalAdvance(model->headerData(col, Qt::Horizontal).toString())
                                      > metrics.horizontalAdvance(model->headerData(widest, Qt::Horizontal).toString()))
                    widest = col;
            }
            QVERIFY(widest >= 0);
            measured << measureText(name + QLatin1String(" widest column header ")
                                        + model->headerData(widest, Qt::Horizontal).toString(),
                                    top,
                                    QRect(top->sectionViewportPosition(widest), 0, top->sectionSize(widest),
                                          top->height()),
                                    false);
        }
        QHeaderView *left = grid->verticalHeader();
        measured << measureText(name + QLatin1String(" row header"), left,
                                QRect(0, left->sectionViewportPosition(0), left->width(), left->sectionSize(0)), false);
        bool found = false;
        for (int row = 0; row < model->rowCount() && !found; ++row) {
            for (int col = 0; col < model->columnCount() && !found; ++col) {
                const QModelIndex at = model->index(row, col);
                const QRect cell = grid->visualRect(at).adjusted(2, 2, -2, -2);
                if (at.data().toString().trimmed().isEmpty() || MarkKind(at.data(markrole::Kind).toInt()) != MarkKind::None
                    || at.data(markrole::NextRead).toBool() || !grid->viewport()->rect().contains(cell))
                    continue;
                measured << measureText(name + QLatin1String(" cell"), grid->viewport(), cell, false);
                found = true;
            }
        }
    }
    // The edge list: an item without a mark.
    {
        const QAbstractItemModel *model = w.form.lbE->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row, 0);
            const QRect item = w.form.lbE->visualRect(at).adjusted(3, 3, -3, -3);
            if (MarkKind(at.data(markrole::Kind).toInt()) != MarkKind::None || at.data(markrole::NextRead).toBool()
                || !w.form.lbE->viewport()->rect().contains(item))
                continue;
            measured << measureText(QStringLiteral("lbE item"), w.form.lbE->viewport(), item, false);
            break;
        }
    }
    // The drawing: the numbers in the vertices' circles and the edge labels on their plates.
    {
        GraphView *view = w.form.graphView;
        const qreal scale = view->scale();
        const drawing::Drawing &drawn = view->drawing();
        const qreal inside = 0.6 * drawing::VertexRadius * scale;
        const QPointF centre = drawn.vertices[0] * scale;
        measured << measureText(QStringLiteral("vertex number"), view,
                                QRectF(centre - QPointF(inside, inside), QSizeF(2 * inside, 2 * inside)).toRect(), false);
        for (const drawing::Arc &arc : drawn.arcs) {
            if (arc.labelRect.isNull() || arc.label.isEmpty())
                continue;
            const QRectF plate(arc.labelRect.topLeft() * scale, arc.labelRect.size() * scale);
            measured << measureText(QStringLiteral("edge label"), view,
                                    plate.toRect().adjusted(qCeil(scale) + 1, qCeil(scale) + 1, -qCeil(scale) - 1,
                                                            -qCeil(scale) - 1),
                                    false);
            break;
        }
    }

    QStringList low;
    for (const Measured &m : std::as_const(measured)) {
        qInfo("ink %dx%d %s: %d px, lower case %d px (bounds %d, %d)", screenSize().width(), height,
              qPrintable(m.element), m.capital, m.lower, capitals, lower);
        if (m.capital < capitals || (m.lower >= 0 && m.lower < lower))
            low << QStringLiteral("%1: %2 px, lower case %3").arg(m.element).arg(m.capital).arg(m.lower);
    }
    QVERIFY2(low.isEmpty(), qPrintable(low.join(QLatin1Char('\n'))));
    // The labels, the names, a header of each table and the drawing at least.
    QVERIFY(measured.size() >= 15);
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestFilledScreen::partsStandWholeAndApart_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<int>("clicks");
    const QStringList fifteen = testgraphs::complete().mid(0, Presentation::FilledEdgeColumns);
    for (int stage = 0; stage < 4; ++stage) {
        QTest::addRow("default graph, stage %d", stage) << GraphState::defaultEdges() << ClicksIntoStage[stage];
        QTest::addRow("15 edges, stage %d", stage) << fifteen << 15 * stage + 1;
    }
    QTest::newRow("the complete graph with loops, the first columns") << testgraphs::complete(true) << 3;
}

void TestFilledScreen::partsStandWholeAndApart()
{
    QFETCH(QStringList, edges);
    QFETCH(int, clicks);
    Window w(edges);
    w.form.selfCheck().setOn(true);
    w.step(clicks);
    QVERIFY(w.show());
    QVERIFY(w.fill());
    // The arrangement made for the screen's shape; with more edge columns
    // than fit, the other one where only that one fits.
    const QSize screen = screenSize();
    if (edges.size() <= Presentation::FilledEdgeColumns)
        QCOMPARE(w.form.presentation().arrangement(), screen.width() * 10 >= screen.height() * 15
                                                          ? Presentation::Arrangement::OneRow
                                                          : Presentation::Arrangement::TwoRows);
    QList<std::pair<QString, QRect>> placed;
    for (QWidget *part : w.parts()) {
        const QString name = part->objectName();
        QVERIFY2(part->isVisible(), qPrintable(name));
        const QRect on(part->mapTo(&w.form, QPoint()), part->size());
        QVERIFY2(w.form.rect().contains(on), qPrintable(name));
        // A label shows its text whole.
        if (auto *label = qobject_cast<QLabel *>(part)) {
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
            else
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
        }
        for (const auto &[other, rect] : std::as_const(placed))
            QVERIFY2(!rect.intersects(on), qPrintable(name + QLatin1String(" over ") + other));
        placed << std::pair(name, on);
    }
    // Every table shows all its rows and, up to 15 edges, all its columns;
    // the edge list all its lines. The names stand whole in their boxes.
    for (TStringGrid *grid : {w.form.gridmi, w.form.gridms, w.form.gridls}) {
        const QAbstractItemModel *model = grid->model();
        const int columns = std::min(model->columnCount(), grid == w.form.gridmi ? Presentation::FilledEdgeColumns : 99);
        const QRect last = grid->visualRect(model->index(model->rowCount() - 1, columns - 1));
        QVERIFY2(grid->viewport()->rect().contains(last), qPrintable(grid->objectName()));
        auto *box = static_cast<QGroupBox *>(grid->parentWidget());
        QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->title()) < box->width(), qPrintable(box->objectName()));
    }
    if (const int lines = w.form.lbE->model()->rowCount(); lines > 0 && lines <= Presentation::FilledEdgeColumns) {
        const QRect lastLine = w.form.lbE->visualRect(w.form.lbE->model()->index(lines - 1, 0));
        QVERIFY(w.form.lbE->viewport()->rect().contains(lastLine));
    }
    // The keys step on.
    const int at = w.form.lesson().position();
    w.form.setFocus();
    QTest::keyClick(&w.form, Qt::Key_PageDown);
    QCOMPARE(w.form.lesson().position(), at + 1);
    QTest::keyClick(&w.form, Qt::Key_PageUp);
    QCOMPARE(w.form.lesson().position(), at);
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestFilledScreen::wideGraphKeepsTheClicksColumnsInView_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("says");
    // Stage 0 writes the column of the click's edge; stage 1 reads it.
    QTest::newRow("16 edges, the first column written") << 16 << 1 << QStringLiteral("Столбцов за краем: справа 1");
    QTest::newRow("25 edges, the last column written") << 25 << 25 << QStringLiteral("Столбцов за краем: слева 10");
    QTest::newRow("25 edges, the 20th column read") << 25 << 25 + 20 << QStringLiteral("Столбцов за краем: слева 5, справа 5");
    QTest::newRow("45 edges, the 30th column written") << 45 << 30 << QStringLiteral("Столбцов за краем: слева 15, справа 15");
}

void TestFilledScreen::wideGraphKeepsTheClicksColumnsInView()
{
    QFETCH(int, edges);
    QFETCH(int, clicks);
    QFETCH(QString, says);
    Window w(testgraphs::complete(true).mid(0, edges));
    QVERIFY(w.show());
    QVERIFY(w.fill());
    w.step(clicks);
    TStringGrid *grid = w.form.gridmi;
    // Whole columns only: none cut at the edge.
    const int column = grid->horizontalHeader()->defaultSectionSize();
    QCOMPARE(grid->viewport()->width() % column, 0);
    QCOMPARE(grid->viewport()->width() / column, Presentation::FilledEdgeColumns);
    // The column the click wrote or read, whole in view.
    const QRect cells = clickmarks::inView(View::gridmi, w.form.lesson().shownClick(), w.form.state());
    QVERIFY(!cells.isEmpty());
    const QRect shown = grid->visualRect(grid->model()->index(0, cells.left() - 1));
    QVERIFY2(grid->viewport()->rect().contains(shown), qPrintable(QStringLiteral("column %1").arg(cells.left())));
    auto *note = w.form.findChild<QLabel *>(QStringLiteral("lblOffScreenColumns"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), says);
    QVERIFY(note->sizeHint().width() <= note->width());
    QVERIFY(Presentation::inkHeight(note->font()) >= Presentation::backRowInk(screenSize().height()));
    // Back in the window, no note.
    w.form.screenModes().setFillScreen(false);
    QVERIFY(!w.form.findChild<QLabel *>(QStringLiteral("lblOffScreenColumns")));
    w.form.hide();
}

void TestFilledScreen::longestWordsShowWhole_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<bool>("answering");
    for (const testgraphs::NamedGraph &graph : testgraphs::historyGraphs())
        QTest::newRow(graph.name) << graph.edges << false;
    // The self-check's verdict goes before the click's words; every vertex
    // in the answer makes the longest.
    QTest::newRow("complete graph, every vertex answered") << testgraphs::complete(true) << true;
    // Takes the last graph of historyGraphs(), so the row's name holds as long as the graph with
    // ten neighbours stays at the end of that list.
    QTest::newRow("ten neighbours, every vertex answered") << testgraphs::historyGraphs().last().edges << true;
}

void TestFilledScreen::longestWordsShowWhole()
{
    QFETCH(QStringList, edges);
    QFETCH(bool, answering);
    Window w(edges);
    QVERIFY(w.show());
    QVERIFY(w.fill());
    if (answering)
        w.form.selfCheck().setOn(true);
    QLabel *words = w.form.lblStepSummary;
    const int clicks = w.form.lesson().cycleLength();
    QStringList cut;
    for (int click = 0; click <= clicks; ++click) {
        if (click > 0) {
            if (answering) {
                for (int v = 0; v < Vertices; ++v)
                    if (!w.form.lesson().selfCheck().answer().test(v))
                        w.form.selfCheck().toggleAnswer(v);
            }
            w.step(1);
        }
        const Lesson::Words said = w.form.lesson().words();
        QString first = said.last;
        if (!said.verdict.isEmpty())
            first = said.last.isEmpty() ? said.verdict : said.verdict + QStringLiteral(". ") + said.last;
        // The self-check's tally of the cycle before the next click's words at its end.
        QString next = said.next;
        if (answering && w.form.lesson().shownClick().cycleEnded)
            next = w.form.lesson().selfCheck().cycleTallyWords() + QStringLiteral(". ") + next;
        if (w.form.lblStepSummary->text() != first + QLatin1Char('\n') + next
            || words->heightForWidth(words->width()) > words->height())
            cut << QStringLiteral("click %1: %2").arg(click).arg(w.form.lblStepSummary->text());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestFilledScreen::wordsCutInTheWindowShowWholeOverTheStrip()
{
    Window w;
    QVERIFY(w.show());
    // The ordinary words fit the strip's two lines: nothing over it.
    w.step(3);
    QVERIFY(!w.form.findChild<QLabel *>(QStringLiteral("lblWordsWhole")));
    // The results of «Построй сам» at a cycle's end do not: whole over the
    // strip, grown upwards from its bottom, the strip itself as it was.
    const QString results = QStringLiteral("матрица инцидентности: верно 64 из 80 клеток, со второй проверки; "
                                           "матрица смежности: верно 100 из 100 клеток; списки смежности: показан ответ.");
    w.form.narrator().setBuildSummary(results);
    w.form.narrator().refresh();
    auto *whole = w.form.findChild<QLabel *>(QStringLiteral("lblWordsWhole"));
    QVERIFY(whole);
    QVERIFY(whole->isVisible());
    QCOMPARE(whole->text(), w.form.lesson().words().last + QStringLiteral("\nПострой сам: ") + results);
    QVERIFY(whole->heightForWidth(whole->width()) <= whole->height());
    const QRect strip = w.form.lblStepSummary->geometry();
    QCOMPARE(whole->geometry().bottom(), strip.bottom());
    QCOMPARE(whole->geometry().left(), strip.left());
    QCOMPARE(whole->width(), strip.width());
    QVERIFY(whole->height() > strip.height());
    QVERIFY(Presentation::inkHeight(whole->font()) == Presentation::inkHeight(w.form.lblStepSummary->font()));
    // Gone with the next words, that fit; the strip where it was.
    w.form.narrator().setBuildSummary(QString());
    w.step(1);
    QVERIFY(!whole->isVisible());
    QCOMPARE(w.form.lblStepSummary->geometry(), strip);
    w.form.hide();
}

void TestFilledScreen::buildShowsItsVerdictWhole()
{
    QFETCH(int, clicks);
    // At the start of the stage: «Построй сам» builds its table.
    const int starts[] = {0, 8, 16, 26};
    const int stage = int(std::find(std::begin(ClicksIntoStage), std::end(ClicksIntoStage), clicks)
                          - std::begin(ClicksIntoStage));
    Window w;
    w.step(starts[stage]);
    QVERIFY(w.show());
    QVERIFY(w.fill());
    w.form.build().setOn(true);
    QVERIFY(w.form.build().isOn());
    ConstructionView *view = w.form.build().view();
    // The learner's table over its target, at its place and font.
    QWidget *target = view->target();
    QVERIFY(target);
    QCOMPARE(view->grid()->geometry(), target->geometry());
    QCOMPARE(view->grid()->font(), target->font());
    // The verdict of an empty table names every row that misses entries:
    // whole, without a scroll bar, in the large type, on the screen.
    w.form.build().check();
    QPlainTextEdit *result = view->result();
    QVERIFY(result->isVisible());
    QVERIFY(!result->toPlainText().isEmpty());
    QCOMPARE(result->verticalScrollBar()->maximum(), 0);
    QVERIFY(Presentation::inkHeight(result->font()) >= Presentation::backRowInk(screenSize().height()));
    QVERIFY(w.form.rect().contains(QRect(result->mapTo(&w.form, QPoint()), result->size())));
    for (QWidget *button : {static_cast<QWidget *>(view->checkButton()), static_cast<QWidget *>(view->answerButton())})
        QVERIFY(w.form.rect().contains(QRect(button->mapTo(&w.form, QPoint()), button->size())));
    // Ended, the filled screen as before.
    w.form.build().setOn(false);
    QVERIFY(w.form.graphView->isVisible());
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestFilledScreen::leavingGivesTheLayoutBack_data()
{
    QTest::addColumn<int>("percent");
    // The scales at which the window fits the screen.
    for (int percent : {100, 125, 150}) {
        if (LayoutTable::scaled(Presentation::BaseHeight, percent / 100.0) <= screenSize().height())
            QTest::addRow("%d %%", percent) << percent;
    }
}

void TestFilledScreen::leavingGivesTheLayoutBack()
{
    QFETCH(int, percent);
    Window w;
    w.step(ClicksIntoStage[1]);
    QVERIFY(w.show());
    w.form.presentation().setScalePercent(percent);
    QCOMPARE(w.form.presentation().scalePercent(), percent);
    const QStringList before = layoutRecord(w.form);
    QVERIFY(w.fill());
    QVERIFY(w.form.presentation().arrangement() != Presentation::Arrangement::Window);
    QVERIFY(layoutRecord(w.form) != before);
    w.form.screenModes().setFillScreen(false);
    QTRY_COMPARE(w.form.width(), LayoutTable::scaled(Presentation::BaseWidth, percent / 100.0));
    QCOMPARE(layoutRecord(w.form), before);
    w.form.hide();
}

void TestFilledScreen::markFillsShowOnTheProjector()
{
    QFETCH(int, clicks);
    Window w;
    w.step(clicks);
    QVERIFY(w.show());
    QVERIFY(w.fill());
    const QImage shot = w.form.grab().toImage();
    // Inside the mark's frame, clear of the cell's edges.
    const int inset = qCeil(mark::FrameWidth * w.form.presentation().scale()) + 2;
    QSet<MarkKind> measured;
    const QList<QAbstractItemView *> views {w.form.lbE, w.form.gridmi, w.form.gridms, w.form.gridls};
    for (QAbstractItemView *view : views) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex at = model->index(row, col);
                const auto kind = MarkKind(at.data(markrole::Kind).toInt());
                const QRect cell = onWindow(w.form, view, at).adjusted(inset, inset, -inset, -inset);
                if (kind == MarkKind::None || at.data(markrole::NextRead).toBool()
                    || at.data().toString().trimmed().isEmpty() || !view->viewport()->rect().contains(view->visualRect(at)))
                    continue;
                const Ink ink = inkIn(shot, cell);
                const QString where = QStringLiteral("%1 %2,%3: fill %4, text %5")
                                          .arg(view->objectName()).arg(col).arg(row)
                                          .arg(ink.face.name(), ink.darkest.name());
                QVERIFY2(testgraphs::contrast(ink.face, Qt::white) >= 1.5, qPrintable(where));
                QVERIFY2(testgraphs::contrast(ink.darkest, ink.face) >= 7.0, qPrintable(where));
                measured << kind;
            }
        }
    }
    QCOMPARE(measured, QSet<MarkKind>({MarkKind::Read, MarkKind::Written}));
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

QTEST_MAIN(TestFilledScreen)
#include "tst_filled_screen.moc"
