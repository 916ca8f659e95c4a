#include "ui/window/build_control.h"

#include "editing/construction/construction_model.h"
#include "editing/lesson.h"
#include "editing/mode_switch.h"
#include "ui/presentation/close_up.h"
#include "ui/presentation/presentation.h"
#include "ui/widgets/construction_view.h"
#include "ui/window/narrator.h"

#include <QPlainTextEdit>

BuildControl::BuildControl(Lesson &lesson, Presentation &presentation, Narrator &narrator, modes::Switch &modes,
                           const Views &views, Window window, QWidget *parent)
    : QObject(parent), m_lesson(lesson), m_presentation(presentation), m_narrator(narrator), m_modes(modes),
      m_views(views), m_window(std::move(window)), m_model(new construction::Model(this)),
      m_view(new ConstructionView(*m_model, parent, views.strip))
{
    m_view->place(m_presentation.scale());
    // Each entry of the learner's own table is heard with its cell's place.
    connect(m_view, &ConstructionView::entered, &m_narrator, &Narrator::say);
    connect(&m_presentation, &Presentation::placed, this, [this] { m_view->place(m_presentation.scale()); });
}

bool BuildControl::isOn() const
{
    return m_model->isOpen();
}

void BuildControl::setOn(bool on)
{
    if (on == isOn() && (on || !m_model->isActive()))
        return;
    // Off, or a table closed by Esc that a new build replaces.
    if (m_model->isActive()) {
        m_model->stop();
        m_view->hide();
    }
    if (!on) {
        m_window.changed();
        return;
    }
    if (m_lesson.isEditing() || !m_modes.enter(modes::Mode::Building))
        return;
    const QString reason = m_model->start(m_lesson.state());
    if (!reason.isEmpty()) {
        m_modes.refuse(reason);
        m_window.changed();
        return;
    }
    showOnScreen();
    m_window.changed();
    // What to do, and the cell the keys start in: a screen reader names no
    // cell when the table takes the focus.
    const QModelIndex first = m_model->index(0, 0);
    m_narrator.say(QStringLiteral("Построй сам: %1. %2 Первая клетка — %3.")
                       .arg(construction::stageName(m_model->target().stage),
                            m_view->result()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                            m_model->spokenCell(first)));
}

void BuildControl::showOnScreen()
{
    if (!m_model->isActive())
        return;
    QWidget *target = nullptr;
    QWidget *strip = m_views.strip;
    if (m_presentation.isCloseUp()) {
        target = m_presentation.closeUp()->stageViews().value(1);
        strip = m_presentation.closeUp()->words();
    } else {
        switch (m_model->fill().kind()) {
        case construction::Kind::Incidence: target = m_views.incidence; break;
        case construction::Kind::Adjacency: target = m_views.adjacency; break;
        case construction::Kind::Lists: target = m_views.lists; break;
        case construction::Kind::Edges: target = m_views.edges; break;
        }
    }
    if (!target)
        return;
    m_view->showOver(target, strip);
    m_view->place(m_presentation.scale());
}

void BuildControl::close()
{
    if (!isOn())
        return;
    m_model->close();
    const QString words = QStringLiteral("Построй сам закончено: таблица видна до следующего шага");
    m_view->result()->setPlainText(words + QLatin1Char('.'));
    m_window.changed();
    m_window.focusStep();
    m_narrator.say(words);
}

bool BuildControl::follow(int changes)
{
    if (!(changes & (Lesson::ClickShown | Lesson::ClickFailed | Lesson::Mode)))
        return false;
    // Whatever the lesson shows next, the conversion writes the view the
    // learner was building; the end of a cycle sums up what he built.
    const bool ended = isOn();
    const bool focused = m_view->grid() && m_view->grid()->hasFocus();
    setOn(false);
    // The keys go on where PgDn steps, not in the view the table covered.
    if (focused)
        m_window.focusStep();
    m_narrator.setBuildSummary(QString());
    // The cycle's end reached by a step or a jump; going back to it counts
    // nothing again.
    const Lesson::Shown by = m_lesson.shownBy();
    if (changes & Lesson::Mode) {
        m_model->newCycle();
    } else if ((changes & Lesson::ClickShown) && (by == Lesson::Shown::Step || by == Lesson::Shown::Jump)
               && m_lesson.shownClick().cycleEnded) {
        m_narrator.setBuildSummary(m_model->attempts().summary());
        m_model->newCycle();
    }
    return ended;
}

void BuildControl::check()
{
    judge([this] { m_model->check(); });
}

void BuildControl::showAnswer()
{
    judge([this] { m_model->showAnswer(); });
}

void BuildControl::judge(const std::function<void()> &judgement)
{
    if (!isOn())
        return;
    judgement();
    m_view->showVerdict();
    m_narrator.say(m_model->verdictLines().join(QLatin1Char('\n')));
}

QString BuildControl::lastVerdict() const
{
    if (!isOn() || !m_model->hasVerdict())
        return QString();
    return m_model->verdictLines().join(QLatin1Char('\n'));
}
