#include "ui/window/narrator.h"

#include "editing/lesson.h"
#include "ui/widgets/accessibility.h"
#include "views/stage_indicator.h"
#include "views/step_summary.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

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
    QString whole = last;
    if (!words.verdict.isEmpty() && m_notice.isEmpty()) {
        // The verdict first; the click's words beside it where they fit, and
        // always on the tooltip and for the screen reader.
        const QString both = last.isEmpty() ? words.verdict : words.verdict + QStringLiteral(". ") + last;
        whole = both;
        last = wraps || metrics.horizontalAdvance(both) <= width ? both : words.verdict;
    }
    // The lines are written to fit; a line that still would not is cut, and
    // stays whole on "Шаг >>".
    const auto fitted = [&](const QString &line) {
        return wraps ? line : metrics.elidedText(line, Qt::ElideRight, width);
    };
    // At the end of a cycle in which the learner built tables himself, his
    // results take the second line; in the self-check the cycle's tally goes first.
    QString next = m_buildSummary.isEmpty() ? words.next : QStringLiteral("Построй сам: ") + m_buildSummary;
    if (m_lesson.selfCheck().isOn() && m_lesson.shownBy() == Lesson::Shown::Step && m_lesson.shownClick().cycleEnded)
        next = m_lesson.selfCheck().cycleTallyWords() + QStringLiteral(". ") + next;
    strip->setText(fitted(last) + QLatin1Char('\n') + fitted(next));
    // Words cut in the strip show whole over it, the strip grown upwards as
    // far as they need, until they fit again; the panel of «Построй сам»
    // over the strip keeps its place.
    whole += QLatin1Char('\n') + next;
    const bool cut = !wraps && strip->text() != whole;
    const bool covered = std::any_of(strip->children().cbegin(), strip->children().cend(), [](const QObject *child) {
        const auto *w = qobject_cast<const QWidget *>(child);
        return w && !w->isHidden();
    });
    if (cut && !covered && strip->isVisible()) {
        // Made when first needed: the window's own controls keep their order.
        if (!m_whole) {
            m_whole = new QLabel(strip->parentWidget());
            m_whole->setObjectName(QStringLiteral("lblWordsWhole"));
            m_whole->setTextFormat(Qt::PlainText);
            m_whole->setWordWrap(true);
            m_whole->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            m_whole->setAutoFillBackground(true);
            m_whole->setFrameShape(QFrame::Box);
            m_whole->setFocusPolicy(Qt::NoFocus);
            m_whole->setAccessibleName(strip->accessibleName());
        }
        m_whole->setFont(strip->font());
        m_whole->setText(whole);
        const int height = std::max(strip->height(), m_whole->heightForWidth(strip->width()));
        m_whole->setGeometry(strip->x(), strip->geometry().bottom() + 1 - height, strip->width(), height);
        m_whole->raise();
        m_whole->show();
    } else if (m_whole) {
        m_whole->hide();
    }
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
