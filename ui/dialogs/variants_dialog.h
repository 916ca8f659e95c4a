// The small dialog of «Варианты…»: how many variants from which seed, and
// whether they go to the printer or to a PDF file.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class VariantsDialog : public QDialog
{
    Q_OBJECT
public:
    // What exec() returns besides Rejected (Отмена, Esc, the close button).
    enum Choice { Print = 2, Save = 3 };

    // Proposes count (kept within the numbers a run may make) and seed, in
    // the font of the parent's window.
    VariantsDialog(QWidget *parent, int count, quint64 seed);
    int count() const;
    // The seed typed; 0 while the box holds no number (the buttons are then disabled).
    quint64 seed() const;

private:
    void update();

    QSpinBox *m_count;
    QLineEdit *m_seed;
    QLabel *m_pages;
    QPushButton *m_print;
    QPushButton *m_save;
};
