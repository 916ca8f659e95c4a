// «Построй сам» on the screen: the learner's table laid over the target view
// of the running stage, so that the view looks emptied and he fills it, and
// in the strip of words under the tables the verdict of his check with
// «Проверить» and «Показать ответ». The table follows the target view's
// place, font and scale; the strip's place and font.
#pragma once

#include "ui/widgets/controls.h"

#include <QObject>
#include <QPointer>

class QPlainTextEdit;

namespace construction {
class Model;
}

// The learner's table: typed keys and clicks fill its cells, the arrows move;
// after a check each cell shows its verdict by a colour and a pattern.
class LearnerGrid : public TStringGrid
{
    Q_OBJECT
public:
    LearnerGrid(construction::Model *model, QWidget *parent);
    void setScale(qreal scale);

signals:
    // What a screen reader should hear after an entry: the cell's place and value.
    void entered(const QString &spoken);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    construction::Model *m_model;
};

class ConstructionView : public QObject
{
    Q_OBJECT
public:
    // strip: the words under the tables, which the panel covers while shown.
    ConstructionView(construction::Model &model, QWidget *window, QWidget *strip);

    // The table over this target view, the panel over the strip; both go.
    void showOver(QWidget *target);
    // The same over another view and strip (the close-up's): the learner's
    // table and its verdict move along, since they are the model's.
    void showOver(QWidget *target, QWidget *strip);
    QWidget *target() const { return m_target; }
    void hide();
    bool isShown() const { return m_grid != nullptr; }
    // Takes the target's and the strip's places again (a new scale, the
    // filled screen).
    void place(qreal scale);
    // The verdict of the model, or what to do before the first check.
    void showVerdict();

    LearnerGrid *grid() const { return m_grid; }
    TButton *checkButton() const { return m_check; }
    TButton *answerButton() const { return m_answer; }
    QPlainTextEdit *result() const { return m_result; }

signals:
    void entered(const QString &spoken);

private:
    construction::Model &m_model;
    QWidget *m_strip;
    QWidget *m_panel;
    QPlainTextEdit *m_result;
    TButton *m_check;
    TButton *m_answer;
    QPointer<QWidget> m_target;
    LearnerGrid *m_grid = nullptr;
};
