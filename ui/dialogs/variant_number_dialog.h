// The small box of «Вариант…»: the seed and the number of one printed
// variant, which then opens in the edit list.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class VariantNumberDialog : public QDialog
{
    Q_OBJECT
public:
    // Proposes seed and number (kept within the numbers a run makes), in the
    // font of the parent's window.
    VariantNumberDialog(QWidget *parent, quint64 seed, int number);
    // The seed typed; 0 while the box holds no number («Открыть» is then disabled).
    quint64 seed() const;
    int number() const;

private:
    void update();

    QLineEdit *m_seed;
    QSpinBox *m_number;
    QLabel *m_command;
    QPushButton *m_open;
};
