/*
 * Asks for the seed and number of one variant and shows the command-line text that opens the same
 * one. Each edit of either field runs update(), which parses the seed, enables m_open and rewrites
 * m_command. askVariant() runs the box modally and copies the two values back only after it is
 * accepted.
 */
#include "ui/dialogs/variant_number_dialog.h"

#include "editing/printed_variant.h"
#include "editing/variant_data.h"
#include "ui/dialogs/modal_world.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

VariantNumberDialog::VariantNumberDialog(QWidget *parent, quint64 seed, int number) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Открыть вариант"));
    // Set before the fields are built: m_seed inherits this font, and its minimum width below is
    // measured with it.
    if (parent)
        setFont(parent->window()->font());

    m_seed = new QLineEdit(QString::number(seed), this);
    m_seed->setObjectName(QStringLiteral("variantSeed"));
    // The pattern limits the length, not the value. The largest quint64 is 18446744073709551615,
    // so 99999999999999999999 can be typed but does not parse, and update() then disables m_open.
    m_seed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), m_seed));
    m_seed->setAccessibleName(QStringLiteral("Семя"));
    m_seed->setMinimumWidth(m_seed->fontMetrics().horizontalAdvance(QStringLiteral("0").repeated(22)));

    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("variantNumber"));
    // The range goes in before the value: a new QSpinBox allows 0 to 99 and would cut a larger
    // number.
    m_number->setRange(variants::FewestVariants, variants::MostVariants);
    m_number->setValue(number);
    m_number->setAccessibleName(QStringLiteral("Номер варианта"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Семя:"), m_seed);
    form->addRow(QStringLiteral("Номер варианта:"), m_number);

    auto *note = new QLabel(QStringLiteral("Семя и номер напечатаны внизу листа варианта."), this);
    note->setWordWrap(true);
    m_command = new QLabel(this);
    m_command->setObjectName(QStringLiteral("variantCommand"));
    m_command->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(QStringLiteral("Открыть"), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("variantOpen"));
    m_open->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("variantCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(m_command);
    layout->addWidget(buttons);
    // The box keeps to its size hint, so it follows the text of m_command and cannot be resized by
    // hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_number, &QSpinBox::valueChanged, this, [this] { update(); });
    connect(m_seed, &QLineEdit::textChanged, this, [this] { update(); });
    // The starting values were set before the connections were made, so the first state of m_open
    // and m_command has to be worked out here.
    update();
    m_seed->setFocus();
    m_seed->selectAll();
}

quint64 VariantNumberDialog::seed() const
{
    bool ok = false;
    const quint64 value = m_seed->text().toULongLong(&ok);
    return ok ? value : 0;
}

int VariantNumberDialog::number() const
{
    return m_number->value();
}

void VariantNumberDialog::update()
{
    bool ready = false;
    m_seed->text().toULongLong(&ready);
    m_open->setEnabled(ready);
    m_command->setText(ready ? QStringLiteral("Из командной строки: ") + variants::openCommand(seed(), number())
                             : QString());
}

// seed and number are the proposals on entry and the results on return; a cancelled box leaves
// both untouched.
bool QtModalWorld::askVariant(QWidget *parent, quint64 &seed, int &number)
{
    VariantNumberDialog box(parent, seed, number);
    if (box.exec() != QDialog::Accepted)
        return false;
    seed = box.seed();
    number = box.number();
    return true;
}
