/*
 * Keeps a per-stage score of a learner's checks and turns it into Russian phrases. Verdicts enter
 * through checked() or answerShown(), which share record() and differ only in raising the try
 * count or setting the hint flag. lines() then words each stage that has a record, and summary()
 * joins those lines into one sentence. Results pile up until reset().
 */
#include "editing/construction/construction_attempts.h"

namespace construction {
namespace {

// "с первой попытки", "со второй попытки", … "с 11-й попытки".
QString fromTry(int n)
{
    static const char *const ordinals[] = {"первой", "второй", "третьей", "четвёртой", "пятой",
                                           "шестой", "седьмой", "восьмой", "девятой", "десятой"};
    // The range also guards the index: n = 1 reads ordinals[0], n = 10 reads ordinals[9], and 11
    // falls through to digits.
    if (n >= 1 && n <= 10)
        return QStringLiteral("%1 %2 попытки")
            .arg(n == 2 ? QStringLiteral("со") : QStringLiteral("с"), QString::fromUtf8(ordinals[n - 1]));
    return QStringLiteral("с %1-й попытки").arg(n);
}

// "14 из 16 единиц (лишних: 1)"; the first check without the noun, named
// once already: "10 из 16".
QString resultWords(const Attempts::Result &r, int stage, bool noun)
{
    QString words = noun ? ofEntries(r.right, r.total, kindOf(stage)) : QStringLiteral("%1 из %2").arg(r.right).arg(r.total);
    if (r.extra > 0)
        words += QStringLiteral(" (лишних: %1)").arg(r.extra);
    return words;
}

} // namespace

QString stageName(int stage)
{
    switch (stage) {
    case 0: return QStringLiteral("матрица инцидентности");
    case 1: return QStringLiteral("матрица смежности");
    case 2: return QStringLiteral("списки смежности");
    case 3: return QStringLiteral("список рёбер");
    default: return QString();
    }
}

void Attempts::reset()
{
    m_stages = {};
}

void Attempts::record(const Verdict &v)
{
    Stage &s = m_stages.at(std::size_t(v.stage));
    const Result result {v.right, v.total, v.extra};
    if (!s.recorded())
        s.first = result;
    s.last = result;
}

void Attempts::checked(const Verdict &verdict)
{
    if (verdict.stage < 0 || verdict.stage > 3)
        return;
    // Must come before the increment: record() stores the first result only while recorded() is
    // false, and a nonzero try count makes it true.
    record(verdict);
    ++m_stages.at(std::size_t(verdict.stage)).tries;
}

void Attempts::answerShown(const Verdict &verdict)
{
    if (verdict.stage < 0 || verdict.stage > 3)
        return;
    record(verdict);
    m_stages.at(std::size_t(verdict.stage)).hinted = true;
}

QStringList Attempts::lines() const
{
    QStringList lines;
    for (int i = 0; i < int(m_stages.size()); ++i) {
        const Stage &s = m_stages.at(std::size_t(i));
        if (!s.recorded())
            continue;
        QStringList parts {resultWords(s.last, i, true)};
        // A hint outranks the try count, so a full score reached with the answer shown is never
        // credited to a try.
        if (s.hinted)
            parts << QStringLiteral("с подсказкой");
        else if (s.last.allRight())
            parts << fromTry(s.tries);
        else if (s.tries > 1)
            parts << QStringLiteral("попыток: %1").arg(s.tries);
        // Extras count in the comparison: 16 of 16 with one extra, then 16 of 16 clean, still adds
        // "в первой 16 из 16 (лишних: 1)".
        if (s.first != s.last)
            parts << QStringLiteral("в первой ") + resultWords(s.first, i, false);
        lines << stageName(i) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    return lines;
}

QString Attempts::summary() const
{
    const QString text = lines().join(QStringLiteral("; "));
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1) + QLatin1Char('.');
}

} // namespace construction
