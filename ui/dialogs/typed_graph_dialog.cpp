/*
 * Builds a modal box in which a graph is typed as text, and keeps it open until the text passes a
 * check supplied by the caller or the user cancels. QtModalWorld::askTypedGraph runs the box; the
 * OK button and the Ctrl+Enter shortcuts all lead to accept, which either closes the box or shows
 * the refusal under the text. Editing the text hides that refusal again.
 */
#include "ui/dialogs/typed_graph_dialog.h"

#include "ui/dialogs/modal_world.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TypedGraphDialog::TypedGraphDialog(QWidget *parent, const QString &text, std::function<QString(const QString &)> check)
    : QDialog(parent), m_check(std::move(check))
{
    setWindowTitle(QStringLiteral("Ввести граф"));
    // A window does not take its parent's font by itself; the main window's grows with its scale.
    if (parent)
        setFont(parent->window()->font());

    auto *note = new QLabel(QStringLiteral("Граф в любом из четырёх представлений:\n"
                                           "список рёбер — «0 2» в строке;\n"
                                           "матрица смежности — строки из 0 и 1 или X и O;\n"
                                           "матрица инцидентности — строка на вершину, столбец на ребро;\n"
                                           "списки смежности — «V0: V2 V6» или «0: 2 6».\n"
                                           "Заголовки V0…V9 и E1… можно писать или нет."),
                            this);
    note->setObjectName(QStringLiteral("typedGraphNote"));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("typedGraphText"));
    m_text->setAccessibleName(QStringLiteral("Граф"));
    m_text->setAccessibleDescription(note->text());
    m_text->setTabChangesFocus(false);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(font().pointSizeF());
    m_text->setFont(fixed);
    m_text->setPlainText(text);
    const QFontMetrics metrics(fixed);
    m_text->setMinimumSize(metrics.horizontalAdvance(QStringLiteral("0").repeated(36)), metrics.lineSpacing() * 12);
    note->setBuddy(m_text);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("typedGraphError"));
    m_error->setAccessibleName(QStringLiteral("Ошибка"));
    m_error->setWordWrap(true);
    // Plain text shows a refusal literally, even if it contains characters such as "<" that Qt
    // could otherwise take for markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_error->hide();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Готово"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("typedGraphOk"));
    ok->setAccessibleName(QStringLiteral("Готово"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("typedGraphCancel"));
    cancel->setAccessibleName(QStringLiteral("Отмена"));
    // Enter makes a new line in the text; «Готово» is clicked, or Ctrl+Enter.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &TypedGraphDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A refusal speaks of the text as it was checked, so the first edit afterwards hides it.
    connect(m_text, &QPlainTextEdit::textChanged, m_error, &QWidget::hide);
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter), so each
    // needs its own shortcut.
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &TypedGraphDialog::accept);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    // The stretch of 1 gives the extra height of an enlarged box to the text.
    layout->addWidget(m_text, 1);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    m_text->setFocus();
    // With the proposed text selected, typing or pasting replaces it at once.
    m_text->selectAll();
}

// Both accept and askTypedGraph read the text here, so the caller gets exactly what was checked.
QString TypedGraphDialog::text() const
{
    return m_text->toPlainText();
}

void TypedGraphDialog::accept()
{
    // Without a check every text is accepted, an empty one too.
    const QString refusal = m_check ? m_check(text()) : QString();
    if (refusal.isEmpty()) {
        QDialog::accept();
        return;
    }
    m_error->setText(refusal);
    m_error->show();
    m_text->setFocus();
}

bool QtModalWorld::askTypedGraph(QWidget *parent, QString &text, const std::function<QString(const QString &)> &check)
{
    TypedGraphDialog box(parent, text, check);
    if (box.exec() != QDialog::Accepted)
        return false;
    // Written only after acceptance; a cancelled box leaves the caller's text as it was.
    text = box.text();
    return true;
}
