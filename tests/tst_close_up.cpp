// The close-up ("Крупно") on a 1920 x 1080 projector: it shows the running
// conversion and follows the lesson; every text reads from the back row
// (capitals and digits 18 pixels high and more, lower case 13 and more, the
// tables' digits 29 and more); its words stay at the top of their area in
// three lines at most; no mark's frame runs into text; the rows of two tables
// side by side line up; the click that ends a stage leaves that stage on show;
// it names the place in the cycle and the pace of "Авто" as the window does.
#include "lesson_window.h"
#include "test_graphs.h"
#include "ui/presentation/close_up.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"
#include "ui/window/cycle_navigator.h"
#include "ui/window/screen_modes.h"
#include "ui/window/auto_stepper.h"
#include "ui/widgets/mark_style.h"
#include "views/stage_indicator.h"

#include <QtTest>

namespace {

constexpr QSize Projector(1920, 1080);

struct Window : LessonWindow
{
    using LessonWindow::LessonWindow;
    // The close-up shown and laid out for the projector.
    CloseUp *closeUp()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form, 60000))
            return nullptr;
        form.screenModes().setCloseUp(true);
        CloseUp *up = form.screenModes().closeUp();
        up->resize(Projector);
        return up;
    }
    ~Window()
    {
        form.screenModes().setCloseUp(false);
        form.hide();
    }
};

// The height of the ink of text in this font, in pixels.
int inkHeight(const QFont &font, const QString &text)
{
    return QFontMetrics(font).tightBoundingRect(text).height();
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The box of the dark pixels of the image within area; null for none.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isDark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The views of a stage, by their models, source first.
QList<const QAbstractItemModel *> modelsOf(const QList<QWidget *> &views)
{
    QList<const QAbstractItemModel *> models;
    for (QWidget *view : views)
        models << static_cast<QAbstractItemView *>(view)->model();
    return models;
}

// The places after the clicks of the default graph's stages, by what they show.
enum Click { Start = 0, InStageZero = 2, EndOfStageZero = 8, InStageOne = 12, EndOfStageOne = 16,
             InStageTwo = 20, EndOfStageTwo = 26, InStageThree = 30, EndOfCycle = 35 };

} // namespace

class TestCloseUp : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void showsTheRunningConversion();
    void keepsAnEndedStageOnShowUntilTheNextClick_data();
    void keepsAnEndedStageOnShowUntilTheNextClick();
    void textsReadFromTheBackRow_data();
    void textsReadFromTheBackRow();
    void wordsStayAtTheTopInThreeLines_data();
    void wordsStayAtTheTopInThreeLines();
    void framesKeepOffTheText_data();
    void framesKeepOffTheText();
    void rowsOfTwoTablesLineUp_data();
    void rowsOfTwoTablesLineUp();
    void namesTheStepAndThePaceAsTheWindowDoes();
};

void TestCloseUp::showsTheRunningConversion()
{
    Window w;
    CloseUp *up = w.closeUp();
    QVERIFY(up);
    QVERIFY(w.form.screenModes().isCloseUp());
    // Stage 0: the edge list and the incidence matrix; stage 1 the two matrices.
    QCOMPARE(up->stageViews(), QList<QWidget *>({up->edgeList(), up->grid(View::gridmi)}));
    w.step(InStageOne);
    QCOMPARE(up->stageViews(), QList<QWidget *>({up->grid(View::gridmi), up->grid(View::gridms)}));
    // The same models, marks and words as in the window.
    QCOMPARE(up->grid(View::gridmi)->model(), w.form.gridmi->model());
    QVERIFY(up->words()->text().contains(QStringLiteral("E4")));
    for (QWidget *view : up->stageViews())
        QVERIFY(up->rect().contains(view->geometry()));
    // History and keys work on.
    w.form.navigator().stepBack();
    QCOMPARE(w.form.lesson().position(), InStageOne - 1);
    QVERIFY(up->words()->text().contains(QStringLiteral("E3")));
    QTest::keyClick(&w.form, Qt::Key_Escape);
    QVERIFY(!w.form.screenModes().isCloseUp());
    QTRY_COMPARE(w.form.size(), QSize(785, 654));
}

void TestCloseUp::keepsAnEndedStageOnShowUntilTheNextClick_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("windowStage");
    QTest::newRow("before the first click") << int(Start) << 0 << 0 << 0;
    QTest::newRow("within stage 0") << int(InStageZero) << 0 << 0 << 0;
    QTest::newRow("last click of stage 0") << int(EndOfStageZero) << 0 << 0 << 1;
    QTest::newRow("first click of stage 1") << EndOfStageZero + 1 << 0 << 1 << 1;
    QTest::newRow("last click of stage 1") << int(EndOfStageOne) << 0 << 1 << 2;
    QTest::newRow("last click of stage 2") << int(EndOfStageTwo) << 0 << 2 << 3;
    QTest::newRow("last click of the cycle") << int(EndOfCycle) << 0 << 3 << 0;
    QTest::newRow("first click of the new cycle") << EndOfCycle + 1 << 0 << 0 << 0;
    QTest::newRow("back to the last click of stage 0") << EndOfStageZero + 2 << 2 << 0 << 1;
    QTest::newRow("back to the last click of stage 2") << EndOfStageTwo + 1 << 1 << 2 << 3;
}

void TestCloseUp::keepsAnEndedStageOnShowUntilTheNextClick()
{
    QFETCH(int, clicks);
    QFETCH(int, back);
    QFETCH(int, stage);
    QFETCH(int, windowStage);
    Window w;
    CloseUp *up = w.closeUp();
    QVERIFY(up);
    w.step(clicks);
    for (int i = 0; i < back; ++i)
        w.form.navigator().stepBack();
    QCOMPARE(up->stage(), stage);
    QCOMPARE(up->stageNames()->text(),
             QStringLiteral("%1 → %2").arg(stage::viewName(stage), stage::viewName((stage + 1) % 4)));
    static const QList<QList<const QAbstractItemModel *>> views {
        {&w.s.lbE, &w.s.gridmi}, {&w.s.gridmi, &w.s.gridms}, {&w.s.gridms, &w.s.gridls}, {&w.s.gridls, &w.s.lbE}};
    QCOMPARE(modelsOf(up->stageViews()), views.at(stage));
    for (QWidget *view : up->stageViews())
        QVERIFY(view->isVisible());
    // The window's indicator has moved on as it always has.
    QCOMPARE(w.form.lblCurView->text(), stage::viewName(windowStage));
    // What the click wrote stays marked in the target on show.
    const StepReport &shown = w.form.lesson().shownClick();
    const View targets[] = {View::gridmi, View::gridms, View::gridls, View::lbE};
    for (const Spot &written : shown.written) {
        if (written.view != targets[stage] || written.view == View::lbE)
            continue;
        const auto *target = static_cast<const StringGrid *>(views.at(stage).last());
        QCOMPARE(target->mark(written.col, written.row), MarkKind::Written);
    }
}

void TestCloseUp::textsReadFromTheBackRow_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("stage 0") << int(InStageZero);
    QTest::newRow("end of stage 0") << int(EndOfStageZero);
    QTest::newRow("stage 1") << int(InStageOne);
    QTest::newRow("stage 2") << int(InStageTwo);
    QTest::newRow("stage 3") << int(InStageThree);
    QTest::newRow("end of the cycle") << int(EndOfCycle);
}

void TestCloseUp::textsReadFromTheBackRow()
{
    // A character h pixels high on a 1080-pixel image 2 m high reads from
    // 200 * h * 2 / 1080 m: from the back row at 6.75 m, capitals and digits
    // of 18 pixels, lower case of 13.
    constexpr int Capitals = 18;
    constexpr int LowerCase = 13;
    QFETCH(int, clicks);
    Window w;
    CloseUp *up = w.closeUp();
    QVERIFY(up);
    w.step(clicks);
    w.form.autoPlay().setRunning(true);
    QVERIFY(!up->pace()->text().isEmpty());

    for (QLabel *label : {up->stageNames(), up->words(), up->position(), up->pace()}) {
        const QString name = label->objectName();
        QVERIFY2(inkHeight(label->font(), QStringLiteral("Н0")) >= Capitals, qPrintable(name));
        QVERIFY2(inkHeight(label->font(), QStringLiteral("н")) >= LowerCase, qPrintable(name));
        QVERIFY2(up->rect().contains(label->geometry()), qPrintable(name));
    }
    // The tables' and the list's digits, larger still: they are what is read.
    for (QWidget *view : up->stageViews()) {
        QVERIFY2(inkHeight(view->font(), QStringLiteral("0")) >= 29, qPrintable(view->objectName()));
        QVERIFY(up->rect().contains(view->geometry()));
    }

    // The drawing, on its pixels: the vertex numbers inside their circles,
    // the edge labels inside their plates.
    GraphView *view = up->drawing();
    const QImage image = view->grab().toImage();
    const drawing::Drawing &d = view->drawing();
    const qreal scale = view->scale();
    const qreal r = d.vertexRadius * scale;
    for (int v = 0; v < Vertices; ++v) {
        const QPointF at = d.vertices[std::size_t(v)] * scale;
        const QRect inside = QRectF(at.x() - r / 2, at.y() - 0.65 * r, r, 1.3 * r).toRect();
        const int height = inkBox(image, inside).height();
        QVERIFY2(height >= Capitals, qPrintable(QStringLiteral("vertex %1: %2 px").arg(v).arg(height)));
    }
    for (const drawing::Arc &arc : d.arcs) {
        if (arc.labelRect.isNull())
            continue;
        const QRectF plate(arc.labelRect.topLeft() * scale, arc.labelRect.size() * scale);
        const int height = inkBox(image, plate.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale).toRect()).height();
        QVERIFY2(height >= Capitals, qPrintable(QStringLiteral("%1: %2 px").arg(arc.label).arg(height)));
    }
    w.form.autoPlay().setRunning(false);
}

void TestCloseUp::wordsStayAtTheTopInThreeLines_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::newRow("default graph") << GraphState::defaultEdges();
    QTest::newRow("complete graph") << testgraphs::complete();
}

void TestCloseUp::wordsStayAtTheTopInThreeLines()
{
    QFETCH(QStringList, edges);
    Window w(edges);
    CloseUp *up = w.closeUp();
    QVERIFY(up);
    QLabel *words = up->words();
    // Lines as a label of the same font and width lays them out.
    QLabel measure;
    measure.setFont(words->font());
    measure.setWordWrap(true);
    const int spacing = QFontMetrics(words->font()).lineSpacing();
    const auto lines = [&](const QString &text) {
        measure.setText(text);
        return qRound(qreal(measure.heightForWidth(words->width())) / spacing);
    };
    int firstTop = -1;
    int shortened = 0;
    const int length = w.form.lesson().cycleLength();
    for (int click = 1; click <= length; ++click) {
        w.step(1);
        const Lesson::Words said = w.form.lesson().words();
        const QString shown = words->text();
        const QString tag = QStringLiteral("click %1: ").arg(click) + shown;
        if (lines(said.full()) <= 3) {
            QVERIFY2(shown == said.full(), qPrintable(tag));
        } else {
            ++shortened;
            QVERIFY2(shown.contains(said.last) && shown.contains(said.next), qPrintable(tag));
            if (lines(said.last + QLatin1Char('\n') + said.next) <= 3)
                QVERIFY2(lines(shown) <= 3, qPrintable(tag));
        }
        // The first line stays put, however many lines follow it.
        const QRect ink = inkBox(words->grab().toImage(), words->rect());
        if (firstTop < 0)
            firstTop = ink.top();
        QVERIFY2(std::abs(ink.top() - firstTop) <= spacing / 4, qPrintable(tag));
    }
    QVERIFY(shortened > 0);
}

void TestCloseUp::framesKeepOffTheText_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("view");
    QTest::newRow("edge list, stage 0") << int(InStageZero) << int(View::lbE);
    QTest::newRow("incidence matrix, stage 0") << int(InStageZero) << int(View::gridmi);
    QTest::newRow("incidence matrix, stage 1") << int(InStageOne) << int(View::gridmi);
    QTest::newRow("adjacency matrix, stage 1") << int(InStageOne) << int(View::gridms);
    QTest::newRow("adjacency matrix, stage 2") << int(InStageTwo) << int(View::gridms);
    QTest::newRow("adjacency lists, stage 2") << int(InStageTwo) << int(View::gridls);
    QTest::newRow("adjacency lists, stage 3") << int(InStageThree) << int(View::gridls);
    QTest::newRow("edge list, stage 3") << 33 << int(View::lbE);
}

void TestCloseUp::framesKeepOffTheText()
{
    constexpr int Gap = 2;
    QFETCH(int, clicks);
    QFETCH(int, view);
    Window w;
    CloseUp *up = w.closeUp();
    QVERIFY(up);
    w.step(clicks);
    auto *shown = View(view) == View::lbE ? static_cast<QAbstractItemView *>(up->edgeList())
                                          : static_cast<QAbstractItemView *>(up->grid(View(view)));
    QVERIFY(shown->isVisible());
    QAbstractItemModel *model = shown->model();
    // The cells and items with a mark or the outline of the next read.
    QList<QModelIndex> framed;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(row, col);
            if (index.data(markrole::Kind).toInt() != int(MarkKind::None) || index.data(markrole::NextRead).toBool())
                framed << index;
        }
    QVERIFY(!framed.isEmpty());
    const QImage marked = shown->viewport()->grab().toImage();
    // The same view without the marks: where its text's ink lies.
    if (auto *grid = qobject_cast<StringGrid *>(model)) {
        grid->clearMarks();
        grid->setNextRead(QRect());
    } else {
        auto *list = static_cast<ListBox *>(model);
        list->clearMarks();
        list->setNextRead(-1);
    }
    const QImage plain = shown->viewport()->grab().toImage();
    const QList<QRgb> frames {mark::ReadFrame.rgb(), mark::WrittenFrame.rgb(), mark::nextFrame(shown->palette()).rgb()};
    int checked = 0;
    for (const QModelIndex &index : framed) {
        const QRect cell = shown->visualRect(index).intersected(shown->viewport()->rect());
        if (cell.isEmpty())
            continue;
        QRect ink = inkBox(plain, cell.adjusted(1, 1, -1, -1));
        if (ink.isNull())
            continue;
        // A frame touching the text hides its edge as well: it keeps a gap.
        ink.adjust(-Gap, -Gap, Gap, Gap);
        ++checked;
        ink &= marked.rect();
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb pixel = marked.pixel(x, y);
                QVERIFY2(!(frames.contains(pixel | 0xff000000) && pixel != plain.pixel(x, y)),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(index.data().toString()).arg(x).arg(y)));
            }
    }
    QVERIFY(checked > 0);
}

void TestCloseUp::rowsOfTwoTablesLineUp_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("stage 1: the two matrices") << int(InStageOne);
    QTest::newRow("stage 2: adjacency matrix and lists") << int(InStageTwo);
}

void TestCloseUp::rowsOfTwoTablesLineUp()
{
    QFETCH(int, clicks);
    Window w;
    CloseUp *up = w.closeUp();
    QVERIFY(up);
    w.step(clicks);
    const QList<QWidget *> views = up->stageViews();
    auto *source = static_cast<TStringGrid *>(views.first());
    auto *target = static_cast<TStringGrid *>(views.last());
    for (int row = 0; row < Vertices; ++row) {
        const auto rowIn = [&](TStringGrid *grid) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            return QRect(grid->viewport()->mapTo(up, cell.topLeft()), cell.size());
        };
        const QRect left = rowIn(source);
        const QRect right = rowIn(target);
        QCOMPARE(right.top(), left.top());
        QCOMPARE(right.height(), left.height());
    }
}

void TestCloseUp::namesTheStepAndThePaceAsTheWindowDoes()
{
    Window w;
    CloseUp *up = w.closeUp();
    QVERIFY(up);
    QCOMPARE(up->position()->text(), QStringLiteral("Шаг 0 из 35"));
    w.step(5);
    QCOMPARE(up->position()->text(), w.form.lblPosition->text());
    // One slice: the jump ends before the call returns, however busy the machine.
    w.form.navigator().setJumpSlice(1000);
    w.form.navigator().toCycleEnd();
    QCOMPARE(up->position()->text(), QStringLiteral("Шаг 35 из 35"));
    w.form.navigator().stepBack();
    QCOMPARE(up->position()->text(), w.form.lblPosition->text());
    QVERIFY(up->pace()->isHidden());
    // "Авто": its pace in the window's words, also when it changes.
    w.form.autoPlay().setRunning(true);
    QCOMPARE(up->pace()->text(), w.form.lblAuto->text());
    QCOMPARE(up->pace()->text(), QStringLiteral("Авто: 1,5 с"));
    QVERIFY(up->pace()->isVisible());
    for (QAction *action : w.form.actions()) {
        if (action->shortcuts().contains(QKeySequence(Qt::Key_Plus)))
            action->trigger();
    }
    QCOMPARE(up->pace()->text(), QStringLiteral("Авто: 1 с"));
    w.fake.tickers.first()->fire();
    QCOMPARE(up->position()->text(), w.form.lblPosition->text());
    w.form.autoPlay().setRunning(false);
    QVERIFY(up->pace()->isHidden());
}

QTEST_MAIN(TestCloseUp)
#include "tst_close_up.moc"
