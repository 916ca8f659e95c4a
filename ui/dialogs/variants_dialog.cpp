/*
 * Asks how many variants to make and from which seed, and closes with a code that tells printing
 * from saving. Each edit of either field runs update(), which works out the page counts again and
 * enables both output buttons only while readSeed() accepts the text. count() and seed() read the
 * fields directly, so they still answer after the dialog has closed.
 */
#include "ui/dialogs/variants_dialog.h"

#include "ui/output/variant_sheets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A seed as typed: up to 20 digits, within 64 bits.
bool readSeed(const QString &text, quint64 *seed)
{
    // seed may be null when only the answer matters, as in update(). Empty or overflowing text
    // leaves *seed as it was, so seed() can start from 0 and return that on failure.
    bool number = false;
    const quint64 value = text.toULongLong(&number);
    if (number && seed)
        *seed = value;
    return number;
}

} // namespace

VariantsDialog::VariantsDialog(QWidget *parent, int count, quint64 seed) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Варианты для контрольной"));
    // A window does not take its parent's font by itself; the main window's grows with its scale.
    if (parent)
        setFont(parent->window()->font());

    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("variantsCount"));
    // Set before the value, which setValue() then moves to the nearer end if it lies outside this
    // range.
    m_count->setRange(variants::FewestVariants, variants::MostVariants);
    m_count->setValue(count);
    m_count->setAccessibleName(QStringLiteral("Число вариантов"));

    m_seed = new QLineEdit(QString::number(seed), this);
    m_seed->setObjectName(QStringLiteral("variantsSeed"));
    m_seed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), m_seed));
    m_seed->setAccessibleName(QStringLiteral("Семя"));
    // Wide enough for the longest seed.
    m_seed->setMinimumWidth(m_seed->fontMetrics().horizontalAdvance(QStringLiteral("0").repeated(22)));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Число вариантов:"), m_count);
    form->addRow(QStringLiteral("Семя:"), m_seed);

    auto *note = new QLabel(QStringLiteral("Запишите семя: то же семя и число дадут те же варианты."), this);
    note->setWordWrap(true);
    m_pages = new QLabel(this);
    m_pages->setObjectName(QStringLiteral("variantsPages"));

    auto *buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(QStringLiteral("Печать…"), QDialogButtonBox::AcceptRole);
    m_print->setObjectName(QStringLiteral("variantsPrint"));
    m_save = buttons->addButton(QStringLiteral("Сохранить PDF…"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("variantsSave"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("variantsCancel"));
    m_print->setDefault(true);
    // Both buttons have AcceptRole, so the box's accepted signal could not tell them apart. Each
    // one closes the dialog with its own code instead, and neither code equals QDialog::Accepted,
    // which is 1.
    connect(m_print, &QPushButton::clicked, this, [this] { done(Print); });
    connect(m_save, &QPushButton::clicked, this, [this] { done(Save); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_count, &QSpinBox::valueChanged, this, [this] { update(); });
    connect(m_seed, &QLineEdit::textChanged, this, [this] { update(); });
    // Needed once by hand: the starting values were set before the signals were connected.
    update();
    m_count->setFocus();
    m_count->selectAll();
}

int VariantsDialog::count() const
{
    return m_count->value();
}

quint64 VariantsDialog::seed() const
{
    quint64 seed = 0;
    readSeed(m_seed->text(), &seed);
    return seed;
}

// Hides QWidget::update(), so a plain update() in this class refreshes the page line and the
// buttons and is no repaint request.
void VariantsDialog::update()
{
    const int n = count();
    // Each arg() fills the lowest marker still left, so the calls must stay in the order total,
    // question pages, answer pages. There is one question page for each variant, hence n itself.
    m_pages->setText(QStringLiteral("Страниц: %1 — %2 с вариантами и %3 с ответами")
                         .arg(variants::pageCount(n))
                         .arg(n)
                         .arg(variants::answerPages(n)));
    const bool ready = readSeed(m_seed->text(), nullptr);
    m_print->setEnabled(ready);
    m_save->setEnabled(ready);
}
