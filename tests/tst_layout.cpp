// The main window as laid out: every control's kind, parent, place, size,
// text, font and settings, the window itself, and how the tables fit.
#include "fake_modal_world.h"
#include "ui/widgets/fonts.h"
#include "views/list_box.h"
#include "ui/presentation/presentation.h"
#include "ui/window/main_form.h"
#include "ui/window/screen_modes.h"
#include "views/string_grid.h"

#include <QBackingStore>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QtTest>

// Checks a freshly built TfrmMain, and the widgets and font helpers behind it, against fixed
// numbers and against references drawn or computed a second way. A slot whose name ends in _data
// fills a table, and the slot of the same name without that ending runs once per row and fetches
// its columns. Tests that need the window build a FakeModalWorld and then a form on it, both on
// the stack, so no window state passes from one run to the next. Tests that read the shown
// window's image first let pending layout and painting finish, and skip where that image cannot be
// read.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each run of a test function, so after each data row too. The form
    // on the stack is gone by then, and a top-level widget still alive here would carry over into
    // the next run.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void controlIsLaidOut_data();
    void controlIsLaidOut();
    void buttonKinds_data();
    void buttonKinds();
    void window();
    void creationOrderStacksBoxesAboveArrows();
    void groupBoxesHideWhatLiesUnderThem();
    void groupBoxFramesAreFusions_data();
    void groupBoxFramesAreFusions();
    void windowShowsBoxesAsFusionDrawsThem_data();
    void windowShowsBoxesAsFusionDrawsThem();
    void arrowHeadsMeetTheirShafts_data();
    void arrowHeadsMeetTheirShafts();
    void fittedFontTakesTheClosestStretch_data();
    void fittedFontTakesTheClosestStretch();
    void edgeHeadersShowTheirWholeNumber_data();
    void headerFitsWholeAsHeaderFontDraws_data();
    void headerFitsWholeAsHeaderFontDraws();
    void gridSectionsFollowScaleAndOwnWidth_data();
    void gridSectionsFollowScaleAndOwnWidth();
    void edgeHeadersShowTheirWholeNumber();
    void onlyTheIncidenceMatrixScrolls();
    void listBoxPlacesLinesAsTheListViewDoes_data();
    void listBoxPlacesLinesAsTheListViewDoes();
    void scrollBarsShowWhereTheyStand_data();
    void scrollBarsShowWhereTheyStand();
    void textsFitTheirControls();
    void errorReportEndsWithAFullStop_data();
    void errorReportEndsWithAFullStop();
};

// Positions are relative to the parent named in the row, not to the window. The values describe
// the form straight after construction, before any click, which is why four buttons are expected
// disabled.
void TestLayout::controlIsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // width and height 0: a label that sizes to its text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font"); // "family px [bold]"
    QTest::addColumn<bool>("enabled");

    const QString win = QStringLiteral("frmMain");
    const QString tnr13 = QStringLiteral("Times New Roman 13");
    const QString tnr12 = QStringLiteral("Times New Roman 12");
    // Only the text goes through fromUtf8, since it holds Cyrillic; names and kinds are plain
    // ASCII. A row that leaves out the last argument expects an enabled control.
    const auto row = [](const char *name, const char *kind, const QString &parent, QRect geometry, const char *text,
                        const QString &font, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << parent << geometry
                            << QString::fromUtf8(text) << font << enabled;
    };
    row("lblArrow1", "TLabel", win, {104, 120, 0, 0}, "-->", "Roman 32 bold");
    row("lblArrow2", "TLabel", win, {344, 312, 0, 0}, "V", "Terminal 32");
    // Shapes, list boxes and grids have no branch that compares their text in the test, so the
    // empty text in their rows checks nothing. Their font is compared like that of the other
    // controls.
    row("shpArrow2", "TShape", win, {349, 288, 3, 25}, "", tnr13);
    row("shpArrow1", "TShape", win, {104, 138, 41, 3}, "", tnr13);
    row("lblArrow3", "TLabel", win, {456, 456, 0, 0}, "-->", "Roman 32 bold");
    row("shpArrow3", "TShape", win, {456, 474, 41, 3}, "", tnr13);
    row("lblArrow4", "TLabel", win, {40, 608, 0, 0}, "^", "Terminal 32");
    row("shpArrow4_1", "TShape", win, {45, 624, 3, 19}, "", tnr13);
    row("shpArrow4_3", "TShape", win, {749, 605, 3, 39}, "", tnr13);
    row("shpArrow4_2", "TShape", win, {45, 642, 707, 3}, "", tnr13);
    row("grbManagement", "QGroupBox", win, {464, 8, 313, 241}, "Панель управления", tnr13);
    row("lblNoteOfView", "TLabel", "grbManagement", {8, 88, 0, 0}, "Следующее представление:", tnr12);
    row("lblCurViewNote", "TLabel", "grbManagement", {8, 66, 0, 0}, "Текущее представление:", tnr12);
    row("lblCurView", "TLabel", "grbManagement", {152, 67, 0, 0}, "Список рёбер", "MS Sans Serif 11 bold");
    row("lblNextView", "TLabel", "grbManagement", {152, 89, 0, 0}, "Матрица инцидентности", "MS Sans Serif 11 bold");
    row("btnStep", "TBitBtn", "grbManagement", {104, 120, 89, 25}, "Шаг >>", tnr13, false);
    row("btnExit", "TBitBtn", "grbManagement", {112, 208, 89, 25}, "Выход", tnr13);
    row("btnHelp", "TBitBtn", "grbManagement", {140, 168, 25, 25}, "", tnr13);
    row("btnCreateGraph", "TBitBtn", "grbManagement", {8, 24, 145, 25}, "Редактировать граф", tnr13, false);
    row("btnLoadFile", "TButton", "grbManagement", {168, 24, 65, 25}, "Загрузить", tnr13, false);
    row("btnSaveFile", "TButton", "grbManagement", {240, 24, 65, 25}, "Сохранить", tnr13, false);
    row("grbListOfE", "QGroupBox", win, {8, 8, 89, 593}, "Список рёбер", tnr13);
    row("lbE", "TListBox", "grbListOfE", {16, 16, 57, 569}, "", "MS Sans Serif 20");
    row("grbMatrixInced", "QGroupBox", win, {168, 8, 281, 281}, "Матрица инцидентности", tnr13);
    row("gridmi", "TStringGrid", "grbMatrixInced", {8, 16, 265, 257}, "", tnr13);
    row("grbSetGraph", "QGroupBox", win, {200, 168, 369, 169}, "Редактирование графа", tnr13);
    row("lblListOfENote", "TLabel", "grbSetGraph", {8, 24, 0, 0}, "Задайте список рёбер нового графа:", tnr13);
    row("lblNumberOfVNote", "TLabel", "grbSetGraph", {24, 48, 0, 0}, "Номер первой вершины:", tnr12);
    row("lblSecondVNote", "TLabel", "grbSetGraph", {24, 72, 0, 0}, "Номер второй вершины:", tnr12);
    row("lb", "TListBox", "grbSetGraph", {280, 16, 81, 145}, "", tnr13);
    row("btnAddE", "TBitBtn", "grbSetGraph", {176, 56, 89, 25}, "Добавить", tnr13);
    row("mskV1", "TEdit", "grbSetGraph", {152, 46, 17, 23}, "0", tnr13);
    row("mskV2", "TEdit", "grbSetGraph", {152, 70, 17, 23}, "1", tnr13);
    row("btnDeleteSelected", "TBitBtn", "grbSetGraph", {64, 96, 153, 25}, "Удалить выделенное", tnr13);
    row("btnOK", "TBitBtn", "grbSetGraph", {128, 136, 97, 25}, "Готово", "Times New Roman 13 bold");
    row("grbMatrixOfV", "QGroupBox", win, {168, 336, 281, 265}, "Матрица смежности", tnr13);
    row("gridms", "TStringGrid", "grbMatrixOfV", {8, 16, 265, 241}, "", tnr13);
    row("grbListsSm", "QGroupBox", win, {520, 360, 257, 241}, "Списки смежности", tnr13);
    row("gridls", "TStringGrid", "grbListsSm", {8, 16, 241, 217}, "", tnr13);
}

// Looks the control up by object name anywhere below the form, then compares the properties that
// all kinds share, then the text by kind, and last the font.
void TestLayout::controlIsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, font);
    QFETCH(bool, enabled);

    FakeModalWorld fake;
    TfrmMain form(fake);
    auto *control = form.findChild<QWidget *>(name);
    QVERIFY2(control, "no control of that name");
    // className gives the exact class of the object, so a TBitBtn does not pass where the row says
    // TButton, nor a plain QLabel where it says TLabel.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), geometry.topLeft());
    // A row with zero width, such as lblArrow1 with {104, 120, 0, 0}, fixes only the position. The
    // label branch below then ties the size to the size hint instead.
    if (geometry.width() > 0)
        QCOMPARE(control->size(), geometry.size());
    QCOMPARE(control->isEnabled(), enabled);
    // The form is never shown in this test, so isVisible would be false for every control.
    // isHidden tells whether the control itself was hidden explicitly, which is what matters here.
    QVERIFY(!control->isHidden());

    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->size(), label->sizeHint()); // sized to its text
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
    } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
        QCOMPARE(box->title(), text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(edit->text(), text);
        // An edit field takes a single character, so a vertex number typed into the editing panel
        // is one digit at most.
        QCOMPARE(edit->maxLength(), 1);
    }
    // The size is the last word, or the one before it when the last is "bold", and what precedes
    // the size is the family. "MS Sans Serif 11 bold" splits into five words, so the size is word
    // 3 counted from 0 and the family is the first three words joined again.
    const QStringList f = font.split(QLatin1Char(' '));
    const bool bold = f.last() == QStringLiteral("bold");
    const int px = f.at(f.size() - (bold ? 2 : 1)).toInt();
    const QString family = f.mid(0, f.size() - (bold ? 2 : 1)).join(QLatin1Char(' '));
    // The row's family passes through layoutFamily before the comparison, so the control must
    // carry the family that function gives for the name, not necessarily the name itself.
    QCOMPARE(control->font().family(), layoutFamily(family));
    QCOMPARE(control->font().pixelSize(), px);
    QCOMPARE(control->font().bold(), bold);
    // Shapes and group boxes are exempt. Labels, lists, grids, edit fields and buttons must each
    // have a name for assistive tools, including btnHelp, which shows no text.
    if (!qobject_cast<TShape *>(control) && !qobject_cast<QGroupBox *>(control))
        QVERIFY2(!control->accessibleName().isEmpty(), "no accessible name");
}

// btnLoadFile and btnSaveFile have no rows because their class is TButton, and the test looks for
// a TBitBtn. Two buttons are default and two are cancel: in each pair one belongs to the editing
// panel, except that btnExit sits in the management box.
void TestLayout::buttonKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("isCancel");
    QTest::addColumn<int>("modalResult");
    QTest::newRow("btnAddE") << "btnAddE" << int(BitBtnKind::bkOK) << true << false << 1;
    QTest::newRow("btnOK") << "btnOK" << int(BitBtnKind::bkOK) << true << false << 1;
    QTest::newRow("btnExit") << "btnExit" << int(BitBtnKind::bkCancel) << false << true << 2;
    QTest::newRow("btnDeleteSelected") << "btnDeleteSelected" << int(BitBtnKind::bkCancel) << false << true << 2;
    QTest::newRow("btnHelp") << "btnHelp" << int(BitBtnKind::bkHelp) << false << false << 0;
    QTest::newRow("btnStep") << "btnStep" << int(BitBtnKind::bkIgnore) << false << false << 5;
    QTest::newRow("btnCreateGraph") << "btnCreateGraph" << int(BitBtnKind::bkAll) << false << false << 8;
}

// Checks that the kind set on a button brought along its default and cancel flags, its modal
// result and its picture, while the caption remained the window's own.
void TestLayout::buttonKinds()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(bool, isDefault);
    QFETCH(bool, isCancel);
    QFETCH(int, modalResult);
    FakeModalWorld fake;
    TfrmMain form(fake);
    auto *button = form.findChild<TBitBtn *>(name);
    QVERIFY(button);
    // The enum is compared as an int, the type of the data column, so that a mismatch prints both
    // numbers.
    QCOMPARE(int(button->kind()), kind);
    QCOMPARE(button->isDefault(), isDefault);
    QCOMPARE(button->isCancel(), isCancel);
    QCOMPARE(button->modalResult(), modalResult);
    QVERIFY(!button->icon().isNull());
    // The caption must differ from the one that belongs to the kind. This holds for btnHelp as
    // well, whose own text is empty: the kind's caption must not show through there.
    QVERIFY(button->text() != TBitBtn::kindText(button->kind()));
    // A disabled button shows the greyed picture.
    const QImage normal = button->icon().pixmap(button->iconSize(), QIcon::Normal).toImage();
    // Both pictures are taken at the button's icon size, so the images differ through their pixels
    // and not merely through their dimensions.
    const QImage greyed = button->icon().pixmap(button->iconSize(), QIcon::Disabled).toImage();
    QVERIFY(normal != greyed);
}

// Checks the properties of the window itself, then shows it, because the place on the screen is
// settled only once the window is exposed.
void TestLayout::window()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    QCOMPARE(form.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Вирлан"));
    // Size, minimum and maximum are equal, which makes the window fixed. The width leaves 8 pixels
    // to the right of the management box, whose edge is at 464 + 313 = 777, the same margin as
    // left of the edge list box.
    QCOMPARE(form.size(), QSize(785, 654));
    QCOMPARE(form.minimumSize(), QSize(785, 654));
    QCOMPARE(form.maximumSize(), QSize(785, 654));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
    // The filter is kept as description and pattern separated by a bar. qtNameFilter turns that
    // form into the one Qt's file dialogs take.
    QCOMPARE(form.opndlg.Filter, QStringLiteral("Текстовые файлы (*.txt)|*.txt"));
    QCOMPARE(form.svdlg.Filter, QStringLiteral("Текстовые файлы (*.txt)|*.txt"));
    // The dialogs show the description as it stands, its pattern not repeated.
    QCOMPARE(qtNameFilter(form.opndlg.Filter), QStringLiteral("Текстовые файлы (*.txt)"));
    // Descriptions and patterns alternate, so four parts make two filters, joined by ";;". Here
    // the descriptions lack their patterns, and each pattern is added in brackets.
    QCOMPARE(qtNameFilter(QStringLiteral("Texts|*.txt|All|*")), QStringLiteral("Texts (*.txt);;All (*)"));
    QCOMPARE(form.grbSetGraph->palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(form.state().lb.items(), GraphState::defaultEdges());

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The centre is measured on the whole screen, not on the area left free by panels, and for the
    // window with its frame. Two pixels are allowed for rounding when odd sizes are halved.
    const QRect screen = form.screen()->geometry();
    QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 2);
    QVERIFY(qAbs(form.frameGeometry().center().y() - screen.center().y()) <= 2);
}

// The index of a widget in its parent's child list gives its place in the stack, so comparing
// indexes checks the overlaps without painting. Creating the controls in another order in the form
// would change what covers what.
void TestLayout::creationOrderStacksBoxesAboveArrows()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    const QObjectList children = form.children();
    const auto at = [&](QWidget *w) { return children.indexOf(w); };
    // Later siblings lie above earlier ones.
    QVERIFY(at(form.shpArrow2) < at(form.grbSetGraph));
    QVERIFY(at(form.lblArrow2) < at(form.grbMatrixOfV));
    QVERIFY(at(form.lblArrow2) < at(form.shpArrow2)); // the shaft over its head
    QVERIFY(at(form.lblArrow1) < at(form.shpArrow1));
    QVERIFY(at(form.grbMatrixInced) < at(form.grbSetGraph));
    QVERIFY(at(form.grbSetGraph) < at(form.grbMatrixOfV));
    // The point lies on arrow 2, whose shaft covers columns 349 to 351 and rows 288 to 312. In the
    // panel it is at 150,132, between btnDeleteSelected, which ends at row 120, and btnOK, which
    // starts at row 136, so childAt finds the panel itself and none of its children.
    QCOMPARE(form.childAt(350, 300), form.grbSetGraph); // the panel covers arrow 2
    form.grbSetGraph->hide();
    // With the panel hidden something else must answer for the point. The next check confirms that
    // the arrow really lies there, so that the first hit proved an overlap and not just an empty
    // place.
    QVERIFY(form.childAt(350, 300) != form.grbSetGraph);
    QVERIFY(form.shpArrow2->geometry().contains(350, 300));
}

// A group box that did not fill its background would let the arrows under it show through. The
// flag is checked on each box, and the result is then checked on pixels at the one place where an
// arrow head reaches past the panel.
void TestLayout::groupBoxesHideWhatLiesUnderThem()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    for (QGroupBox *box : form.findChildren<QGroupBox *>())
        QVERIFY2(box->autoFillBackground(), qPrintable(box->objectName()));

    // The head of arrow 2 reaches below the editing panel into the adjacency
    // matrix box, which lies above it: in either mode nothing of it shows there.
    const auto darkPixelsBelowThePanel = [&] {
        // grab renders the form into an image even though it was never shown. The rows scanned
        // start at 337, the first below the editing panel (168 + 169), and the columns 340 to 361
        // enclose the left edge of lblArrow2 at 344.
        const QImage shot = form.grab().toImage();
        int dark = 0;
        for (int y = 337; y < 352; ++y)
            for (int x = 340; x < 362; ++x)
                dark += qGray(shot.pixel(x, y)) < 100;
        return dark;
    };
    QCOMPARE(darkPixelsBelowThePanel(), 0);
    // The click ends editing and takes the panel away, so the second count is made in the other
    // mode. The matrix box alone must now hide the head.
    form.btnOK->click();
    QCOMPARE(darkPixelsBelowThePanel(), 0);
}

// A height of 0 keeps the laid-out size. The other heights are tried on one box only: 94 and 141
// are two and three times 47, and the values next to 47 and 94 catch a frame that goes wrong just
// before or just after a band ends.
void TestLayout::groupBoxFramesAreFusions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("height"); // 0: as laid out
    for (const char *box : {"grbManagement", "grbListOfE", "grbMatrixInced", "grbSetGraph", "grbMatrixOfV", "grbListsSm"})
        QTest::newRow(box) << QString::fromLatin1(box) << 0;
    // Around the frame's bands of 47 rows, and taller than any screen.
    for (int height : {46, 47, 48, 94, 95, 96, 141, 1100})
        QTest::addRow("grbMatrixInced %d high", height) << QStringLiteral("grbMatrixInced") << height;
}

// Renders the box with its own style first, then puts a plain Fusion style on the same box and
// renders again. The two pairs of pictures must be identical to the pixel.
void TestLayout::groupBoxFramesAreFusions()
{
    QFETCH(QString, box);
    QFETCH(int, height);
    FakeModalWorld fake;
    TfrmMain form(fake);
    auto *group = form.findChild<QGroupBox *>(box);
    QVERIFY(group);
    // A box that has no style of its own returns the application's style. In that case there is no
    // special frame to compare, and the test skips.
    if (group->style() == QApplication::style())
        QSKIP("the application's style is not Fusion: the boxes keep it");
    if (height > 0)
        group->resize(group->width(), height);
    // Painted whole, and through a region with its children cut out, as the
    // window paints it when they paint themselves.
    QRegion cut(group->rect());
    // Only direct children are cut out, since deeper ones are clipped to their parents and lie
    // inside the regions already removed.
    for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        cut -= child->geometry();
    // DrawWindowBackground without DrawChildren leaves the box's own painting alone in the
    // picture. The white fill gives both renderings the same start wherever the region leaves
    // pixels untouched.
    const auto shot = [&](const QRegion &region) {
        QImage image(group->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        group->render(&image, QPoint(), region, QWidget::DrawWindowBackground);
        return image;
    };
    // Both pictures must be taken before setStyle below, as the box loses its own style there.
    const QImage whole = shot(group->rect());
    const QImage throughCut = shot(cut);
    // setStyle does not take ownership, so the pointer here keeps the style alive while the box
    // uses it.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    group->setStyle(fusion.get());
    QCOMPARE(shot(group->rect()), whole);
    QCOMPARE(shot(cut), throughCut);
    // The style object is declared after the form and so is destroyed before it. Taking it off the
    // box here keeps the box from holding a style that no longer exists when the form is torn
    // down.
    group->setStyle(nullptr);
}

// The boxes show their frames from kept pictures: on the window's own image,
// where each box stands and in each layout, they must give the pixels that
// Fusion's frame drawn there gives, also after the edge list scrolled under
// the face it shows through.
void TestLayout::windowShowsBoxesAsFusionDrawsThem_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("scrolled"); // lines the edge list scrolls, one by one
    QTest::newRow("100 %") << 100 << false << 0;
    QTest::newRow("100 %, the edge list scrolled") << 100 << false << 30;
    QTest::newRow("150 %") << 150 << false << 3;
    QTest::newRow("the filled screen") << 100 << true << 3;
}

// Takes the window's image as it stands, then the same image with plain Fusion on the boxes, and
// compares them pixel by pixel. Everything else must stay the same between the two, so scale,
// layout and scroll position are settled before the first picture.
void TestLayout::windowShowsBoxesAsFusionDrawsThem()
{
    QFETCH(int, scale);
    QFETCH(bool, filled);
    QFETCH(int, scrolled);
    FakeModalWorld fake;
    TfrmMain form(fake);
    // The two digits of a line come from its index: 23 gives 3 and (2 + 1 + 3) % 10 = 6, so "3;6".
    // The pattern repeats after 100 lines, and 200 lines give the list enough to scroll.
    QStringList items;
    for (int i = 0; i < 200; ++i)
        items << QStringLiteral("%1;%2").arg(i % 10).arg((i / 10 + 1 + i % 10) % 10);
    form.state().replaceEdges(items);
    form.btnOK->click();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Scale and filled layout are applied to a window already on screen, so the pictures kept for
    // the boxes have to follow a change and not only a first layout.
    if (scale != 100)
        form.presentation().setScalePercent(scale);
    if (filled)
        form.screenModes().setFillScreen(true);
    // One round of events can queue more, such as a layout that then asks for a repaint. Several
    // rounds let such chains run out before the image is read.
    const auto settled = [] {
        for (int pass = 0; pass < 5; ++pass)
            QApplication::processEvents();
    };
    // Reads the image that the window paints into, so it holds what partial repaints left there,
    // unlike grab, which would draw anew. A null image says that there is no backing store yet or
    // that it does not paint into a QImage; the type check is what makes the cast valid.
    const auto onScreen = [&form]() -> QImage {
        QPaintDevice *device = form.backingStore() ? form.backingStore()->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            return {};
        return static_cast<QImage *>(device)->convertToFormat(QImage::Format_RGB32);
    };
    settled();
    if (onScreen().isNull())
        QSKIP("The platform's window image cannot be read");
    auto *list = form.findChild<QAbstractScrollArea *>(QStringLiteral("lbE"));
    QVERIFY(list);
    // Each step is painted before the next. A single jump to the end would replace the content at
    // once and would not show errors that build up over repeated small scrolls.
    for (int line = 0; line < scrolled; ++line) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 1);
        settled();
    }
    const QImage shown = onScreen();

    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    const QList<QGroupBox *> boxes = form.findChildren<QGroupBox *>();
    // Boxes that follow the application's style are left alone; they are drawn by it in both
    // pictures.
    for (QGroupBox *box : boxes)
        if (box->style() != QApplication::style())
            box->setStyle(fusion.get());
    // repaint draws the form at once, and the settling afterwards gives the child widgets their
    // turn before the reference is read.
    form.repaint();
    settled();
    const QImage expected = onScreen();
    // The boxes give the Fusion object back before the comparisons, since a failing check returns
    // from the function and the style object dies with it.
    for (QGroupBox *box : boxes)
        if (box->style() == fusion.get())
            box->setStyle(nullptr);
    // The loops below use the size of one image to index both, so the sizes must agree first.
    QCOMPARE(shown.size(), expected.size());
    // Comparing pixel by pixel instead of image by image lets a failure name the first differing
    // place and both colours in hexadecimal.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QVERIFY2(shown.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                    .arg(x).arg(y).arg(shown.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16)));
}

// Arrow 4 consists of three shapes, and only shpArrow4_1, the upright under the "^", touches the
// head. The widths are text advances, which include the space beside the ink.
void TestLayout::arrowHeadsMeetTheirShafts_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("shaft");
    QTest::addColumn<int>("width"); // of the head's text, as laid out
    QTest::newRow("arrow 1") << "lblArrow1" << "shpArrow1" << 59;
    QTest::newRow("arrow 2") << "lblArrow2" << "shpArrow2" << 12;
    QTest::newRow("arrow 3") << "lblArrow3" << "shpArrow3" << 59;
    QTest::newRow("arrow 4") << "lblArrow4" << "shpArrow4_1" << 12;
}

// Heads are text and shafts are shapes, so a change of font can pull them apart. The test computes
// where the ink of the head falls in the window and compares it with the rectangle of the shaft.
void TestLayout::arrowHeadsMeetTheirShafts()
{
    QFETCH(QString, head);
    QFETCH(QString, shaft);
    QFETCH(int, width);

    FakeModalWorld fake;
    TfrmMain form(fake);
    const auto *label = form.findChild<TLabel *>(head);
    const auto *bar = form.findChild<TShape *>(shaft);
    QVERIFY(label && bar);
    const QFontMetrics metrics(label->font());
    // The width must match exactly, not roughly: it is what the font's stretch was fitted to, and
    // the shaft's place relies on it.
    QCOMPARE(metrics.horizontalAdvance(label->text()), width);
    // The ink of the head's text in window coordinates.
    QRect ink = metrics.tightBoundingRect(label->text());
    // tightBoundingRect measures from the start of the baseline, with negative values above it.
    // Adding the ascent moves the origin from the baseline to the top of the label, and adding the
    // label's position moves it into the window.
    ink.translate(label->pos() + QPoint(0, metrics.ascent()));
    const QRect s = bar->geometry();

    if (label->text() == QLatin1String("-->")) {
        // The shaft runs over the dashes from the head's left edge, and the
        // point stands out beyond its end.
        QCOMPARE(s.left(), label->x());
        // The shaft must lie within the height of the ink, so that it covers the dashes instead of
        // running above or below them.
        QVERIFY(ink.top() <= s.top() && s.bottom() <= ink.bottom());
        // For arrow 1 the shaft ends at column 104 + 41 - 1 = 144, so the ink must reach column
        // 154 or beyond. That leaves at least 10 pixels for the point.
        QVERIFY2(ink.right() >= s.right() + 10, qPrintable(QStringLiteral("%1 %2").arg(ink.right()).arg(s.right())));
    } else {
        // A vertical shaft stands over the middle of its "V" or "^".
        QVERIFY2(qAbs(ink.center().x() - s.center().x()) <= 1,
                 qPrintable(QStringLiteral("ink centre %1, shaft centre %2").arg(ink.center().x()).arg(s.center().x())));
        // The shaft of arrow 2 ends at row 288 + 25 - 1 = 312, the row where its label starts, so
        // the ink of the "V" must begin at row 313 or lower.
        if (label->text() == QLatin1String("V")) // the shaft ends above the "V"
            QVERIFY(s.bottom() < ink.top());
        else // the upright reaches into the lower half of the "^"
            QVERIFY(s.top() >= ink.center().y() && s.top() <= ink.bottom());
    }
}

// The larger sizes are the laid-out 32 pixels times the scale: 80 at 250 % and 48 at 150 %. The
// texts range from one character to a long title, since the step between two stretches grows with
// the length and size of the text.
void TestLayout::fittedFontTakesTheClosestStretch_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::newRow("arrow head, window") << layoutFont(QStringLiteral("Roman"), 32, true) << "-->";
    QTest::newRow("arrow head, 250 %") << layoutFont(QStringLiteral("Roman"), 80, true) << "-->";
    QTest::newRow("point down") << layoutFont(QStringLiteral("Terminal"), 32) << "V";
    QTest::newRow("point up, 150 %") << layoutFont(QStringLiteral("Terminal"), 48) << "^";
    QTest::newRow("small words") << layoutFont(QStringLiteral("MS Sans Serif"), 11) << "Шаг 12 из 35";
    // A stretch's step here is some pixels: most widths lie between two.
    QTest::newRow("large words") << layoutFont(QStringLiteral("Times New Roman"), 40, true) << "Матрица инцидентности";
}

// Recomputes by trial what fittedFont should choose and compares only the stretch. The text's
// width at stretch 100 is the centre of the range tried.
void TestLayout::fittedFontTakesTheClosestStretch()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    // The font is taken by value, so setting a stretch here leaves the font of the row as it was.
    const auto advance = [&text](QFont f, int stretch) {
        f.setStretch(stretch);
        return QFontMetrics(f).horizontalAdvance(text);
    };
    const int natural = advance(font, 100);
    // The search divides by this width, so a text without any advance has to fail here first.
    QVERIFY(natural > 0);
    // Every width from half the text's own to half again as much: the fit
    // gives the stretch that trying each one around the proportional one
    // would, the narrowest of the closest, and the font's own where none
    // comes closer.
    for (int width = natural / 2; width <= natural * 3 / 2; ++width) {
        int expected = 100;
        int expectedMiss = std::abs(natural - width);
        // The advance grows roughly in proportion to the stretch, so the best value lies near this
        // one. With a natural width of 60 and a wanted width of 45 it is 75, and 71 to 79 are
        // tried. When the wanted width is the natural one the loop does not run and 100 stays.
        const int guess = qRound(100.0 * width / natural);
        for (int stretch = std::max(1, guess - 4); stretch <= guess + 4 && width != natural; ++stretch) {
            const int miss = std::abs(advance(font, stretch) - width);
            // The strict comparison settles ties: a stretch that merely equals the miss of stretch
            // 100 does not replace it, and as the loop climbs, the first and so narrowest of equal
            // candidates is kept.
            if (miss < expectedMiss) {
                expected = stretch;
                expectedMiss = miss;
            }
        }
        QCOMPARE(fittedFont(font, text, width).stretch(), expected);
        QCOMPARE(fittedFont(font, text, width).stretch(), expected); // a second fit, as kept
    }
}

// The numbers go far beyond the edges the test creates. The header text is built from the number
// alone, so no matrix of a million columns is needed.
void TestLayout::edgeHeadersShowTheirWholeNumber_data()
{
    QTest::addColumn<int>("edge");
    QTest::newRow("E1") << 1;
    QTest::newRow("E99") << 99;
    QTest::newRow("E100") << 100;
    QTest::newRow("E1000") << 1000;
    QTest::newRow("E99999") << 99999;
    QTest::newRow("E1000000") << 1000000;
}

// Takes the real width of a column from the window and asks headerFont for a font that lets the
// text fit in it. Reading sectionSize from the form keeps the test valid for the width the grid
// really has.
void TestLayout::edgeHeadersShowTheirWholeNumber()
{
    QFETCH(int, edge);

    FakeModalWorld fake;
    TfrmMain form(fake);
    QStringList edges;
    for (int i = 0; i < 120; ++i)
        edges << QStringLiteral("0;1");
    form.state().replaceEdges(edges);
    // The click commits the edges, after which the matrix has a column for each of the 120. The
    // last check of the test reads the header of the last one, index 119.
    form.btnOK->click();

    QHeaderView *header = form.gridmi->horizontalHeader();
    const QString text = QStringLiteral("E%1").arg(edge);
    const int room = header->sectionSize(0) - 3; // the text starts 2 pixels in, the grid line takes 1
    const QFont font = headerFont(header->font(), text, room);
    QVERIFY2(QFontMetrics(font).horizontalAdvance(text) <= room, qPrintable(font.toString()));
    // Together with the check above this closes both ways out: the text may not be cut off, and it
    // may not be made to fit by shrinking it below 7 pixels.
    QVERIFY(font.pixelSize() >= 7);
    // Checked only for one-digit numbers, which must come back with the header's font unchanged in
    // every property, not just in size.
    if (edge < 10) // short headers keep the header's own font
        QCOMPARE(font, header->font());

    // Each header cell repeats its whole text in a tooltip.
    QCOMPARE(form.state().gridmi.headerData(119, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("E120"));
}

void TestLayout::headerFitsWholeAsHeaderFontDraws_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    // The window's header at 100 %, the large type of the filled screen,
    // and the least size a header is ever drawn at.
    QTest::newRow("11 px, E1") << 11 << false << QStringLiteral("E1");
    QTest::newRow("11 px, E1000000") << 11 << false << QStringLiteral("E1000000");
    QTest::newRow("24 px bold, E100") << 24 << true << QStringLiteral("E100");
    QTest::newRow("24 px bold, E3355443") << 24 << true << QStringLiteral("E3355443");
    QTest::newRow("7 px, E1000000") << 7 << false << QStringLiteral("E1000000");
}

// The filled screen widens the incidence matrix's columns until its headers
// keep their size: the quick test must say what headerFont would do at
// every width.
void TestLayout::headerFitsWholeAsHeaderFontDraws()
{
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    const QFont base = layoutFont(QStringLiteral("MS Sans Serif"), pixels, bold);
    // The sweep starts at 1, where the text cannot fit, and its end grows with size and length: 4
    // * 11 * 2 = 88 pixels for "E1" at 11 pixels. Both answers of the quick test are compared, so
    // it may err neither way. What counts is whether headerFont keeps the pixel size.
    for (int width = 1; width <= 4 * pixels * int(text.size()); ++width)
        QCOMPARE(headerFitsWhole(base, text, width), headerFont(base, text, width).pixelSize() == base.pixelSize());
}

// At 100 % a column is 23 wide and a row 21 high; 150 % makes 34.5 and 31.5, expected as 34 and
// 31. The column own is 0 when no own width is in force.
void TestLayout::gridSectionsFollowScaleAndOwnWidth_data()
{
    QTest::addColumn<QString>("steps"); // s<per cent>, o<pixels>, f (frame room), c<columns>
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("own");
    QTest::newRow("scaled") << "s150" << 34 << 31 << 0;
    QTest::newRow("scaled back") << "s150 s100" << 23 << 21 << 0;
    // An own width replaces the scaled column width but leaves the rows to the scale. The next row
    // shows the reverse order: a scale set later drops the own width, so 59 gives way to 34 and
    // own returns to 0.
    QTest::newRow("own width") << "s150 o59" << 59 << 31 << 59;
    QTest::newRow("own width, then scaled") << "o59 s150" << 34 << 31 << 0;
    // The scale gives the columns the width they already have.
    QTest::newRow("own width the scale's") << "o34 s150" << 34 << 31 << 0;
    // An own width equal to the scaled one still counts as set, so own is 34 here and not 0. The
    // sizes alone could not show the difference.
    QTest::newRow("own width with the scale") << "s150 o34" << 34 << 31 << 34;
    // Frame room widens columns only: 23 * 2 = 46 becomes 54, while the rows stay at 21 * 2 = 42.
    QTest::newRow("frame room") << "s200 f" << 54 << 42 << 0;
    // The columns added by c80 come after the own width was set and must take 59 like the earlier
    // ones. The test sees them because it measures the last column.
    QTest::newRow("columns added") << "s150 c40 o59 c80" << 59 << 31 << 59;
    QTest::newRow("same scale again") << "s150 s150 c40" << 34 << 31 << 0;
    // The column count includes the fixed heading column, so 2 leaves a single column of cells.
    QTest::newRow("one column") << "c2 s150" << 34 << 31 << 0;
    QTest::newRow("many columns") << "c5000 s150 o59 s125 s100" << 23 << 21 << 0;
}

// Every section of a grid, those added later too, has the size its scale
// or its own width gives, however they were set one after another; the
// sections stand end to end, and the current and selected cells stay.
void TestLayout::gridSectionsFollowScaleAndOwnWidth()
{
    QFETCH(QString, steps);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, own);
    // The model is declared before the grid that points to it, so it is destroyed after the grid.
    StringGrid cells(20, 11, 1, 1);
    TStringGrid grid(&cells, nullptr);
    const QModelIndex current = cells.index(3, 0);
    grid.setCurrentIndex(current);
    // Three cells in column 0 are selected, rows 2 to 4, with the current cell among them. Column
    // 0 survives even the step that cuts the grid down to one column, so the selection can be
    // checked in every row of the table.
    grid.selectionModel()->select(QItemSelection(cells.index(2, 0), cells.index(4, 0)),
                                  QItemSelectionModel::ClearAndSelect);
    // The first character picks the call and the rest is its number: s150 sets scale 1.5. For f
    // the rest is empty, which converts to 0 and is not used.
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        const int value = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 's': grid.setScale(value / 100.0); break;
        case 'o': grid.setOwnColumnWidth(value); break;
        case 'f': grid.setFrameRoom(true); break;
        case 'c': cells.setColCount(value); break;
        }
    }
    QHeaderView *top = grid.horizontalHeader();
    QHeaderView *left = grid.verticalHeader();
    // First, middle and last column are measured one by one. With a single column the three
    // indexes are all 0.
    for (int col : {0, top->count() / 2, top->count() - 1})
        QCOMPARE(top->sectionSize(col), column);
    for (int r : {0, left->count() - 1})
        QCOMPARE(left->sectionSize(r), row);
    QCOMPARE(top->count(), cells.columnCount());
    // The total length covers the columns not measured above: one section of a wrong width would
    // change the sum. The position of the last section and the hit on the last pixel confirm that
    // the header's lookups agree with that sum.
    QCOMPARE(top->length(), top->count() * column);
    QCOMPARE(top->sectionPosition(top->count() - 1), (top->count() - 1) * column);
    QCOMPARE(top->logicalIndexAt(top->count() * column - 1), top->count() - 1);
    QCOMPARE(top->height(), row);
    QCOMPARE(grid.ownColumnWidth(), own);
    QCOMPARE(grid.currentIndex(), current);
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 3);
}

// Ten edges are the most the incidence matrix shows without a scroll bar at this size; the
// eleventh brings it. The other two tables must never need one here.
void TestLayout::onlyTheIncidenceMatrixScrolls()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList edges;
    // Nine edges from vertex 0 and one more between 1 and 2 give ten edges over all ten one-digit
    // vertices. The adjacency tables are thus tried at full vertex count, with vertex 0 having
    // nine neighbours.
    for (int b = 1; b <= 9; ++b)
        edges << QStringLiteral("0;%1").arg(b);
    edges << QStringLiteral("1;2");
    form.state().replaceEdges(edges);
    form.btnOK->click();
    QApplication::processEvents();
    QVERIFY(!form.gridmi->horizontalScrollBar()->isVisible());
    QVERIFY(!form.gridms->horizontalScrollBar()->isVisible());
    QVERIFY(!form.gridms->verticalScrollBar()->isVisible());
    QVERIFY(!form.gridls->horizontalScrollBar()->isVisible());
    QVERIFY(!form.gridls->verticalScrollBar()->isVisible());

    form.btnCreateGraph->click();
    // The eleventh edge goes in the way a user enters it: open the editor, type both vertices,
    // add, then commit. Only the commit takes the new edge to the matrix.
    form.mskV1->setText(QStringLiteral("1"));
    form.mskV2->setText(QStringLiteral("3"));
    form.btnAddE->click();
    form.btnOK->click();
    QApplication::processEvents();
    // Eleven edges and the fixed heading column make 12.
    QCOMPARE(form.state().gridmi.ColCount(), 12);
    QVERIFY(form.gridmi->horizontalScrollBar()->isVisible());
    QVERIFY(!form.gridmi->verticalScrollBar()->isVisible());
}

// 9 lines in the edit list and 28 in the edge list lie on either side of the point where a scroll
// bar appears. The empty list and the single line cover the cases where an index such as count - 1
// is -1 or 0.
void TestLayout::listBoxPlacesLinesAsTheListViewDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::newRow("edit list, empty") << QStringLiteral("lb") << 0;
    QTest::newRow("edit list, all lines fit") << QStringLiteral("lb") << 5;
    QTest::newRow("edit list, one line more than fits") << QStringLiteral("lb") << 9;
    QTest::newRow("edit list, many lines") << QStringLiteral("lb") << 500;
    QTest::newRow("edge-list view, one line") << QStringLiteral("lbE") << 1;
    QTest::newRow("edge-list view, lines that fit to the last") << QStringLiteral("lbE") << 28;
    QTest::newRow("edge-list view, many lines") << QStringLiteral("lbE") << 1000;
}

// The list box places its lines by their row alone; a list view of the same
// items, delegate and size, which lays every item out, is what it must match:
// the scroll bar, each line's place, what a point hits, where scrolling to a
// line leaves the list, and the pixels.
void TestLayout::listBoxPlacesLinesAsTheListViewDoes()
{
    QFETCH(QString, name);
    QFETCH(int, count);

    FakeModalWorld fake;
    TfrmMain form(fake);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1;%2").arg(i % 10).arg((i / 10) % 10);
    // The name picks both the model here and the view below, so the two must stay paired.
    ListBox &list = name == QLatin1String("lb") ? form.state().lb : form.state().lbE;
    list.setItems(items);
    auto *box = form.findChild<QListView *>(name);
    QVERIFY(box);
    list.setMark(std::min(1, count - 1), MarkKind::Read);
    list.setNextRead(count - 1);

    // Shares the model, the selection and the delegate with the box, so a difference can only come
    // from placing and painting the lines. As a local declared after the form it is destroyed
    // first and takes itself out of its parent.
    QListView plain(box->parentWidget());
    plain.setModel(&list);
    // Must follow setModel, which gives the view a new selection model of its own.
    plain.setSelectionModel(list.selectionModel());
    plain.setSelectionMode(QAbstractItemView::SingleSelection);
    plain.setUniformItemSizes(true);
    plain.setItemDelegate(box->itemDelegate());
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setFont(box->font());
    plain.setFrameStyle(box->frameStyle());
    plain.setAutoFillBackground(box->autoFillBackground());
    plain.viewport()->setAutoFillBackground(box->viewport()->autoFillBackground());
    plain.setGeometry(box->geometry());
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    plain.show();
    // The delayed layouts, then the scroll bars they show (queued).
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();

    // Compares the two views in their present state; the argument names that state in the messages
    // of the hit and picture checks.
    const auto sameAsPlain = [&](const QByteArray &when) {
        QCOMPARE(box->verticalScrollBar()->isVisible(), plain.verticalScrollBar()->isVisible());
        QCOMPARE(box->verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
        if (count > 0) // an emptied list keeps its page, a new one has Qt's own
            QCOMPARE(box->verticalScrollBar()->pageStep(), plain.verticalScrollBar()->pageStep());
        QCOMPARE(box->verticalScrollBar()->value(), plain.verticalScrollBar()->value());
        const int top = box->verticalScrollBar()->value();
        // Takes lines at the start, in view, far below the top line and at the end, so places
        // outside the viewport are compared too. Indexes beyond a short list are left out.
        for (int row : {0, top, top + 1, top + 5, top + 40, count - 1}) {
            if (row >= 0 && row < count)
                QCOMPARE(box->visualRect(list.index(row)), plain.visualRect(list.index(row)));
        }
        const QRect area = box->viewport()->rect();
        // The points start one pixel above the viewport, and x = -1 lies left of it, so misses
        // must agree as well as hits. Steps of 4 pixels are meant to land several times in each
        // line.
        for (int y = area.top() - 1; y <= area.bottom() + 1; y += 4) {
            for (int x : {-1, 0, area.width() / 2, area.width() - 1})
                QVERIFY2(box->indexAt(QPoint(x, y)) == plain.indexAt(QPoint(x, y)), when.constData());
        }
        QVERIFY2(box->viewport()->grab().toImage() == plain.viewport()->grab().toImage(), when.constData());
    };
    sameAsPlain("shown");
    list.setItemIndex(count / 2);
    const QList<QAbstractItemView::ScrollHint> hints = {QAbstractItemView::EnsureVisible,
                                                        QAbstractItemView::PositionAtTop,
                                                        QAbstractItemView::PositionAtBottom,
                                                        QAbstractItemView::PositionAtCenter};
    // The order jumps from the end to the start and back to the middle, so the first hint tried
    // often has a long way to scroll. EnsureVisible depends on where the list stood before, so
    // both views go through the same moves in step.
    for (int row : {count - 1, 0, 3, count / 2, count - 2}) {
        if (row < 0 || row >= count)
            continue;
        for (QAbstractItemView::ScrollHint hint : hints) {
            box->scrollTo(list.index(row), hint);
            plain.scrollTo(list.index(row), hint);
            sameAsPlain("scrolled to " + QByteArray::number(row) + " by hint " + QByteArray::number(int(hint)));
        }
    }
}

// A scroll bar repaints only when its value moves the thumb on screen: on the
// window's own picture, after each move, it must look as drawn afresh.
void TestLayout::scrollBarsShowWhereTheyStand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("values"); // where the bar goes, one after another

    // Neighbours such as 5000 and 5001 hardly move the thumb in a range of 100,000, while 99990 to
    // 2 moves it nearly the whole way. Both cases must leave the right picture. The value -1 is
    // replaced by the bar's maximum in the test.
    const QList<int> moves {1, 2, 3, 40, 41, 5000, 5001, 99990, 2, 0, -1};
    QTest::newRow("edge list, 100,000 lines") << QStringLiteral("lbE") << 100000 << moves;
    // The values may exceed the short range of this bar; setValue limits them to the maximum.
    QTest::newRow("edge list, 30 lines") << QStringLiteral("lbE") << 30 << QList<int> {1, 2, 5, 0, -1};
    QTest::newRow("incidence matrix, 100,000 columns") << QStringLiteral("gridmi") << 100000 << moves;
}

void TestLayout::scrollBarsShowWhereTheyStand()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QList<int>, values);

    FakeModalWorld fake;
    TfrmMain form(fake);
    QStringList items;
    // The lines follow the index: 47 gives 7 and (4 + 1 + 7) % 10 = 2, so "7;2".
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1;%2").arg(i % 10).arg((i / 10 + 1 + i % 10) % 10);
    // Committed, so that the editing panel lies over no view.
    form.state().replaceEdges(items);
    form.btnOK->click();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *view = form.findChild<QAbstractScrollArea *>(name);
    QVERIFY(view);
    // The matrix has a column per edge and grows sideways, while the list has a line per edge and
    // grows downwards.
    QScrollBar *bar = name == QLatin1String("gridmi") ? view->horizontalScrollBar() : view->verticalScrollBar();

    const auto settled = [] {
        for (int pass = 0; pass < 5; ++pass)
            QApplication::processEvents();
    };
    // The bar as the window's picture holds it, against the bar drawn anew.
    const auto onScreen = [&form, bar]() -> QImage {
        QPaintDevice *device = form.backingStore() ? form.backingStore()->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            return {};
        // The bar's place is in logical pixels and the image in device pixels. At a ratio of 2 a
        // bar at 100,50 is found at 200,100 with twice its size.
        const qreal ratio = form.devicePixelRatioF();
        const QRect at(bar->mapTo(&form, QPoint()) * ratio, bar->size() * ratio);
        return static_cast<QImage *>(device)->copy(at).convertToFormat(QImage::Format_RGB32);
    };
    // grab paints the bar from its present state into a new picture, independent of what the
    // window last painted, and so serves as the reference.
    const auto drawn = [bar] { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    settled();
    // A hidden bar would still give a rectangle in the window, and the comparison would read
    // whatever is painted there.
    QVERIFY(bar->isVisible());
    if (onScreen().isNull())
        QSKIP("The platform's window image cannot be read");
    // The two pictures must agree before any move; otherwise a later difference could not be put
    // down to a missed repaint.
    QCOMPARE(onScreen(), drawn());

    for (int value : values) {
        // The message reads value and maximum back from the bar, so it shows where the bar really
        // went, even where the value was limited.
        bar->setValue(value < 0 ? bar->maximum() : value);
        settled();
        QVERIFY2(onScreen() == drawn(), qPrintable(QStringLiteral("at %1 of %2").arg(bar->value()).arg(bar->maximum())));
    }
}

void TestLayout::textsFitTheirControls()
{
    FakeModalWorld fake;
    TfrmMain form(fake);
    // Every Russian text renders in a font that has Cyrillic, and fits its button.
    for (QPushButton *button : form.findChildren<QPushButton *>()) {
        if (button->text().isEmpty())
            continue;
        const QFontMetrics metrics(button->font());
        // A button with a picture needs the picture's width and a gap of 4 pixels beside the text.
        // Buttons without text, such as btnHelp, were passed over above.
        const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        QVERIFY2(metrics.horizontalAdvance(button->text()) + picture < button->width(),
                 qPrintable(button->objectName()));
        // One letter is probed to tell whether the font has Cyrillic. The labels below are probed
        // with "ё", which lies outside the main run of the Russian alphabet in Unicode and occurs
        // in several of them.
        QVERIFY2(metrics.inFontUcs4(QChar(u'Ж').unicode()), qPrintable(button->objectName()));
    }
    // The arrow heads are let off: "-->" begins with a dash, and "V" and "^" are single
    // characters, so their fonts need no Cyrillic.
    for (QLabel *label : form.findChildren<QLabel *>())
        QVERIFY2(QFontMetrics(label->font()).inFontUcs4(QChar(u'ё').unicode()) || label->text().startsWith('-')
                     || label->text().size() == 1,
                 qPrintable(label->objectName()));
}

// A full stop is added after a letter or digit, Cyrillic included, and not after punctuation that
// already closes the text. An empty message has no last character to look at and stays empty.
void TestLayout::errorReportEndsWithAFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("after a letter") << "File not found" << "File not found.";
    QTest::newRow("after a digit") << "I/O error 32" << "I/O error 32.";
    QTest::newRow("not after a quote mark") << "Value 'x'" << "Value 'x'";
    QTest::newRow("not after a closing bracket") << "List index out of bounds (8)" << "List index out of bounds (8)";
    QTest::newRow("not after an exclamation mark") << "Ошибка!" << "Ошибка!";
    QTest::newRow("not after a full stop") << "Done." << "Done.";
    QTest::newRow("after a Cyrillic letter") << "Ошибка" << "Ошибка.";
    QTest::newRow("empty message") << "" << "";
}

// errorReportText is called on the class, so this test needs neither a form nor the fake world.
void TestLayout::errorReportEndsWithAFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(TfrmMain::errorReportText(message), shown);
}

// Builds the QApplication that the widgets need and runs the slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
