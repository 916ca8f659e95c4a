// The verdict on a learner's own fill of a stage's target («Проверить»):
// every cell marked, the score, the mistakes in words by row, a description
// of each cell for a screen reader; and «Показать ответ», which puts the
// answer into every cell that is wrong.
#pragma once

#include "editing/construction/construction_fill.h"
#include "editing/construction/construction_target.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace construction {

enum class Mark {
    Right,        // the learner's entry, where the conversion writes it
    Wrong,        // missing, extra, written in place of another, unfinished
    Given,        // right, but filled by «Показать ответ»: not earned
    EmptyCorrect, // left empty (or " 0" in the incidence matrix) where the conversion writes no mark
};

struct CellVerdict
{
    Mark mark = Mark::EmptyCorrect;
    // Whether the cell counts in the score: it holds an entry the learner had
    // to write (right, given or missing), or an entry that is wrong.
    bool counted = false;
    QString note; // after the dash of the cell's description: "верно", "лишняя", "не хватает 1"…
    QString answer; // of a Wrong cell: what «Показать ответ» puts in ("" takes the entry out)
};

// The score counts the entries the learner had to write: the ones of the
// incidence matrix, the X's of the adjacency matrix (a loop's on the
// diagonal too), the neighbours in the adjacency lists, the edges of the edge
// list. Empty cells where nothing goes count for nothing, so an empty table
// scores 0. An entry written where none goes is extra, a mistake of its own.
// In the lists and the edge list an entry written in place of a missing one
// is one mistake, "V7 вместо V5": a wrong neighbour or edge lacks one and
// takes that one's place; a missing entry with no wrong one in its place
// marks an empty cell of its list, or an empty row. Lists and the edge list
// are sets: another order, a gap in a list, the higher vertex first are
// remarks, no mistakes.
struct Verdict
{
    int stage = -1;
    Kind kind = Kind::Incidence;
    Area area;
    int right = 0; // the entries to write that the learner got right himself
    int given = 0; // the entries to write that «Показать ответ» filled
    int total = 0; // the entries to write
    int extra = 0; // entries written where none goes, not in place of a missing one
    // The edge list: whether the learner's right items stand in the order
    // the conversion writes them. Another order is not counted as a mistake.
    bool orderMatches = true;
    // The mistakes in words, one line per row with a mistake, in the order of
    // the rows ("Строка V3: лишняя 1 в столбце E5; не хватает 1 в столбце
    // E6", "Список V2: V7 вместо V5", "Строка 3: 1;4 вместо 1;3"); in the
    // edge list then the edges missing and the remarks that are no mistakes.
    QStringList lines;
    QVector<CellVerdict> cells; // row-major over the area

    Mark mark(int col, int row) const;
    const CellVerdict &cell(int col, int row) const { return cells.at(area.index(col, row)); }
    bool allRight() const { return right == total && extra == 0; }
    bool complete() const { return right + given == total && extra == 0; }
    // "Верно 14 из 16 единиц", "Верно 7 из 8 рёбер; лишних: 1"; with
    // ", показано: 2" when «Показать ответ» filled entries.
    QString scoreWords() const;
};

// Judges the fill against the target. Edge-list items are unordered pairs:
// "2;0" is the edge 0;2, right, with a remark that the conversion writes the
// lower vertex first.
Verdict check(const Target &target, const LearnerTable &fill);

// Puts the answer of every cell that check finds wrong into it, marked as
// given: the missing entries filled, the extra ones taken out; cells right
// already keep the learner's value and stay his. Returns the verdict on the
// fill that results.
Verdict showAnswer(const Target &target, LearnerTable &fill);

// The cell's accessible description after a check: "V3, E5: 1 — лишняя",
// "V0, V0: O — верно", "Список V2, место 3: V7 — вместо V5",
// "Строка 4: 3;4 — лишнее ребро", "Строка 9: пусто". The verdict must be of
// this fill as it is.
QString describeCell(const Verdict &verdict, const LearnerTable &fill, int col, int row);

// The cell's place and value, as a screen reader says it while the learner
// fills it: "V3, E5: 1", "Список V2, место 3: V4", "Строка 4: пусто".
QString nameCell(const LearnerTable &fill, int col, int row);

// "14 из 16 единиц", "1 из 1 крестика X", "3 из 21 соседа", "7 из 8 рёбер":
// the count of the entries to write, in the noun of the kind.
QString ofEntries(int right, int total, Kind kind);
// "Верно 14 из 16 единиц".
QString countWords(int right, int total, Kind kind);

} // namespace construction
