#include "ui/widgets/construction_view.h"

#include "editing/construction/construction_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

using construction::Mark;

// The verdict's looks, each a colour and a line style or a pattern of its
// own, so that none depends on telling colours apart: right a solid frame,
// wrong a hatched fill in a thick frame, shown by «Показать ответ» a dotted
// frame; a right empty cell a pale fill. Black text keeps 7:1 on every fill.
const QColor RightFill(0xCF, 0xF2, 0xCF);
const QColor RightFrame(0x1B, 0x7A, 0x2E);
const QColor WrongFill(0xFF, 0xD6, 0xD6);
const QColor WrongHatch(0xE0, 0x70, 0x70);
const QColor WrongFrame(0xC0, 0x00, 0x00);
const QColor GivenFill(0xE4, 0xE4, 0xF4);
const QColor GivenFrame(0x3A, 0x3A, 0x9A);
const QColor EmptyRightFill(0xEE, 0xFA, 0xEE);

class VerdictDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setScale(qreal scale) { m_scale = scale; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant markData = index.data(construction::Model::MarkRole);
        const int mark = markData.isValid() ? markData.toInt() : -1;
        const int line = std::max(1, int(std::lround(2 * m_scale)));
        const QRect cell = option.rect;
        painter->save();
        painter->setClipRect(cell);
        painter->fillRect(cell, option.palette.color(QPalette::Base));
        QColor text = option.palette.color(QPalette::Text);
        switch (mark) {
        case int(Mark::Right):
            painter->fillRect(cell, RightFill);
            text = Qt::black;
            break;
        case int(Mark::Wrong):
            painter->fillRect(cell, WrongFill);
            painter->fillRect(cell, QBrush(WrongHatch, Qt::BDiagPattern));
            text = Qt::black;
            break;
        case int(Mark::Given):
            painter->fillRect(cell, GivenFill);
            text = Qt::black;
            break;
        case int(Mark::EmptyCorrect):
            painter->fillRect(cell, EmptyRightFill);
            text = Qt::black;
            break;
        default:
            break;
        }
        const QString value = index.data().toString();
        const int indent = int(std::lround(3 * m_scale));
        if (!value.trimmed().isEmpty()) {
            // A plate under the text keeps it clear of the hatching.
            const QFontMetrics metrics(option.font);
            QRect plate(cell.left() + indent - 1, cell.top(), metrics.horizontalAdvance(value) + 2, cell.height());
            plate = plate.adjusted(0, line + 1, 0, -line - 1).intersected(cell);
            if (mark == int(Mark::Wrong))
                painter->fillRect(plate, WrongFill);
        }
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(cell.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
        const auto frame = [&](const QColor &colour, int width, Qt::PenStyle style) {
            QPen pen(colour, width, style);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            const qreal half = width / 2.0;
            painter->drawRect(QRectF(cell).adjusted(half, half, -half - 1, -half - 1));
        };
        if (mark == int(Mark::Right))
            frame(RightFrame, line, Qt::SolidLine);
        else if (mark == int(Mark::Wrong))
            frame(WrongFrame, line + 1, Qt::SolidLine);
        else if (mark == int(Mark::Given))
            frame(GivenFrame, line, Qt::DotLine);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.color(QPalette::WindowText), 1, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(line + 1, line + 1, -line - 2, -line - 2));
        }
        painter->restore();
    }

private:
    qreal m_scale = 1;
};

bool isEntryKey(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)
        return true;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

LearnerGrid::LearnerGrid(construction::Model *model, QWidget *parent)
    : TStringGrid(model, model->fill().kind() == construction::Kind::Incidence
                             || model->fill().kind() == construction::Kind::Adjacency,
                  model->fill().kind() != construction::Kind::Edges, parent),
      m_model(model)
{
    setObjectName(QStringLiteral("learnerGrid"));
    setItemDelegate(new VerdictDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    if (model->fill().kind() == construction::Kind::Edges)
        horizontalHeader()->setStretchLastSection(true);
    // The lists' tenth place, for a vertex with a loop and all nine others,
    // lies beyond the view's width as in the window's lists: the keys reach
    // it, and no scroll bar takes a row's room.
    if (model->fill().kind() == construction::Kind::Lists)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCurrentIndex(model->index(0, 0));
}

void LearnerGrid::setScale(qreal scale)
{
    TStringGrid::setScale(scale);
    static_cast<VerdictDelegate *>(itemDelegate())->setScale(scale);
}

void LearnerGrid::keyPressEvent(QKeyEvent *event)
{
    if (!isEntryKey(event)) {
        TStringGrid::keyPressEvent(event);
        return;
    }
    event->accept();
    const QModelIndex at = currentIndex();
    const QString before = at.data().toString();
    const QModelIndex next = m_model->keyPress(at, event->key(), event->text());
    if (!next.isValid()) {
        if (at.isValid())
            emit entered(QStringLiteral("«%1» не подходит: %2").arg(event->text(), m_model->entryHint()));
        return;
    }
    // An entry moves on; what is heard is the cell written (the one cleared,
    // for Backspace that went back). A separator is heard as nothing.
    setCurrentIndex(next);
    if (next == at && at.data().toString() == before && event->key() != Qt::Key_Delete
        && event->key() != Qt::Key_Backspace)
        return;
    emit entered(m_model->spokenCell(event->key() == Qt::Key_Backspace ? next : at));
}

void LearnerGrid::mousePressEvent(QMouseEvent *event)
{
    TStringGrid::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && m_model->click(at))
        emit entered(m_model->spokenCell(at));
}

ConstructionView::ConstructionView(construction::Model &model, QWidget *window, QWidget *strip)
    : QObject(window), m_model(model), m_strip(strip)
{
    // A child of the strip, so that the window's own controls keep their
    // order and the panel goes wherever the strip is placed.
    m_panel = new QWidget(strip);
    m_panel->setObjectName(QStringLiteral("constructionPanel"));
    m_panel->setAutoFillBackground(true);
    m_result = new QPlainTextEdit(m_panel);
    m_result->setObjectName(QStringLiteral("constructionResult"));
    m_result->setReadOnly(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_result->setAccessibleName(QStringLiteral("Проверка таблицы"));
    m_result->setFrameStyle(QFrame::NoFrame);
    m_result->setFocusPolicy(Qt::ClickFocus);
    m_check = new TButton(QStringLiteral("Проверить"), m_panel);
    m_check->setObjectName(QStringLiteral("btnCheckTable"));
    m_answer = new TButton(QStringLiteral("Показать ответ"), m_panel);
    m_answer->setObjectName(QStringLiteral("btnShowAnswer"));
    for (TButton *b : {m_check, m_answer})
        b->setFocusPolicy(Qt::StrongFocus);
    m_panel->hide();
}

void ConstructionView::showOver(QWidget *target, QWidget *strip)
{
    hide();
    if (strip != m_strip) {
        m_strip = strip;
        m_panel->setParent(strip);
    }
    showOver(target);
}

void ConstructionView::showOver(QWidget *target)
{
    hide();
    m_target = target;
    m_grid = new LearnerGrid(&m_model, target->parentWidget());
    m_grid->setAccessibleName(QStringLiteral("Построй сам: %1").arg(target->accessibleName()));
    connect(m_grid, &LearnerGrid::entered, this, &ConstructionView::entered);
    // The verdict in the panel is of the table as it was checked.
    connect(m_grid, &LearnerGrid::entered, this, &ConstructionView::showVerdict);
    // The target view, covered, hands the focus on to the learner's table,
    // also when Tab comes to it.
    target->setFocusProxy(m_grid);
    showVerdict();
    m_grid->show();
    m_grid->raise();
    m_panel->show();
    m_grid->setFocus();
}

void ConstructionView::hide()
{
    if (m_grid) {
        // The focus goes to the view the conversion writes again, not to a gone table.
        const bool focused = m_grid->hasFocus();
        if (m_target)
            m_target->setFocusProxy(nullptr);
        m_grid->hide();
        m_grid->deleteLater();
        m_grid = nullptr;
        if (focused && m_target && m_target->isVisible())
            m_target->setFocus(Qt::OtherFocusReason);
        else if (focused)
            m_panel->window()->setFocus();
    }
    m_panel->hide();
}

void ConstructionView::place(qreal scale)
{
    // The panel lies over the strip's words: in the window's strip of two
    // lines its buttons stand at the right end; in a taller strip (the
    // column of words beside the filled screen) under the text.
    const auto scaled = [scale](int pixels) { return int(std::lround(pixels * scale)); };
    m_panel->setGeometry(m_strip->rect());
    m_panel->setFont(m_strip->font());
    const QFontMetrics metrics(m_strip->font());
    const int height = std::max(scaled(25), metrics.height() + scaled(8));
    const auto width = [&](TButton *b, int base) {
        return std::max(scaled(base), metrics.horizontalAdvance(b->text()) + scaled(16));
    };
    const int gap = scaled(6);
    for (TButton *b : {m_answer, m_check})
        b->setScale(scale);
    if (m_panel->height() >= 4 * height) {
        const int top = m_panel->height() - height;
        m_check->setGeometry(0, top, width(m_check, 90), height);
        m_answer->setGeometry(m_check->width() + gap, top, width(m_answer, 120), height);
        m_result->setGeometry(0, 0, m_panel->width(), std::max(0, top - gap));
    } else {
        const int top = (m_panel->height() - height) / 2;
        const int answer = width(m_answer, 120);
        const int check = width(m_check, 90);
        m_answer->setGeometry(m_panel->width() - answer, top, answer, height);
        m_check->setGeometry(m_answer->x() - gap - check, top, check, height);
        m_result->setGeometry(0, 0, std::max(0, m_check->x() - gap), m_panel->height());
    }

    if (!m_grid || !m_target)
        return;
    m_grid->setGeometry(m_target->geometry());
    m_grid->setFont(m_target->font());
    // A table of its own scale (the close-up's) sets the cells' scale.
    const auto *grid = qobject_cast<const TStringGrid *>(m_target.data());
    m_grid->setScale(grid ? grid->scale() : scale);
    // Columns as wide as a target's own width, as the filled screen gives one.
    if (grid && grid->ownColumnWidth() > 0)
        m_grid->setOwnColumnWidth(grid->ownColumnWidth());
    if (m_model.fill().kind() == construction::Kind::Edges)
        m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_target->font()).height() + 2);
}

void ConstructionView::showVerdict()
{
    QStringList lines = m_model.verdictLines();
    if (!lines.isEmpty() && m_model.changedSinceCheck())
        lines.first() = QStringLiteral("Последняя проверка, до исправлений: ") + lines.first();
    if (lines.isEmpty()) {
        switch (m_model.fill().kind()) {
        case construction::Kind::Incidence:
            lines << QStringLiteral("Построй матрицу инцидентности: 1 там, где ребро входит в вершину, 0 — где нет "
                                    "(или щелчок); после цифры — следующий столбец, после последнего — новая строка. "
                                    "Счёт — по единицам.");
            break;
        case construction::Kind::Adjacency:
            lines << QStringLiteral("Построй матрицу смежности: X там, где вершины соединены (клавиша X или щелчок); "
                                    "X переходит к следующему столбцу; O на диагонали уже стоят. "
                                    "Счёт — по крестикам X.");
            break;
        case construction::Kind::Lists:
            lines << QStringLiteral("Построй списки смежности: в строке вершины — её соседи, цифрами подряд: "
                                    "«2 6» — это V2 и V6. Счёт — по соседям.");
            break;
        case construction::Kind::Edges:
            lines << QStringLiteral("Построй список рёбер: по ребру в строке, две цифры — например 0 2; после "
                                    "второй — следующая строка. Счёт — по рёбрам.");
            break;
        }
        lines << QStringLiteral("Лишнее — тоже ошибка. Стрелки — по клеткам, Delete — стереть, Backspace — стереть "
                                "назад; «Проверить» — Ctrl+Enter, «Показать ответ» — Ctrl+Shift+Enter.");
    }
    m_result->setPlainText(lines.join(QLatin1Char('\n')));
}
