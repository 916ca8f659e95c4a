// The main window's layout: every control with its place, size, text and
// settings, created in the order that decides stacking and key handling.
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_frame_style.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"

#include <QProxyStyle>

namespace {

// The slider's style: a left click on the groove jumps to the point clicked.
class AbsoluteSliderStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override
    {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

const QColor clRed(255, 0, 0);
const QColor clBlack(0, 0, 0);
const QColor clSilver(192, 192, 192);

} // namespace

template <typename T>
T *TfrmMain::place(T *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    m_layout.place(control, QRect(left, top, width, height));
    return control;
}

TLabel *TfrmMain::label(QWidget *parent, const char *name, const QString &text, int left, int top, const QFont &font)
{
    auto *l = new TLabel(QString(), parent);
    l->setObjectName(QString::fromLatin1(name));
    m_layout.setFont(l, font);
    m_layout.place(l, QRect(left, top, 0, 0));
    l->setCaption(text);
    l->setAccessibleName(text);
    return l;
}

TShape *TfrmMain::shape(QWidget *parent, const char *name, int left, int top, int width, int height,
                        const QColor &color)
{
    auto *s = place(new TShape(parent), name, left, top, width, height);
    s->setPenColor(color);
    s->setBrushColor(color);
    return s;
}

QGroupBox *TfrmMain::groupBox(QWidget *parent, const char *name, const QString &caption, int left, int top,
                              int width, int height)
{
    auto *box = place(new QGroupBox(caption, parent), name, left, top, width, height);
    box->setAccessibleName(caption);
    if (QStyle *frames = boxFrameStyle())
        box->setStyle(frames);
    // Opaque like the window's face, so a box hides what lies under it.
    box->setAutoFillBackground(true);
    return box;
}

template <typename Button>
Button *TfrmMain::button(Button *b, const char *name, int left, int top, int width, int height)
{
    place(b, name, left, top, width, height);
    b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

void TfrmMain::createControls()
{
    const QFont windowFont = layoutFont(QStringLiteral("Times New Roman"), 13);
    const QFont smallFont = layoutFont(QStringLiteral("Times New Roman"), 12);
    const QFont viewNameFont = layoutFont(QStringLiteral("MS Sans Serif"), 11, true);
    const QFont arrowFont = layoutFont(QStringLiteral("Roman"), 32, true);
    const QFont pointFont = layoutFont(QStringLiteral("Terminal"), 32);
    m_layout.setFont(this, windowFont);

    // The arrow heads are as wide as the layout drew them ("-->" 59 pixels,
    // "V" and "^" 12), so the shafts meet them where it placed them.
    // The fitted font comes before the caption: the label is sized once, in it.
    const auto head = [this](const char *name, const QString &text, int left, int top, const QFont &font, int width) {
        auto *l = new TLabel(QString(), this);
        l->setObjectName(QString::fromLatin1(name));
        m_layout.setFittedFont(l, font, text, width);
        m_layout.place(l, QRect(left, top, 0, 0));
        l->setCaption(text);
        l->setAccessibleName(text);
        return l;
    };

    // Labels and shapes on the window come first, so every group box lies above them.
    lblArrow1 = head("lblArrow1", QStringLiteral("-->"), 104, 120, arrowFont, 59);
    lblArrow1->setFontColor(clRed);
    lblArrow2 = head("lblArrow2", QStringLiteral("V"), 344, 312, pointFont, 12);
    shpArrow2 = shape(this, "shpArrow2", 349, 288, 3, 25, clBlack);
    shpArrow1 = shape(this, "shpArrow1", 104, 138, 41, 3, clRed);
    lblArrow3 = head("lblArrow3", QStringLiteral("-->"), 456, 456, arrowFont, 59);
    lblArrow3->setFontColor(clBlack);
    shpArrow3 = shape(this, "shpArrow3", 456, 474, 41, 3, clBlack);
    lblArrow4 = head("lblArrow4", QStringLiteral("^"), 40, 608, pointFont, 12);
    shpArrow4_1 = shape(this, "shpArrow4_1", 45, 624, 3, 19, clBlack);
    shpArrow4_3 = shape(this, "shpArrow4_3", 749, 605, 3, 39, clBlack);
    shpArrow4_2 = shape(this, "shpArrow4_2", 45, 642, 707, 3, clBlack);

    grbManagement = groupBox(this, "grbManagement", QStringLiteral("Панель управления"), 464, 8, 313, 241);
    lblNoteOfView = label(grbManagement, "lblNoteOfView", QStringLiteral("Следующее представление:"), 8, 88, smallFont);
    lblCurViewNote = label(grbManagement, "lblCurViewNote", QStringLiteral("Текущее представление:"), 8, 66, smallFont);
    lblCurView = label(grbManagement, "lblCurView", stage::viewName(0), 152, 67, viewNameFont);
    lblNextView = label(grbManagement, "lblNextView", stage::viewName(1), 152, 89, viewNameFont);
    btnStep = button(new TBitBtn(BitBtnKind::bkIgnore, QStringLiteral("Шаг >>"), grbManagement), "btnStep", 104, 120, 89, 25);
    btnExit = button(new TBitBtn(BitBtnKind::bkCancel, QStringLiteral("Выход"), grbManagement), "btnExit", 112, 208, 89, 25);
    btnHelp = button(new TBitBtn(BitBtnKind::bkHelp, QString(), grbManagement), "btnHelp", 140, 168, 25, 25);
    btnHelp->setAccessibleName(QStringLiteral("О программе"));
    btnCreateGraph = button(new TBitBtn(BitBtnKind::bkAll, QStringLiteral("Редактировать граф"), grbManagement),
                            "btnCreateGraph", 8, 24, 145, 25);
    btnLoadFile = button(new TButton(QStringLiteral("Загрузить"), grbManagement), "btnLoadFile", 168, 24, 65, 25);
    btnSaveFile = button(new TButton(QStringLiteral("Сохранить"), grbManagement), "btnSaveFile", 240, 24, 65, 25);

    grbListOfE = groupBox(this, "grbListOfE", QStringLiteral("Список рёбер"), 8, 8, 89, 593);
    lbE = place(new TListBox(&state().lbE, 24, grbListOfE), "lbE", 16, 16, 57, 569);
    m_layout.setFont(lbE, layoutFont(QStringLiteral("MS Sans Serif"), 20));
    lbE->setFrameShape(QFrame::NoFrame);
    // Its items look printed on the box: the box's face shows through.
    lbE->viewport()->setAutoFillBackground(false);
    lbE->setAutoFillBackground(false);
    lbE->setAccessibleName(grbListOfE->title());

    grbMatrixInced = groupBox(this, "grbMatrixInced", stage::viewName(1), 168, 8, 281, 281);
    gridmi = place(new TStringGrid(&state().gridmi, grbMatrixInced), "gridmi", 8, 16, 265, 257);
    gridmi->setAccessibleName(grbMatrixInced->title());

    grbSetGraph = groupBox(this, "grbSetGraph", QStringLiteral("Редактирование графа"), 200, 168, 369, 169);
    {
        QPalette p = grbSetGraph->palette();
        p.setColor(QPalette::Window, clSilver);
        grbSetGraph->setPalette(p);
    }
    lblListOfENote = label(grbSetGraph, "lblListOfENote", QStringLiteral("Задайте список рёбер нового графа:"), 8, 24, windowFont);
    lblNumberOfVNote = label(grbSetGraph, "lblNumberOfVNote", QStringLiteral("Номер первой вершины:"), 24, 48, smallFont);
    lblSecondVNote = label(grbSetGraph, "lblSecondVNote", QStringLiteral("Номер второй вершины:"), 24, 72, smallFont);
    lb = place(new TListBox(&state().lb, 15, grbSetGraph), "lb", 280, 16, 81, 145);
    // Not the panel's name: a screen reader says the panel's before it.
    lb->setAccessibleName(QStringLiteral("Список рёбер нового графа"));
    btnAddE = button(new TBitBtn(BitBtnKind::bkOK, QStringLiteral("Добавить"), grbSetGraph), "btnAddE", 176, 56, 89, 25);
    mskV1 = place(new TEdit(QStringLiteral("0"), 1, grbSetGraph), "mskV1", 152, 46, 17, 23);
    mskV1->setAccessibleName(lblNumberOfVNote->text());
    mskV2 = place(new TEdit(QStringLiteral("1"), 1, grbSetGraph), "mskV2", 152, 70, 17, 23);
    mskV2->setAccessibleName(lblSecondVNote->text());
    btnDeleteSelected = button(new TBitBtn(BitBtnKind::bkCancel, QStringLiteral("Удалить выделенное"), grbSetGraph),
                               "btnDeleteSelected", 64, 96, 153, 25);
    btnOK = button(new TBitBtn(BitBtnKind::bkOK, QStringLiteral("Готово"), grbSetGraph), "btnOK", 128, 136, 97, 25);
    m_layout.setFont(btnOK, layoutFont(QStringLiteral("Times New Roman"), 13, true));

    grbMatrixOfV = groupBox(this, "grbMatrixOfV", stage::viewName(2), 168, 336, 281, 265);
    m_layout.setFont(grbMatrixOfV, windowFont);
    gridms = place(new TStringGrid(&state().gridms, grbMatrixOfV), "gridms", 8, 16, 265, 241);
    gridms->setAccessibleName(grbMatrixOfV->title());

    grbListsSm = groupBox(this, "grbListsSm", stage::viewName(3), 520, 360, 257, 241);
    gridls = place(new TStringGrid(&state().gridls, grbListsSm), "gridls", 8, 16, 241, 217);
    gridls->setAccessibleName(grbListsSm->title());

    // In the strip inside the bottom arrow, clear of its head and uprights.
    lblStepSummary = place(new QLabel(this), "lblStepSummary", 62, 603, 683, 38);
    lblStepSummary->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblStepSummary->setTextFormat(Qt::PlainText);
    lblStepSummary->setFocusPolicy(Qt::NoFocus);
    lblStepSummary->setAccessibleName(QStringLiteral("Что сделал шаг и что будет дальше"));

    opndlg.Filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
    svdlg.Filter = opndlg.Filter;

    // Created last, in the free place right of the editing panel, between the
    // control panel and the adjacency lists: it covers no control.
    graphView = place(new GraphView(&state().lb, this), "graphView", 572, 252, 205, 105);

    for (QWidget *arrow : QWidgetList{lblArrow1, lblArrow2, lblArrow3, lblArrow4, shpArrow1, shpArrow2, shpArrow3,
                                      shpArrow4_1, shpArrow4_2, shpArrow4_3})
        accessibility::setDecoration(arrow);

    createLectureControls(smallFont);

    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QGroupBox *>(w) || qobject_cast<TLabel *>(w) || qobject_cast<TShape *>(w))
            w->setFocusPolicy(Qt::NoFocus);
    }

    m_buttons = {btnStep, btnExit, btnHelp, btnCreateGraph, btnLoadFile, btnSaveFile, btnAddE, btnDeleteSelected, btnOK};
    // The laid-out controls first, in their keyboard order; then the added
    // ones as they stand on the screen, top to bottom and left to right.
    // Those of viewing mode and those of the editing panel are never shown
    // together.
    m_tabOrder = {btnCreateGraph, btnStep, btnHelp, btnExit, btnLoadFile, btnSaveFile, lbE, gridmi,
                  lb, btnAddE, mskV1, mskV2, btnDeleteSelected, btnOK, gridms, gridls,
                  btnStepBack, btnAuto, sldPosition, btnSelfCheck, btnFillScreen, btnCloseUp, btnConstruct,
                  btnTypeGraph, btnOpenVariant, btnRandomGraph, btnVariants};
    for (int i = 0; i + 1 < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder.at(i), m_tabOrder.at(i + 1));

    // The window starts in editing mode with the focus on the help button:
    // once the screen reader has read them, it hears what to do.
    Announcer::of(this)->sayOnceActive(QStringLiteral(
        "Редактирование графа: задайте рёбра нового графа\n"
        "Ребро: Tab до поля «Номер первой вершины», цифра, Tab, вторая цифра и Enter.\n"
        "Когда рёбра заданы, Tab до кнопки «Готово» и Enter.\n"
        "F1 — как пользоваться, все клавиши."));
}

void TfrmMain::createLectureControls(const QFont &smallFont)
{
    // In the control panel's free places: beside "Шаг >>", the row below it,
    // and around the help and exit buttons. The left half of the rows below
    // the slider lies under the editing panel while it is shown; only
    // viewing-mode controls stand there.
    // Each takes the focus by Tab, after the laid-out controls, and by a click.
    const auto pictureButton = [this](QWidget *parent, const char *name, const QString &caption, ButtonPicture picture,
                                      int left, int top, int width, int height) {
        auto *b = button(new TButton(caption, parent), name, left, top, width, height);
        b->setPicture(picture);
        return b;
    };
    btnStepBack = pictureButton(grbManagement, "btnStepBack", QStringLiteral("Шаг <<"), ButtonPicture::WalkingBack,
                                8, 120, 89, 25);
    btnAuto = pictureButton(grbManagement, "btnAuto", QStringLiteral("Авто"), ButtonPicture::Play, 200, 120, 89, 25);
    btnAuto->setCheckable(true);

    sldPosition = place(new QSlider(Qt::Horizontal, grbManagement), "sldPosition", 8, 149, 297, 16);
    sldPosition->setFocusPolicy(Qt::StrongFocus);
    sldPosition->setTracking(false);
    // A click on the groove goes to that click of the cycle, not a page further.
    auto *groove = new AbsoluteSliderStyle;
    groove->setParent(sldPosition);
    sldPosition->setStyle(groove);
    sldPosition->setAccessibleName(QStringLiteral("Шаг цикла"));
    lblPosition = label(grbManagement, "lblPosition", QString(), 8, 173, smallFont);

    btnSelfCheck = pictureButton(grbManagement, "btnSelfCheck", QStringLiteral("Проверь себя"), ButtonPicture::Question,
                                 172, 168, 133, 25);
    btnSelfCheck->setCheckable(true);
    btnFillScreen = pictureButton(grbManagement, "btnFillScreen", QString(), ButtonPicture::FillScreen, 16, 208, 25, 25);
    btnFillScreen->setAccessibleName(QStringLiteral("Во весь экран"));
    btnCloseUp = pictureButton(grbManagement, "btnCloseUp", QString(), ButtonPicture::Magnifier, 48, 208, 25, 25);
    btnCloseUp->setAccessibleName(QStringLiteral("Крупно"));
    btnConstruct = pictureButton(grbManagement, "btnConstruct", QString(), ButtonPicture::Pencil, 80, 208, 25, 25);
    btnConstruct->setAccessibleName(QStringLiteral("Построй сам"));
    btnConstruct->setCheckable(true);
    lblAuto = label(grbManagement, "lblAuto", QString(), 208, 203, smallFont);
    lblScore = label(grbManagement, "lblScore", QString(), 208, 220, smallFont);

    // In the editing panel, below the boxes and left of "Готово".
    btnRandomGraph = pictureButton(grbSetGraph, "btnRandomGraph", QStringLiteral("Случайный граф"), ButtonPicture::Dice,
                                   8, 136, 116, 25);
    m_layout.setFont(btnRandomGraph, smallFont);
    // Right of "Готово", before the edit list.
    btnVariants = pictureButton(grbSetGraph, "btnVariants", QString(), ButtonPicture::Printer, 232, 136, 25, 25);
    btnVariants->setAccessibleName(QStringLiteral("Варианты…"));
    // Beside «Удалить выделенное»: a graph typed in, left, and a printed variant, right.
    const QFont narrowFont = layoutFont(QStringLiteral("Times New Roman"), 10);
    btnTypeGraph = button(new TButton(QStringLiteral("Ввести…"), grbSetGraph), "btnTypeGraph", 6, 96, 55, 25);
    btnTypeGraph->setAccessibleName(QStringLiteral("Ввести граф…"));
    m_layout.setFont(btnTypeGraph, narrowFont);
    btnOpenVariant = button(new TButton(QStringLiteral("Вариант…"), grbSetGraph), "btnOpenVariant", 220, 96, 57, 25);
    btnOpenVariant->setAccessibleName(QStringLiteral("Вариант…"));
    m_layout.setFont(btnOpenVariant, narrowFont);
}
