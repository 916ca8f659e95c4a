// The verdict on a learner's own fill of a stage's target («Проверить»):
// every cell marked, the score, the mistakes in words by row, a description
// of each cell for a screen reader; and «Показать ответ», which puts the
// right value into every cell that lacks it.
#pragma once

#include "editing/construction/construction_fill.h"
#include "editing/construction/construction_target.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace construction {

enum class Mark {
    Right,        // the learner's mark, where the conversion writes it
    Wrong,        // missing, extra, another value, out of place
    Given,        // right, but filled by «Показать ответ»: not earned
    EmptyCorrect, // left empty (or " 0" in the incidence matrix) where the conversion writes no mark
};

struct CellVerdict
{
    Mark mark = Mark::EmptyCorrect;
    // Whether the cell counts in the score. Every cell of a table does; in the
    // edge list the empty rows do not.
    bool counted = true;
    QString note; // after the dash of the cell's description: "верно", "лишняя", "не хватает 1"…
};

// Which cells count: every cell of the area, each of which the stage may
// write — 10 × CountE in the incidence matrix (empty equals " 0"), all 100 of
// the adjacency matrix (the diagonal too, where a loop puts its X; its " O"
// equals empty), all 100 of the adjacency lists (ten entries per row, the
// tenth for a vertex with a loop and all nine others). In the edge list the
// target's items and every item the learner wrote beyond them (an extra or
// repeated edge, an unfinished pair) count; empty rows do not.
struct Verdict
{
    int stage = -1;
    Kind kind = Kind::Incidence;
    Area area;
    int right = 0; // counted cells the learner got right himself (Right and EmptyCorrect)
    int given = 0; // counted cells that are right because «Показать ответ» filled them
    int total = 0;
    // The edge list: whether the learner's right items stand in the order
    // the conversion writes them. Another order is not counted as a mistake.
    bool orderMatches = true;
    // The mistakes in words: a table one line per row with a mistake, in the
    // order of the rows ("Строка V3: лишняя 1 в столбце E5; не хватает 1 в
    // столбце E6", "Список V2: не хватает V5"); the edge list one line, with
    // the remarks that are not mistakes at its end.
    QStringList lines;
    QVector<CellVerdict> cells; // row-major over the area

    Mark mark(int col, int row) const;
    const CellVerdict &cell(int col, int row) const { return cells.at(area.index(col, row)); }
    bool allRight() const { return right == total; }
    bool complete() const { return right + given == total; }
    // "Верно 78 из 80 клеток", "Верно 7 из 8 рёбер"; with ", показано: 10"
    // when «Показать ответ» filled cells.
    QString scoreWords() const;
};

// Judges the fill against the target. Edge-list items are unordered pairs:
// "2;0" is the edge 0;2, right, with a remark that the conversion writes the
// lower vertex first.
Verdict check(const Target &target, const LearnerTable &fill);

// Puts the right value into every cell that check finds wrong, marked as
// given; cells right already keep the learner's value and stay his. In the
// edge list the missing items take the places of the wrong ones, then of
// the empty rows. Returns the verdict on the fill that results.
Verdict showAnswer(const Target &target, LearnerTable &fill);

// The cell's accessible description after a check: "V3, E5: 1 — лишняя",
// "V0, V0: O — верно", "Список V2, место 3: V4 — неверно",
// "Строка 4: 3;4 — лишнее ребро", "Строка 9: пусто". The verdict must be of
// this fill as it is.
QString describeCell(const Verdict &verdict, const LearnerTable &fill, int col, int row);

// The cell's place and value, as a screen reader says it while the learner
// fills it: "V3, E5: 1", "Список V2, место 3: V4", "Строка 4: пусто".
QString nameCell(const LearnerTable &fill, int col, int row);

// "Верно 1 из 1 клетки", "Верно 2 из 21 клетки", "Верно 5 из 80 клеток";
// the edge list counts "рёбер" ("из 1 ребра").
QString countWords(int right, int total, Kind kind);

} // namespace construction
