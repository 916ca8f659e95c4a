// «Построй сам» in the window: the hand-overs between its controls and keys,
// the learner's table (construction::Model) and its view.
#include "ui/widgets/construction_view.h"
#include "ui/window/main_form.h"
#include "ui/window/narrator.h"
#include "ui/presentation/presentation.h"
#include "editing/construction/construction_model.h"
#include "ui/presentation/close_up.h"

#include <QPlainTextEdit>

bool TfrmMain::isConstructing() const
{
    return m_construction && m_construction->isOpen();
}

void TfrmMain::setConstructing(bool on)
{
    if (on == isConstructing() && (on || !m_construction->isActive()))
        return;
    // Off, or a table closed by Esc that a new build replaces.
    if (m_construction->isActive()) {
        m_construction->stop();
        m_constructionView->hide();
    }
    if (!on) {
        updateControls();
        return;
    }
    if (m_lesson.isEditing() || !enter(modes::Mode::Building))
        return;
    const QString reason = m_construction->start(state());
    if (!reason.isEmpty()) {
        refuse(reason);
        updateControls();
        return;
    }
    showConstructionOnScreen();
    updateControls();
    // What to do, and the cell the keys start in: a screen reader names no
    // cell when the table takes the focus.
    const QModelIndex first = m_construction->index(0, 0);
    m_narrator->say(QStringLiteral("Построй сам: %1. %2 Первая клетка — %3.")
            .arg(construction::stageName(m_construction->target().stage),
                 m_constructionView->result()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 m_construction->spokenCell(first)));
}

void TfrmMain::showConstructionOnScreen()
{
    if (!m_construction->isActive())
        return;
    QWidget *target = nullptr;
    QWidget *strip = lblStepSummary;
    if (isCloseUp()) {
        target = closeUp()->stageViews().value(1);
        strip = closeUp()->words();
    } else {
        switch (m_construction->fill().kind()) {
        case construction::Kind::Incidence: target = gridmi; break;
        case construction::Kind::Adjacency: target = gridms; break;
        case construction::Kind::Lists: target = gridls; break;
        case construction::Kind::Edges: target = lbE; break;
        }
    }
    if (!target)
        return;
    m_constructionView->showOver(target, strip);
    m_constructionView->place(m_presentation->scale());
}

void TfrmMain::closeConstruction()
{
    if (!isConstructing())
        return;
    m_construction->close();
    updateControls();
    focusStepButton();
    m_narrator->say(QStringLiteral("Построй сам закончено: таблица видна до следующего шага"));
}

bool TfrmMain::constructionFollows(int changes)
{
    if (!(changes & (Lesson::ClickShown | Lesson::ClickFailed | Lesson::Mode)))
        return false;
    // Whatever the lesson shows next, the conversion writes the view the
    // learner was building; the end of a cycle sums up what he built.
    const bool ended = isConstructing();
    const bool focused = m_constructionView->grid() && m_constructionView->grid()->hasFocus();
    setConstructing(false);
    // The keys go on where PgDn steps, not in the view the table covered.
    if (focused)
        focusStepButton();
    m_narrator->setBuildSummary(QString());
    // The cycle's end reached by a step or a jump; going back to it counts
    // nothing again.
    const Lesson::Shown by = m_lesson.shownBy();
    if (changes & Lesson::Mode) {
        m_construction->newCycle();
    } else if ((changes & Lesson::ClickShown) && (by == Lesson::Shown::Step || by == Lesson::Shown::Jump)
               && m_lesson.shownClick().cycleEnded) {
        m_narrator->setBuildSummary(m_construction->attempts().summary());
        m_construction->newCycle();
    }
    return ended;
}

void TfrmMain::checkConstruction()
{
    judgeConstruction([this] { m_construction->check(); });
}

void TfrmMain::showConstructionAnswer()
{
    judgeConstruction([this] { m_construction->showAnswer(); });
}

void TfrmMain::judgeConstruction(const std::function<void()> &judge)
{
    if (!isConstructing())
        return;
    judge();
    m_constructionView->showVerdict();
    m_narrator->say(m_construction->verdictLines().join(QLatin1Char('\n')));
}
