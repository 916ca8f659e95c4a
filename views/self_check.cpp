#include "views/self_check.h"

#include <QStringList>

#include <iterator>
#include <limits>

namespace selfcheck {
namespace {

// "V2, V5": the vertices of the set, in ascending order.
QString names(const VertexSet &set)
{
    QStringList parts;
    for (int v = 0; v < Vertices; ++v) {
        if (set.test(v))
            parts << token::vertex(v);
    }
    return parts.join(QStringLiteral(", "));
}

void add(VertexSet &set, int vertex)
{
    if (vertex >= 0 && vertex < Vertices)
        set.set(vertex);
}

} // namespace

QString question(const GraphState &s)
{
    // Every question ends with how to answer. With the longest answer after
    // it the line still fits the strip under the views.
    const QString how = QStringLiteral(" Цифры или щелчки.");
    switch (s.StepStage) {
    case 0:
        return QStringLiteral("В каких строках столбца %1 будут единицы?").arg(token::edge(s.StepLine + 1)) + how;
    case 1:
        return QStringLiteral("Где появится X? Укажите концы ребра %1.").arg(token::edge(s.StepLine + 1)) + how;
    case 2:
        if (!asks(s))
            return QStringLiteral("Строки %1 нет: шаг ничего не запишет — оставьте ответ пустым.")
                .arg(token::vertex(s.StepLine));
        return QStringLiteral("Какие вершины войдут в список %1?").arg(token::vertex(s.StepLine)) + how;
    case 3:
        // A self-loop is one vertex: a digit pressed twice takes it back.
        return QStringLiteral("Какое ребро добавится? Две цифры — концы ребра, петля — одна цифра.");
    default:
        return QString();
    }
}

bool asks(const GraphState &s)
{
    return s.StepStage != 2 || s.StepLine < Vertices;
}

bool asks(const StepReport &r)
{
    return r.stage != 2 || r.line < Vertices;
}

VertexSet expected(const StepReport &r)
{
    VertexSet set;
    switch (r.stage) {
    case 0: // the rows of the two ends; a loop has one
    case 1: // the first and the last row holding " 1"; none for an empty column
    case 3: // the ends of the edge appended; none at the restart
        add(set, r.a);
        add(set, r.b);
        break;
    case 2:
        for (int n : r.neighbours)
            add(set, n);
        break;
    default:
        break;
    }
    return set;
}

Verdict judge(const VertexSet &answer, const StepReport &report, bool counted)
{
    const VertexSet want = expected(report);
    Verdict verdict;
    verdict.right = answer == want;
    verdict.counted = counted;
    verdict.hit = answer & want;
    verdict.extra = answer & ~want;
    verdict.missing = want & ~answer;
    verdict.words = verdict.right ? QStringLiteral("Верно") : QStringLiteral("Неверно");
    if (!counted)
        verdict.words += QStringLiteral(" (повторный ответ не засчитывается)");
    if (verdict.right)
        return verdict;
    if (want.none()) {
        verdict.words += QStringLiteral(": этот шаг ничего не записал");
        return verdict;
    }
    QStringList parts;
    if (verdict.extra.any())
        parts << (verdict.extra.count() == 1 ? QStringLiteral("лишняя ") : QStringLiteral("лишние "))
                + names(verdict.extra);
    if (verdict.missing.any())
        parts << QStringLiteral("не хватает ") + names(verdict.missing);
    verdict.words += QStringLiteral(": ") + parts.join(QStringLiteral("; "));
    return verdict;
}

QString answerWords(const VertexSet &answer)
{
    if (answer.none())
        return QStringLiteral("Ответ: ничего (пустое множество)");
    return QStringLiteral("Ответ: ") + names(answer);
}

QString tallyWords(int right, int answered)
{
    return QStringLiteral("Верно %1 из %2").arg(right).arg(answered);
}

QString cycleTallyWords(int right, int answered)
{
    if (answered == 0)
        return QStringLiteral("Цикл пройден: ответов не было");
    return QStringLiteral("Цикл пройден: верно %1 из %2").arg(right).arg(answered);
}

void Tally::reset()
{
    forgetAnswers();
    m_cycleEnds.clear();
}

void Tally::forgetAnswers()
{
    m_answers.clear();
    m_right = 0;
}

bool Tally::record(int click, bool right)
{
    if (m_answers.contains(click))
        return false;
    m_answers.insert(click, right);
    if (right)
        ++m_right;
    return true;
}

void Tally::endCycleAt(int click)
{
    m_cycleEnds.insert(click);
}

std::pair<int, int> Tally::cycleOf(int click) const
{
    // The cycle runs from the click after the end before it to its own end,
    // the first end at or after the click.
    const auto end = m_cycleEnds.lower_bound(click);
    const int last = end == m_cycleEnds.end() ? std::numeric_limits<int>::max() : *end;
    const int first = end == m_cycleEnds.begin() ? 0 : *std::prev(end) + 1;
    return {first, last};
}

int Tally::rightInCycleOf(int click) const
{
    const auto [first, last] = cycleOf(click);
    int right = 0;
    for (auto it = m_answers.lowerBound(first); it != m_answers.end() && it.key() <= last; ++it)
        right += it.value() ? 1 : 0;
    return right;
}

int Tally::answeredInCycleOf(int click) const
{
    const auto [first, last] = cycleOf(click);
    int answered = 0;
    for (auto it = m_answers.lowerBound(first); it != m_answers.end() && it.key() <= last; ++it)
        ++answered;
    return answered;
}

} // namespace selfcheck
