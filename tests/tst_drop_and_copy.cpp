// Desktop conventions of the window: a file dropped on it loads as through
// «Загрузить», and Ctrl+C copies what is selected in a table or a list.
#include "fake_modal_world.h"
#include "raw_files.h"
#include "ui/window/main_form.h"

#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Offers the data to the window as a drag entering it, then drops it there
// if the window took the drag. Returns whether the drag was taken.
bool dragAndDrop(TfrmMain &form, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(400, 200);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    return drop.isAccepted();
}

} // namespace

class TestDropAndCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dropLoadsWhereLoadingIsPossible_data();
    void dropLoadsWhereLoadingIsPossible();
    void droppedBadFileIsReportedAndChangesNothing();
    void copyFromATable();
    void copyFromAList();

private:
    QTemporaryDir m_dir;
};

void TestDropAndCopy::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeRaw(m_dir.filePath("graph.txt"), "1 2\r\n3 4\r\n"));
    QVERIFY(writeRaw(m_dir.filePath("other.txt"), "5 6"));
    QVERIFY(writeRaw(m_dir.filePath("bad.txt"), "1 2\r\n3 x"));
}

void TestDropAndCopy::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDropAndCopy::dropLoadsWhereLoadingIsPossible_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<QStringList>("files"); // names in the test folder, or whole URLs
    QTest::addColumn<bool>("taken");

    QTest::newRow("one local file in viewing mode") << true << QStringList{"graph.txt"} << true;
    QTest::newRow("editing mode: refused") << false << QStringList{"graph.txt"} << false;
    QTest::newRow("two files: refused") << true << QStringList{"graph.txt", "other.txt"} << false;
    QTest::newRow("a file that is not local: refused") << true << QStringList{"https://example.org/graph.txt"} << false;
    QTest::newRow("no file at all: refused") << true << QStringList{} << false;
}

void TestDropAndCopy::dropLoadsWhereLoadingIsPossible()
{
    QFETCH(bool, viewing);
    QFETCH(QStringList, files);
    QFETCH(bool, taken);

    FakeModalWorld fake;
    TfrmMain form(fake);
    if (viewing)
        form.btnOK->click();
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << (file.contains(QLatin1Char(':')) ? QUrl(file) : QUrl::fromLocalFile(m_dir.filePath(file)));

    const QStringList before = form.state().lb.items();
    QCOMPARE(dragAndDrop(form, urls), taken);
    QVERIFY(fake.messages.isEmpty());
    QVERIFY(fake.openDialogs.isEmpty()); // a drop asks nothing
    if (taken) {
        // As through «Загрузить», once the drop has been confirmed: the pairs,
        // then a fresh cycle in viewing mode.
        QTRY_COMPARE(form.state().lb.items(), QStringList({"1;2", "3;4"}));
        QCOMPARE(form.state().lbE.items(), form.state().lb.items());
        QCOMPARE(form.state().CountE, 2);
        QVERIFY(!form.lesson().isEditing());
    } else {
        QCOMPARE(form.state().lb.items(), before);
        QCOMPARE(form.lesson().isEditing(), !viewing);
    }
}

void TestDropAndCopy::droppedBadFileIsReportedAndChangesNothing()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.btnOK->click();
    const QStringList before = form.state().lbE.items();
    QVERIFY(dragAndDrop(form, {QUrl::fromLocalFile(m_dir.filePath("bad.txt"))}));
    // The drop is confirmed before the file is read; the report comes after.
    QCOMPARE(fake.messages.size(), 0);
    QTRY_COMPARE(fake.messages.size(), 1);
    QCOMPARE(fake.messages.first().caption, QStringLiteral("Вирлан"));
    QCOMPARE(fake.messages.first().text, QStringLiteral("Invalid numeric input."));
    QVERIFY(fake.messages.first().detail.startsWith(QStringLiteral("Строка 2")));
    QCOMPARE(form.state().lb.items(), GraphState::defaultEdges());
    QCOMPARE(form.state().lbE.items(), before);
}

void TestDropAndCopy::copyFromATable()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.btnOK->click();
    for (int i = 0; i < 3; ++i)
        form.btnStep->click(); // columns E1..E3 of the incidence matrix

    // Rows V0..V2 of columns E2..E3, dragged out as a rectangle.
    QItemSelectionModel *selection = form.gridmi->selectionModel();
    const QAbstractItemModel *cells = form.gridmi->model();
    selection->select(QItemSelection(cells->index(0, 1), cells->index(2, 2)), QItemSelectionModel::ClearAndSelect);
    form.gridmi->setFocus();
    QTest::keyClick(form.gridmi, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 1\t 0\n 0\t 1\n 0\t 1"));
    QVERIFY(fake.exitCodes.isEmpty() && fake.messages.isEmpty()); // the key clicked no button
}

void TestDropAndCopy::copyFromAList()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.state().lb.setItemIndex(3);
    form.lb->setFocus();
    QTest::keyClick(form.lb, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2;5"));
    QCOMPARE(form.state().lb.Count(), 8);
}

QTEST_MAIN(TestDropAndCopy)
#include "tst_drop_and_copy.moc"
