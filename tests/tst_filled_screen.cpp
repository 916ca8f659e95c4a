// The filled screen on a projector's 1920 x 1080 screen: the stage labels and
// the words of the clicks stand in a column beside the window, with capitals
// of 18 pixels and more, whole, clear of every control, at every stage and
// with the longest words; the tables and the drawing keep their size; the
// marks' fills show on the pixels; and leaving gives the window back exactly.
#include "contrast.h"
#include "lesson_window.h"
#include "test_graphs.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"
#include "ui/window/self_check_control.h"
#include "ui/window/screen_modes.h"
#include "ui/widgets/mark_style.h"
#include "ui/presentation/presentation.h"
#include "views/marks.h"

#include <QtTest>

#include <algorithm>

namespace {

const QSize ScreenSize(1920, 1080);
// A capital that reads from the back row, 6.75 m from a screen 2 m tall.
constexpr int BackRowCapitals = 18;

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
        return QTest::qWaitFor([&] { return form.size() == ScreenSize; });
    }
    QList<QLabel *> column() const
    {
        return {form.lblCurViewNote, form.lblCurView, form.lblNoteOfView, form.lblNextView, form.lblStepSummary};
    }
};

int capitalHeight(const QFont &font)
{
    return QFontMetrics(font).tightBoundingRect(QStringLiteral("Н")).height();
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
        QString line = QStringLiteral("%1 in %2 #%3 at %4,%5 %6x%7 font %8 own %9 hidden %10")
                           .arg(w->objectName(), w->parentWidget()->objectName())
                           .arg(w->parentWidget()->children().indexOf(w))
                           .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                           .arg(w->font().toString())
                           .arg(w->testAttribute(Qt::WA_SetFont))
                           .arg(w->isHidden());
        if (auto *label = qobject_cast<QLabel *>(w))
            line += QStringLiteral(" align %1 wrap %2 text %3").arg(int(label->alignment())).arg(label->wordWrap()).arg(label->text());
        out << line;
    }
    return out;
}

// The rectangle of a view's item on the window.
QRect onWindow(TfrmMain &form, QAbstractItemView *view, const QModelIndex &index)
{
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
    void columnReadsFromTheBackRow_data() { stages_data(); }
    void columnReadsFromTheBackRow();
    void longestWordsShowWhole_data();
    void longestWordsShowWhole();
    void tablesAndDrawingKeepTheirSize();
    void leavingGivesTheLayoutBack_data();
    void leavingGivesTheLayoutBack();
    void markFillsShowOnTheProjector_data() { stages_data(); }
    void markFillsShowOnTheProjector();
};

void TestFilledScreen::stages_data()
{
    QTest::addColumn<int>("clicks");
    for (int stage = 0; stage < 4; ++stage)
        QTest::addRow("stage %d", stage) << ClicksIntoStage[stage];
}

void TestFilledScreen::columnReadsFromTheBackRow()
{
    QFETCH(int, clicks);
    Window w;
    w.step(clicks);
    QVERIFY(w.show());
    QVERIFY(w.fill());
    QVERIFY(w.form.presentation().hasColumn());

    QRect column;
    for (QLabel *label : w.column()) {
        const QString name = label->objectName();
        QCOMPARE(label->parentWidget(), &w.form);
        QVERIFY2(label->isVisible(), qPrintable(name));
        QVERIFY2(capitalHeight(label->font()) >= BackRowCapitals,
                 qPrintable(QStringLiteral("%1: %2 px").arg(name).arg(capitalHeight(label->font()))));
        // Whole on the screen: every line of a label in its width and height.
        QVERIFY2(w.form.rect().contains(label->geometry()), qPrintable(name));
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
        column |= label->geometry();
    }
    QVERIFY(!w.form.lblStepSummary->text().contains(QChar(0x2026)));
    // Beside the window's controls, over none of them.
    for (QWidget *control : w.form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible() || w.column().contains(control))
            continue;
        QVERIFY2(!control->geometry().intersects(column), qPrintable(control->objectName()));
    }
    w.form.screenModes().setFillScreen(false);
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
        if (w.form.lblStepSummary->text() != first + QLatin1Char('\n') + said.next
            || words->heightForWidth(words->width()) > words->height())
            cut << QStringLiteral("click %1: %2").arg(click).arg(w.form.lblStepSummary->text());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestFilledScreen::tablesAndDrawingKeepTheirSize()
{
    Window w;
    w.step(ClicksIntoStage[1]);
    QVERIFY(w.show());
    QVERIFY(w.fill());
    // The largest scale at which the whole window fits the screen's height,
    // as before the column: the views at their sizes at 100 % times it.
    const qreal scale = 1080.0 / Presentation::BaseHeight;
    QCOMPARE(w.form.presentation().scale(), scale);
    const QList<std::pair<QWidget *, QSize>> views {{w.form.lbE, {57, 569}},
                                                     {w.form.gridmi, {265, 257}},
                                                     {w.form.gridms, {265, 241}},
                                                     {w.form.gridls, {241, 217}},
                                                     {w.form.graphView, {205, 105}}};
    for (const auto &[view, base] : views) {
        const QString name = view->objectName();
        QVERIFY2(view->width() >= int(base.width() * scale) && view->height() >= int(base.height() * scale),
                 qPrintable(name));
        QVERIFY2(w.form.rect().contains(QRect(view->parentWidget()->mapTo(&w.form, view->pos()), view->size())),
                 qPrintable(name));
    }
    for (TStringGrid *grid : {w.form.gridmi, w.form.gridms, w.form.gridls}) {
        QCOMPARE(grid->scale(), scale);
        QCOMPARE(grid->font().pixelSize(), qRound(13 * scale));
    }
    w.form.screenModes().setFillScreen(false);
    w.form.hide();
}

void TestFilledScreen::leavingGivesTheLayoutBack_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("125 %") << 125;
    QTest::newRow("150 %") << 150;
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
    QVERIFY(w.form.presentation().hasColumn());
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
