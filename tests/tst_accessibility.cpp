// What assistive technology gets from the window: a frame without its arrows
// and shapes, labels that expose their text, cells named by their text and
// described by their marks that claim the focus only with their view, and a
// notification that appears with the words of each click and each edit and,
// at start, with what to do; group boxes whose names are said only once.
#include "fake_modal_world.h"
#include "presented.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"

#include <QAccessible>
#include <QGroupBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Fixture
{
    FakeModalWorld fake;
    TfrmMain form{fake};

    bool showActive()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }
    void step(int clicks)
    {
        for (int i = 0; i < clicks; ++i)
            form.btnStep->click();
    }
};

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QList<QObject *> childObjects(QAccessibleInterface *iface)
{
    QList<QObject *> objects;
    for (int i = 0; i < iface->childCount(); ++i)
        objects << iface->child(i)->object();
    return objects;
}

// The cells and items of a view that report the focused state, as "row,column".
QStringList focusedCells(QAbstractItemView *view)
{
    QStringList cells;
    QAccessibleTableInterface *table = accessible(view)->tableInterface();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int col = 0; col < table->columnCount(); ++col)
            if (table->cellAt(row, col)->state().focused)
                cells << QStringLiteral("%1,%2").arg(row).arg(col);
    return cells;
}

// The control that had the focus each time the announcer's notice appeared;
// none while no window of the program was active.
class FocusAtNotice : public QObject
{
public:
    explicit FocusAtNotice(QWidget *window) { Announcer::of(window)->notice()->installEventFilter(this); }
    QStringList focus;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QWidget *focused = QApplication::focusWidget();
            focus << (focused ? focused->objectName() : QStringLiteral("(none)"));
        }
        return false;
    }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowIsAFrameWithoutDecoration();
    void labelsExposeTheirText_data();
    void labelsExposeTheirText();
    void cellsSayTheirTextAndMarks_data();
    void cellsSayTheirTextAndMarks();
    void cellsClaimTheFocusOnlyWithTheirView();

    void operationsAreAnnounced_data();
    void operationsAreAnnounced();
    void anOperationSaysOnlyItsLastText();
    void startWordsFollowTheWindowAndItsFocus_data();
    void startWordsFollowTheWindowAndItsFocus();
    void groupBoxesAreNamedOnce_data();
    void groupBoxesAreNamedOnce();
};

void TestAccessibility::initTestCase()
{
    accessibility::install();
}

void TestAccessibility::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("still shown: ") + w->objectName()));
}

void TestAccessibility::windowIsAFrameWithoutDecoration()
{
    Fixture f;
    QAccessibleInterface *window = accessible(&f.form);
    QCOMPARE(window->role(), QAccessible::Window);

    const QList<QObject *> children = childObjects(window);
    const QList<QWidget *> decoration{f.form.lblArrow1, f.form.lblArrow2, f.form.lblArrow3, f.form.lblArrow4,
                                      f.form.shpArrow1, f.form.shpArrow2, f.form.shpArrow3, f.form.shpArrow4_1,
                                      f.form.shpArrow4_2, f.form.shpArrow4_3};
    for (QWidget *w : decoration) {
        QVERIFY2(accessibility::isDecoration(w), qPrintable(w->objectName()));
        QVERIFY2(!children.contains(w), qPrintable(w->objectName()));
        QCOMPARE(window->indexOfChild(accessible(w)), -1);
    }
    // The rest keeps its places, and each child knows its index.
    for (QWidget *w : QWidgetList{f.form.grbManagement, f.form.lblStepSummary, f.form.graphView})
        QVERIFY(children.contains(w));
    for (int i = 0; i < window->childCount(); ++i)
        QCOMPARE(window->indexOfChild(window->child(i)), i);
}

void TestAccessibility::labelsExposeTheirText_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("name");
    // The summary's name says what it holds; the stage labels are named by their text.
    QTest::newRow("summary after a click") << "lblStepSummary" << 1 << "Что сделал шаг и что будет дальше";
    QTest::newRow("current stage") << "lblCurView" << 8 << "Матрица инцидентности";
    QTest::newRow("next stage") << "lblNextView" << 8 << "Матрица смежности";
    QTest::newRow("current stage after the cycle") << "lblCurView" << 35 << "Список рёбер";
}

void TestAccessibility::labelsExposeTheirText()
{
    QFETCH(QString, label);
    QFETCH(int, clicks);
    QFETCH(QString, name);
    Fixture f;
    QVERIFY(f.showActive());
    f.form.btnOK->click();
    f.step(clicks);

    auto *l = f.form.findChild<QLabel *>(label);
    QAccessibleInterface *iface = accessible(l);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), l->text().size());
    QCOMPARE(text->text(0, text->characterCount()), l->text());
    // Each character lies where the label draws it: inside the label, line
    // after line, and found again at its own place.
    const QRect inLabel(l->mapToGlobal(QPoint(0, 0)), l->size());
    int lastTop = -1;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        if (l->text().at(offset) == QLatin1Char('\n'))
            continue;
        const QRect at = text->characterRect(offset);
        QVERIFY2(inLabel.contains(at.center()), qPrintable(QString::number(offset)));
        QVERIFY(at.top() >= lastTop);
        lastTop = at.top();
        QCOMPARE(text->offsetAtPoint(at.center()), offset);
    }
    int start = -1;
    int end = -1;
    const QString firstLine = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(firstLine.trimmed(), l->text().section(QLatin1Char('\n'), 0, 0));
    f.form.close();
}

void TestAccessibility::cellsSayTheirTextAndMarks_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString read = QStringLiteral("прочитано последним шагом");
    const QString written = QStringLiteral("записано последним шагом");
    const QString next = QStringLiteral("прочитает следующий шаг");
    // The first click reads edge 0;2 and writes column E1; the next reads 0;6.
    QTest::newRow("item read") << 1 << "lbE" << 0 << 0 << "0;2" << read;
    QTest::newRow("item read next") << 1 << "lbE" << 1 << 0 << "0;6" << next;
    QTest::newRow("item untouched") << 1 << "lbE" << 2 << 0 << "1;2" << "";
    QTest::newRow("cell written, without its space") << 1 << "gridmi" << 0 << 0 << "V0, E1: 1" << written;
    QTest::newRow("zero written") << 1 << "gridmi" << 1 << 0 << "V1, E1: 0" << written;
    QTest::newRow("cell not yet written") << 1 << "gridmi" << 0 << 1 << "V0, E2: пусто" << "";
    // After stage 0 the first column of the incidence matrix is read next.
    QTest::newRow("last column written") << 8 << "gridmi" << 0 << 7 << "V0, E8: 0" << written;
    QTest::newRow("cell read next") << 8 << "gridmi" << 0 << 0 << "V0, E1: 1" << next;
    // Stage 1's first click reads E1 and writes the X pair of 0;2.
    QTest::newRow("cell read") << 9 << "gridmi" << 0 << 0 << "V0, E1: 1" << read;
    QTest::newRow("X written") << 9 << "gridms" << 0 << 2 << "V0, V2: X" << written;
    // A list's places have no header: they are named by their number.
    QTest::newRow("list entry written") << 17 << "gridls" << 0 << 0 << "V0, место 1: V2" << written;
}

void TestAccessibility::cellsSayTheirTextAndMarks()
{
    QFETCH(int, clicks);
    QFETCH(QString, view);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Fixture f;
    f.form.btnOK->click();
    f.step(clicks);

    QAccessibleTableInterface *table = accessible(f.form.findChild<QAbstractItemView *>(view))->tableInterface();
    QVERIFY(table);
    QAccessibleInterface *cell = table->cellAt(row, col);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->text(QAccessible::Description), description);
}

void TestAccessibility::cellsClaimTheFocusOnlyWithTheirView()
{
    Fixture f;
    QVERIFY(f.showActive());
    f.form.btnOK->click();
    f.step(3);
    TStringGrid *grid = f.form.gridmi;

    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    QCOMPARE(focusedCells(grid), QStringList{QStringLiteral("0,0")});
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(focusedCells(grid), QStringList{QStringLiteral("0,1")});
    const int scrolled = grid->horizontalScrollBar()->value();

    f.form.btnStep->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.form.btnStep->hasFocus());
    QCOMPARE(focusedCells(grid), QStringList());
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 1); // the selection stays

    // Back in the view, the focus is on the cell it left, and nothing scrolled.
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    QCOMPARE(focusedCells(grid), QStringList{QStringLiteral("0,1")});
    QCOMPARE(grid->horizontalScrollBar()->value(), scrolled);

    // A list item chosen by the program while the list has no focus is
    // selected, and not focused until the list is.
    f.form.btnCreateGraph->click();
    f.form.btnStep->setFocus(Qt::TabFocusReason);
    f.form.btnAddE->setFocus(Qt::TabFocusReason);
    f.form.state().lb.setItemIndex(2);
    QCOMPARE(f.form.state().lb.ItemIndex(), 2);
    QCOMPARE(focusedCells(f.form.lb), QStringList());
    f.form.lb->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.form.lb->hasFocus());
    QCOMPARE(focusedCells(f.form.lb), QStringList{QStringLiteral("2,0")});
    f.form.close();
}

void TestAccessibility::operationsAreAnnounced_data()
{
    // What an operation says, with "{last}" and "{next}" for the lines it
    // leaves on "Шаг >>": what the last click did, and "Далее: …". It says
    // it without moving the focus, but where the operation itself moves it.
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<int>("clicksBefore");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("commit") << false << 0 << "btnOK"
                            << "Граф задан: 8 рёбер | {next}. PgDn — шаг, PgUp — назад, F3 — где мы, F1 — все клавиши"
                            << "btnHelp";
    QTest::newRow("click") << true << 0 << "btnStep" << "{last} | {next}" << "btnHelp";
    QTest::newRow("click in a stage") << true << 3 << "btnStep" << "{last} | {next}" << "btnHelp";
    // The end of a stage names the new current view after the click's two lines.
    QTest::newRow("stage end") << true << 7 << "btnStep"
                               << "{last} | {next}. Текущее представление: Матрица инцидентности" << "btnHelp";
    QTest::newRow("cycle end") << true << 34 << "btnStep"
                               << "{last} | {next}. Текущее представление: Список рёбер" << "btnStep";
    QTest::newRow("add") << false << 0 << "btnAddE" << "Добавлено ребро 0;1 | " << "btnHelp";
    QTest::newRow("delete") << false << 0 << "btnDeleteSelected" << "Удалено ребро 0;6 | " << "btnHelp";
}

void TestAccessibility::operationsAreAnnounced()
{
    QFETCH(bool, viewing);
    QFETCH(int, clicksBefore);
    QFETCH(QString, operation);
    QFETCH(QString, said);
    QFETCH(QString, focusAfter);
    Fixture f;
    QVERIFY(f.showActive());
    if (viewing) {
        f.form.btnOK->click();
        f.step(clicksBefore);
    }
    f.form.state().lb.setItemIndex(1);
    f.form.btnHelp->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.form.btnHelp->hasFocus());
    QApplication::processEvents();

    // By its accessible action, as a screen reader clicks.
    Presented log(&f.form);
    auto *button = f.form.findChild<QAbstractButton *>(operation);
    accessible(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!log.texts().isEmpty());
    QApplication::processEvents();
    const QStringList lines = f.form.btnStep->toolTip().split(QLatin1Char('\n'));
    const QString last = lines.size() == 2 ? lines.first() : QString();
    QCOMPARE(log.texts(), QStringList{QString(said).replace(QLatin1String("{last}"), last)
                                          .replace(QLatin1String("{next}"), lines.last())});
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);

    // A notification of the window, which takes no room and no focus.
    QWidget *notice = Announcer::of(&f.form)->notice();
    QCOMPARE(accessible(notice)->role(), QAccessible::Notification);
    QVERIFY(childObjects(accessible(&f.form)).contains(notice));
    QCOMPARE(notice->size(), QSize(0, 0));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QVERIFY(notice->isVisible());
    f.form.close();
}

void TestAccessibility::anOperationSaysOnlyItsLastText()
{
    Fixture f;
    QVERIFY(f.showActive());
    Presented log(&f.form);
    Announcer *announcer = Announcer::of(&f.form);
    QCOMPARE(Announcer::of(f.form.btnStep), announcer); // one a window
    announcer->say(QStringLiteral("первое"));
    announcer->say(QStringLiteral("одна\n\nдве\nтри."));
    announcer->say(QStringLiteral("  \n"));
    QTRY_COMPARE(log.texts(), QStringList{QStringLiteral("одна | две. три.")});
    // The same text again is presented again.
    announcer->say(QStringLiteral("одна\n\nдве\nтри."));
    QTRY_COMPARE(log.texts().size(), 2);
    f.form.close();
}

void TestAccessibility::startWordsFollowTheWindowAndItsFocus_data()
{
    QTest::addColumn<QByteArray>("file"); // loaded before the window is shown; empty for none
    QTest::addColumn<QString>("said");    // the start of the one text said
    QTest::addColumn<QStringList>("keys"); // what that text names
    QTest::newRow("a fresh start says editing mode and its keys")
        << QByteArray() << "Редактирование графа: задайте рёбра нового графа"
        << QStringList{"«Номер первой вершины»", "Enter", "Tab", "«Готово»", "F1"};
    // The words of the commit take the place of the start words.
    QTest::newRow("a file loaded at start says its graph instead")
        << QByteArray("3 4\r\n5 6") << "Граф задан: 2 ребра" << QStringList{"PgDn", "F1"};
}

void TestAccessibility::startWordsFollowTheWindowAndItsFocus()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, said);
    QFETCH(QStringList, keys);
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    Fixture f;
    Presented log(&f.form);
    FocusAtNotice focus(&f.form);
    if (!file.isEmpty()) {
        QFile graph(dir.filePath(QStringLiteral("graph.txt")));
        QVERIFY(graph.open(QIODevice::WriteOnly));
        graph.write(file);
        graph.close();
        f.form.openAtStart(graph.fileName());
        QVERIFY(!f.form.lesson().isEditing());
    }
    QVERIFY(f.showActive());
    QTRY_COMPARE(log.texts().size(), 1);
    // Nothing more comes once the window has settled.
    QTest::qWait(50);
    QCOMPARE(log.texts().size(), 1);
    const QString text = log.texts().first();
    QVERIFY2(text.startsWith(said), qPrintable(text));
    for (const QString &key : keys)
        QVERIFY2(text.contains(key), qPrintable(key + QStringLiteral(" is not named in: ") + text));
    if (file.isEmpty()) {
        // Said in the active window, after the focus has gone where it starts.
        QCOMPARE(focus.focus, QStringList{QStringLiteral("btnHelp")});
        QCOMPARE(QApplication::focusWidget(), f.form.btnHelp);
    }
    f.form.close();
    qunsetenv("XDG_STATE_HOME");
}

void TestAccessibility::groupBoxesAreNamedOnce_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::newRow("editing") << false;
    QTest::newRow("viewing") << true;
}

void TestAccessibility::groupBoxesAreNamedOnce()
{
    QFETCH(bool, viewing);
    Fixture f;
    QVERIFY(f.showActive());
    if (viewing)
        f.form.btnOK->click();
    const QList<QGroupBox *> boxes = f.form.findChildren<QGroupBox *>();
    QVERIFY(!boxes.isEmpty());
    for (QGroupBox *box : boxes) {
        if (!box->isVisible())
            continue;
        QAccessibleInterface *iface = accessible(box);
        const QString name = iface->text(QAccessible::Name);
        const QString where = box->objectName() + QStringLiteral(": ");
        QCOMPARE(name, box->title());
        QVERIFY2(iface->text(QAccessible::Description) != name, qPrintable(where + QStringLiteral("described by its name")));
        QStringList shown;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (child->state().invisible)
                continue;
            const QString childName = child->text(QAccessible::Name);
            shown << childName;
            QVERIFY2(!(child->role() == QAccessible::StaticText && childName == name),
                     qPrintable(where + QStringLiteral("a label repeats its name")));
            QVERIFY2(child->text(QAccessible::Description) != name,
                     qPrintable(where + childName + QStringLiteral(" is described by the box's name")));
        }
        // A screen reader says a box of several controls before the one with
        // the focus, so none of them may repeat its name; a box around one
        // view alone it takes for the view's frame.
        if (shown.size() > 1)
            QVERIFY2(!shown.contains(name), qPrintable(where + QStringLiteral("a control repeats its name")));
    }
    f.form.close();
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
