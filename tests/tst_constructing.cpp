// «Построй сам» in the window: offered at a stage's start only, the learner's
// table laid over the stage's target view and filled by keys and clicks, the
// check's marks, score and mistakes shown and spoken, the answer shown on
// demand, a click of «Шаг >>» handing the view back to the conversion, and the
// cycle's results at its end.
#include "lesson_window.h"
#include "presented.h"
#include "ui/widgets/construction_view.h"
#include "ui/window/main_form.h"
#include "ui/window/self_check_control.h"
#include "ui/window/cycle_navigator.h"
#include "ui/window/screen_modes.h"
#include "ui/window/build_control.h"
#include "ui/presentation/presentation.h"
#include "ui/presentation/close_up.h"
#include "editing/construction/construction_model.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

// How long a wait for the window or a notification may take on a loaded machine.
constexpr int Patience = 60000;

struct Window : LessonWindow
{
    LearnerGrid *grid() const { return form.build().view()->grid(); }
    QStringList result() const
    {
        return form.build().view()->result()->toPlainText().split(QLatin1Char('\n'));
    }
    // Types the right value of every cell of the learner's table, but for
    // the cells skipped, as the learner would with the keys.
    void typeAnswer(const QList<QPoint> &skipped = {})
    {
        const construction::Model &model = form.build().model();
        const construction::Area &area = model.target().area;
        for (int r = 0; r < area.rows; ++r) {
            for (int c = 0; c < area.cols; ++c) {
                if (skipped.contains(QPoint(c, r)))
                    continue;
                QString keys = model.target().cell(area.firstCol + c, area.firstRow + r).trimmed();
                if (keys == QLatin1String("O") || keys == QLatin1String("0"))
                    continue;
                keys.remove(QLatin1Char('V')).remove(QLatin1Char(';'));
                grid()->setCurrentIndex(grid()->model()->index(r, c));
                for (QChar key : keys)
                    QTest::keyClick(grid(), key == QLatin1Char('X') ? 'x' : key.toLatin1());
            }
        }
    }
};

bool showActive(TfrmMain &form)
{
    form.show();
    return QTest::qWaitForWindowActive(&form, Patience);
}

} // namespace

class TestConstructing : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void offeredAtAStagesStartOnly_data();
    void offeredAtAStagesStartOnly();
    void buildsEveryStage_data();
    void buildsEveryStage();
    void aMistakeIsMarkedListedAndSpoken();
    void keysGoToTheTable();
    void typedEntriesMoveOn_data();
    void typedEntriesMoveOn();
    void theCycleEndSumsUp_data();
    void theCycleEndSumsUp();
    void theLearnerIsToldWhereHeIs();
    void followsTheScale();
};

void TestConstructing::offeredAtAStagesStartOnly_data()
{
    // The default graph's stages end after clicks 8, 16 and 26 of 35.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("offered");
    QTest::newRow("the cycle's start") << 0 << true;
    QTest::newRow("inside stage 0") << 1 << false;
    QTest::newRow("stage 1 starts") << 8 << true;
    QTest::newRow("inside stage 1") << 12 << false;
    QTest::newRow("stage 2 starts") << 16 << true;
    QTest::newRow("stage 3 starts") << 26 << true;
    QTest::newRow("inside stage 3") << 30 << false;
    QTest::newRow("a new cycle") << 35 << true;
}

void TestConstructing::offeredAtAStagesStartOnly()
{
    QFETCH(int, clicks);
    QFETCH(bool, offered);
    Window w;
    w.step(clicks);
    QVERIFY(showActive(w.form));
    Presented heard(&w.form);
    // Pressed where it cannot start, it says why.
    QVERIFY(w.form.btnConstruct->isVisibleTo(&w.form));
    QVERIFY(w.form.btnConstruct->isEnabled());
    w.form.btnConstruct->click();
    QCOMPARE(w.form.build().isOn(), offered);
    QCOMPARE(w.form.btnConstruct->isChecked(), offered);
    QCOMPARE(w.grid() != nullptr, offered);
    QTRY_VERIFY_WITH_TIMEOUT(!heard.texts().isEmpty(), Patience);
    QCOMPARE(heard.texts().last().startsWith(QStringLiteral("Построить представление самому можно только в начале этапа")),
             !offered);

    // Not in editing mode, and the re-edit ends the building.
    w.form.btnCreateGraph->click();
    QVERIFY(!w.form.build().isOn());
    QVERIFY(!w.grid());
    QVERIFY(!w.form.btnConstruct->isVisibleTo(&w.form));
    w.form.close();
}

void TestConstructing::buildsEveryStage_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("written"); // what the stage's first click writes, as "col,row: text"
    QTest::newRow("incidence matrix") << 0 << "gridmi" << "Верно 16 из 16 единиц" << "1,1:  1";
    QTest::newRow("adjacency matrix") << 8 << "gridms" << "Верно 16 из 16 крестиков X" << "3,1:  X";
    QTest::newRow("adjacency lists") << 16 << "gridls" << "Верно 16 из 16 соседей" << "1,0: V2";
    QTest::newRow("edge list") << 26 << "lbE" << "Верно 8 из 8 рёбер" << "0,0: 0;2";
}

void TestConstructing::buildsEveryStage()
{
    QFETCH(int, clicks);
    QFETCH(QString, view);
    QFETCH(QString, score);
    QFETCH(QString, written);
    Window w;
    w.step(clicks);
    auto *target = w.form.findChild<QWidget *>(view);
    // The text of the target view's cell, "col,row: text".
    const auto cellOf = [&](const QString &place) {
        const int col = place.section(QLatin1Char(','), 0, 0).toInt();
        const int row = place.section(QLatin1Char(','), 1).section(QLatin1Char(':'), 0, 0).toInt();
        const QString text = view == QLatin1String("lbE") ? w.s.lbE.items().value(row)
                           : view == QLatin1String("gridmi") ? w.s.gridmi.Cells(col, row)
                           : view == QLatin1String("gridms") ? w.s.gridms.Cells(col, row)
                                                             : w.s.gridls.Cells(col, row);
        return place.section(QLatin1String(": "), 0, 0) + QStringLiteral(": ") + text;
    };
    QVERIFY(cellOf(written) != written);
    w.form.btnConstruct->click();

    // The learner's table lies over the target view, empty, in its font.
    QVERIFY(w.grid());
    QCOMPARE(w.grid()->parentWidget(), target->parentWidget());
    QCOMPARE(w.grid()->geometry(), target->geometry());
    QCOMPARE(w.grid()->font(), target->font());
    QAbstractItemModel *cells = w.grid()->model();
    for (int r = 0; r < cells->rowCount(); ++r) {
        for (int c = 0; c < cells->columnCount(); ++c) {
            const QString shown = cells->index(r, c).data().toString().trimmed();
            QVERIFY2(shown.isEmpty() || shown == QLatin1String("O"), qPrintable(shown));
        }
    }
    QVERIFY(w.form.build().view()->checkButton()->isVisibleTo(&w.form));

    w.typeAnswer();
    w.form.build().view()->checkButton()->click();
    QCOMPARE(w.result().first(), score);
    for (int r = 0; r < cells->rowCount(); ++r) {
        for (int c = 0; c < cells->columnCount(); ++c) {
            const int mark = cells->index(r, c).data(construction::Model::MarkRole).toInt();
            QVERIFY(mark == int(construction::Mark::Right) || mark == int(construction::Mark::EmptyCorrect));
        }
    }

    // A click hands the view back to the conversion, which writes it.
    w.step();
    QVERIFY(!w.form.build().isOn());
    QVERIFY(!w.grid());
    QVERIFY(!w.form.build().view()->checkButton()->isVisibleTo(&w.form));
    QCOMPARE(cellOf(written), written);
}

void TestConstructing::aMistakeIsMarkedListedAndSpoken()
{
    Window w;
    QVERIFY(showActive(w.form));
    Presented heard(&w.form);
    w.form.btnConstruct->click();
    QVERIFY(w.grid());
    // Told what to do and where the keys start.
    QTRY_VERIFY_WITH_TIMEOUT(heard.texts().value(heard.texts().size() - 1)
                    .startsWith(QStringLiteral("Построй сам: матрица инцидентности.")), Patience);
    QVERIFY(heard.texts().last().endsWith(QStringLiteral("Первая клетка — V0, E1: пусто. | ")));
    // V0 meets E2 (the edge 0;6): the learner leaves it out.
    w.typeAnswer({QPoint(1, 0)});
    QTest::qWait(0);
    w.form.build().view()->checkButton()->click();
    QCOMPARE(w.result(), QStringList({QStringLiteral("Верно 15 из 16 единиц"),
                                      QStringLiteral("Строка V0: не хватает 1 в столбце E2")}));
    QTRY_COMPARE_WITH_TIMEOUT(heard.texts().value(heard.texts().size() - 1),
                 QStringLiteral("Верно 15 из 16 единиц | Строка V0: не хватает 1 в столбце E2"), Patience);

    QAbstractItemModel *cells = w.grid()->model();
    const QModelIndex missed = cells->index(0, 1);
    QCOMPARE(missed.data(construction::Model::MarkRole).toInt(), int(construction::Mark::Wrong));
    QCOMPARE(missed.data(Qt::AccessibleTextRole).toString(), QStringLiteral("V0, E2: пусто"));
    QVERIFY(!missed.data(Qt::AccessibleDescriptionRole).toString().isEmpty());
    QCOMPARE(cells->index(0, 0).data(construction::Model::MarkRole).toInt(), int(construction::Mark::Right));

    // Corrected, the cell's old verdict goes at once; the next check finds all right.
    w.grid()->setCurrentIndex(missed);
    QTest::keyClick(w.grid(), '1');
    QCOMPARE(missed.data(construction::Model::MarkRole).toInt(), -1);
    QCOMPARE(missed.data(Qt::AccessibleTextRole).toString(), QStringLiteral("V0, E2: 1"));
    w.form.build().view()->checkButton()->click();
    QCOMPARE(w.result(), QStringList({QStringLiteral("Верно 16 из 16 единиц")}));

    // «Показать ответ» on an emptied cell fills it in, shown and not earned.
    // The entry moved the keys on: Delete is pressed back on the cell.
    QCOMPARE(w.grid()->currentIndex(), cells->index(0, 2));
    w.grid()->setCurrentIndex(missed);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    w.form.build().view()->answerButton()->click();
    QCOMPARE(missed.data(construction::Model::MarkRole).toInt(), int(construction::Mark::Given));
    QCOMPARE(w.result().first(), QStringLiteral("Верно 15 из 16 единиц, показано: 1"));
    w.form.close();
}

void TestConstructing::keysGoToTheTable()
{
    // With the self-check on, digits choose vertices; typed into the learner's
    // table they are its entries, and F4 leaves it.
    Window w;
    QVERIFY(showActive(w.form));
    w.form.selfCheck().setOn(true);
    w.form.setFocus();
    QTest::keyClick(&w.form, Qt::Key_F4);
    QVERIFY(w.form.build().isOn());
    QCOMPARE(QApplication::focusWidget(), w.grid());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    // The first 1 moved the keys on to E2; Down took them to V1.
    QCOMPARE(w.grid()->model()->index(0, 0).data().toString(), QStringLiteral(" 1"));
    QCOMPARE(w.grid()->model()->index(1, 1).data().toString(), QStringLiteral(" 1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // V0 is in E1 (the edge 0;2), V1 is not in E2 (0;6): one of 16 ones right, one extra.
    QCOMPARE(w.result().first(), QStringLiteral("Верно 1 из 16 единиц; лишних: 1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QVERIFY(!w.form.build().isOn());
    QVERIFY(!w.grid());
    w.form.close();
}

void TestConstructing::typedEntriesMoveOn_data()
{
    // The default graph's stages start after 0, 8, 16 and 26 clicks.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QPoint>("start"); // the learner's table's column and row
    QTest::addColumn<QString>("keys"); // "^" is Up, "<" Backspace
    QTest::addColumn<QString>("cells"); // "column,row=text|…"
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("heard"); // after the last key

    QTest::newRow("incidence, along the row") << 0 << QPoint(0, 0) << "1 0 1" << "0,0= 1|1,0= 0|2,0= 1"
                                              << QPoint(3, 0) << "V0, E3: 1";
    QTest::newRow("incidence, on into the next row") << 0 << QPoint(7, 0) << "11" << "7,0= 1|0,1= 1" << QPoint(1, 1)
                                                     << "V1, E1: 1";
    QTest::newRow("adjacency") << 8 << QPoint(1, 0) << "xx" << "1,0= X|2,0= X" << QPoint(3, 0) << "V0, V2: X";
    QTest::newRow("lists, «2 6»") << 16 << QPoint(0, 0) << "2 6" << "0,0=V2|1,0=V6" << QPoint(2, 0)
                                  << "Список V0, место 2: V6";
    QTest::newRow("edges, «0 2 0 6»") << 26 << QPoint(0, 0) << "0 2 0 6" << "0,0=0;2|0,1=0;6" << QPoint(0, 2)
                                      << "Строка 2: 0;6";
    QTest::newRow("edges, a filled row typed over") << 26 << QPoint(0, 0) << "02^13" << "0,0=1;3" << QPoint(0, 1)
                                                    << "Строка 1: 1;3";
    QTest::newRow("edges, Backspace takes the pair back") << 26 << QPoint(0, 0) << "02<" << "0,0=" << QPoint(0, 0)
                                                          << "Строка 1: пусто";
}

void TestConstructing::typedEntriesMoveOn()
{
    QFETCH(int, clicks);
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    QFETCH(QString, cells);
    QFETCH(QPoint, at);
    QFETCH(QString, heard);
    Window w;
    w.step(clicks);
    QVERIFY(showActive(w.form));
    Presented presented(&w.form);
    w.form.btnConstruct->click();
    QAbstractItemModel *model = w.grid()->model();
    w.grid()->setCurrentIndex(model->index(start.y(), start.x()));
    for (QChar key : keys) {
        if (key == QLatin1Char('^'))
            QTest::keyClick(w.grid(), Qt::Key_Up);
        else if (key == QLatin1Char('<'))
            QTest::keyClick(w.grid(), Qt::Key_Backspace);
        else
            QTest::keyClicks(w.grid(), QString(key));
    }
    for (const QString &cell : cells.split(QLatin1Char('|'))) {
        const QString place = cell.section(QLatin1Char('='), 0, 0);
        const QModelIndex index = model->index(place.section(QLatin1Char(','), 1).toInt(),
                                               place.section(QLatin1Char(','), 0, 0).toInt());
        QCOMPARE(index.data().toString(), cell.section(QLatin1Char('='), 1));
    }
    QCOMPARE(w.grid()->currentIndex(), model->index(at.y(), at.x()));
    // What is heard is the cell written, not the one the keys go on to.
    QTRY_COMPARE_WITH_TIMEOUT(presented.texts().value(presented.texts().size() - 1).section(QStringLiteral(" | "), 0, 0),
                              heard, Patience);
    w.form.close();
}

void TestConstructing::theCycleEndSumsUp_data()
{
    QTest::addColumn<bool>("byJump");
    QTest::newRow("stepped to") << false;
    QTest::newRow("End") << true;
}

void TestConstructing::theCycleEndSumsUp()
{
    QFETCH(bool, byJump);
    Window w;
    QVERIFY(showActive(w.form));
    Presented heard(&w.form);
    w.form.btnConstruct->click();
    w.typeAnswer();
    w.form.build().view()->checkButton()->click();
    w.step(16);
    w.form.btnConstruct->click();
    w.form.build().view()->answerButton()->click();
    if (byJump) {
        w.form.navigator().setJumpSlice(1000);
        w.form.navigator().toCycleEnd();
    } else {
        w.step(19);
    }
    // An empty table earns nothing, so the stage whose answer was shown on
    // one counts none of its entries.
    const QString summary = QStringLiteral("Построй сам: Матрица инцидентности: 16 из 16 единиц, с первой попытки; "
                                           "списки смежности: 0 из 16 соседей, с подсказкой.");
    // The strip shows it, cut short where the line is too narrow; its tip
    // and the screen reader have it whole.
    const QString line = w.form.lblStepSummary->text().section(QLatin1Char('\n'), 1);
    QVERIFY2(line == summary || (line.endsWith(QChar(0x2026)) && summary.startsWith(line.chopped(1))), qPrintable(line));
    QCOMPARE(w.form.lblStepSummary->toolTip(), summary);
    QTRY_VERIFY_WITH_TIMEOUT(!heard.texts().isEmpty() && heard.texts().last().contains(summary), Patience);
    // The next cycle starts its own results.
    w.step();
    QVERIFY(!w.form.lblStepSummary->text().contains(QStringLiteral("Построй сам")));
    QVERIFY(w.form.lblStepSummary->toolTip().isEmpty());
    w.form.close();
}

void TestConstructing::theLearnerIsToldWhereHeIs()
{
    Window w;
    QVERIFY(showActive(w.form));
    Presented heard(&w.form);
    w.form.btnConstruct->click();
    // Tab or a click bringing the focus to the covered view brings it to the learner's table.
    w.form.btnStep->setFocus();
    w.form.gridmi->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w.grid());
    const auto said = [&] {
        QTest::qWait(0);
        return heard.texts().value(heard.texts().size() - 1);
    };
    // A key the cell does not take says what it does take.
    QTest::keyClick(w.grid(), '2');
    QTRY_COMPARE_WITH_TIMEOUT(said(), QStringLiteral("«2» не подходит: сюда пишут 1 или 0, Delete стирает | "),
                              Patience);
    w.form.build().view()->checkButton()->click();
    QTest::keyClick(w.grid(), '1');
    QVERIFY(w.result().first().startsWith(QStringLiteral("Последняя проверка, до исправлений: Верно 0 из 16 единиц")));
    // F3 says the last check again.
    QTest::keyClick(w.grid(), Qt::Key_F3);
    QTRY_VERIFY_WITH_TIMEOUT(
        said().startsWith(QStringLiteral("Шаг 0 из 35")) && said().contains(QStringLiteral("Верно 0 из 16 единиц")),
        Patience);
    // The close-up shows the learner's table and its verdict, and so does the
    // window again after it: nothing is thrown away.
    w.form.screenModes().setCloseUp(true);
    QVERIFY(w.form.build().isOn());
    QCOMPARE(w.form.build().view()->target(), w.form.screenModes().closeUp()->stageViews().value(1));
    QVERIFY(w.result().first().startsWith(QStringLiteral("Последняя проверка, до исправлений: Верно 0 из 16 единиц")));
    w.form.screenModes().setCloseUp(false);
    QVERIFY(w.form.build().isOn());
    QCOMPARE(w.form.build().view()->target(), static_cast<QWidget *>(w.form.gridmi));
    // A click ends it and says so.
    w.grid()->setFocus();
    QTest::keyClick(w.grid(), Qt::Key_PageDown);
    QVERIFY(!w.form.build().isOn());
    QTRY_VERIFY_WITH_TIMEOUT(said().contains(QStringLiteral("Построй сам закончено")), Patience);
    QCOMPARE(w.form.lesson().position(), 1);
    w.form.close();
}

void TestConstructing::followsTheScale()
{
    Window w;
    w.form.btnConstruct->click();
    w.form.presentation().setScalePercent(200);
    QCOMPARE(w.grid()->geometry(), w.form.gridmi->geometry());
    QCOMPARE(w.grid()->font(), w.form.gridmi->font());
    QCOMPARE(w.grid()->scale(), w.form.gridmi->scale());
    const QRect strip = w.form.lblStepSummary->geometry();
    QVERIFY(strip.contains(w.form.build().view()->checkButton()->geometry().translated(strip.topLeft())));
    w.form.presentation().setScalePercent(100);
}

QTEST_MAIN(TestConstructing)
#include "tst_constructing.moc"
