#include "ui/window/narrator.h"

#include "editing/lesson.h"
#include "ui/widgets/accessibility.h"
#include "views/stage_indicator.h"
#include "views/step_summary.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

Narrator::Narrator(Lesson &lesson, QWidget *window, const Labels &labels)
    : QObject(window), m_lesson(lesson), m_window(window), m_labels(labels)
{
}

void Narrator::say(const QString &text) const
{
    if (!text.isEmpty())
        Announcer::of(m_window)->say(text);
}

QString Narrator::text() const
{
    return m_labels.strip->text();
}

void Narrator::refresh()
{
    QLabel *strip = m_labels.strip;
    const Lesson::Words words = m_lesson.words();
    // A refusal stands in the first line until the next key or click.
    QString last = m_notice.isEmpty() ? words.last : m_notice;
    const QFontMetrics metrics(strip->font());
    const int width = strip->width();
    // In the column beside the filled screen the lines wrap and show whole.
    const bool wraps = strip->wordWrap();
    if (!words.verdict.isEmpty() && m_notice.isEmpty()) {
        // The verdict first; the click's words beside it where they fit, and
        // always on the tooltip and for the screen reader.
        const QString both = last.isEmpty() ? words.verdict : words.verdict + QStringLiteral(". ") + last;
        last = wraps || metrics.horizontalAdvance(both) <= width ? both : words.verdict;
    }
    // The lines are written to fit; a line that still would not is cut, and
    // stays whole on "Шаг >>".
    const auto fitted = [&](const QString &line) {
        return wraps ? line : metrics.elidedText(line, Qt::ElideRight, width);
    };
    // At the end of a cycle in which the learner built tables himself, his
    // results take the second line.
    const QString next = m_buildSummary.isEmpty() ? words.next : QStringLiteral("Построй сам: ") + m_buildSummary;
    strip->setText(fitted(last) + QLatin1Char('\n') + fitted(next));
    // The tooltip carries the words in full; the screen reader hears them
    // from the notification of each click, and the button's own description
    // stays as it is.
    m_labels.step->setToolTip(words.full());
    // The cycle's results of «Построй сам», cut in the strip, stay whole here.
    strip->setToolTip(m_buildSummary.isEmpty() ? QString() : next);
}

void Narrator::refuse(const QString &words)
{
    if (words.isEmpty())
        return;
    m_notice = words;
    refresh();
    say(words);
}

void Narrator::dropNotice()
{
    if (m_notice.isEmpty())
        return;
    m_notice.clear();
    refresh();
}

void Narrator::setBuildSummary(const QString &summary)
{
    m_buildSummary = summary;
}

void Narrator::clickShown(bool buildEnded)
{
    const Lesson::Shown by = m_lesson.shownBy();
    if (by == Lesson::Shown::None)
        return;
    const StepReport &report = m_lesson.shownClick();
    QString heard = m_lesson.words().full();
    if (report.stageEnded || report.cycleEnded)
        heard += QStringLiteral("\nТекущее представление: ") + stage::stateOf(m_lesson.state().StepStage).curView;
    if (by != Lesson::Shown::Step)
        heard += QLatin1Char('\n') + positionWords();
    // The end of a cycle in the self-check: its tally.
    if (by == Lesson::Shown::Step && report.cycleEnded && m_lesson.selfCheck().isOn())
        heard += QLatin1Char('\n') + m_lesson.selfCheck().cycleTallyWords();
    if (buildEnded)
        heard += QStringLiteral("\nПострой сам закончено: таблицу пишет преобразование.");
    if (!m_buildSummary.isEmpty())
        heard += QStringLiteral("\nПострой сам: ") + m_buildSummary;
    say(heard);
}

QString Narrator::positionWords() const
{
    return QStringLiteral("Шаг %1 из %2").arg(m_lesson.shownPosition()).arg(m_lesson.shownLength());
}

QString Narrator::cycleStartWords() const
{
    return summary::graphCommitted(m_lesson.state().CountE) + QLatin1Char('\n') + m_lesson.words().full()
           + QLatin1Char('\n') + QStringLiteral("PgDn — шаг, PgUp — назад, F3 — где мы, F1 — все клавиши");
}

QString Narrator::whereWeAre(const QStringList &more) const
{
    const stage::Transition stage = stage::stateOf(m_lesson.state().StepStage);
    QString where = QStringLiteral("%1, %2 → %3").arg(positionWords(), stage.curView, stage.nextView);
    if (m_lesson.selfCheck().isOn())
        where += QStringLiteral(", ") + m_lesson.selfCheck().tallyWords().toLower();
    for (const QString &part : more) {
        if (!part.isEmpty())
            where += part;
    }
    return where;
}
