// The box of «Ввести граф…»: a graph typed or pasted as text, in any of the
// four representations. A text that is no graph is refused in the box
// itself, which stays open, so that the user can put it right.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;

class TypedGraphDialog : public QDialog
{
    Q_OBJECT
public:
    // check gives the words refusing a text, or "" for one that may go in.
    TypedGraphDialog(QWidget *parent, const QString &text, std::function<QString(const QString &)> check);
    QString text() const;
    // «Готово»: closes the box when check accepts the text, or shows its words.
    void accept() override;

private:
    std::function<QString(const QString &)> m_check;
    QPlainTextEdit *m_text;
    QLabel *m_error;
};
