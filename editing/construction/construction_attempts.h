// The learner's checks of the stages he built by himself in one cycle: for
// each stage the first result and the last, how many checks, whether he had
// the answer shown, and a line of words for each at the cycle's end.
#pragma once

#include "editing/construction/construction_check.h"

#include <QString>
#include <QStringList>

#include <array>

namespace construction {

class Attempts
{
public:
    struct Result
    {
        int right = 0; // earned: the entries «Показать ответ» filled do not count
        int total = 0; // the entries to write
        int extra = 0; // entries written where none goes
        bool allRight() const { return right == total && extra == 0; }
        bool operator==(const Result &o) const { return right == o.right && total == o.total && extra == o.extra; }
        bool operator!=(const Result &o) const { return !(*this == o); }
    };
    struct Stage
    {
        int tries = 0;       // «Проверить» clicks
        bool hinted = false; // «Показать ответ» was used
        Result first;        // the first check, or the fill as it stood when the answer was shown first
        Result last;
        bool recorded() const { return tries > 0 || hinted; }
    };

    // A new cycle: nothing recorded.
    void reset();
    // After «Проверить», with its verdict.
    void checked(const Verdict &verdict);
    // After «Показать ответ», with the verdict showAnswer returned.
    void answerShown(const Verdict &verdict);

    const Stage &stage(int stage) const { return m_stages.at(std::size_t(stage)); }

    // One line per stage built, in the order of the stages, the entries
    // counted as the check counts them:
    // "матрица инцидентности: 16 из 16 единиц, с первой попытки",
    // "матрица смежности: 16 из 16 крестиков X, с третьей попытки, в первой 12 из 16",
    // "списки смежности: 14 из 16 соседей (лишних: 1), попыток: 2, в первой 10 из 16",
    // "список рёбер: 6 из 8 рёбер, с подсказкой".
    QStringList lines() const;
    // The lines as one sentence: "Матрица инцидентности: 16 из 16 единиц, с
    // первой попытки; матрица смежности: 15 из 16 крестиков X." "" when no
    // stage was built.
    QString summary() const;

private:
    void record(const Verdict &verdict);

    std::array<Stage, 4> m_stages {};
};

// "матрица инцидентности", "матрица смежности", "списки смежности", "список рёбер".
QString stageName(int stage);

} // namespace construction
