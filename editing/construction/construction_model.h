// «Построй сам» as the window shows it: the learner's table over the running
// stage's target while he builds it, the verdict of his last check, and his
// checks over the cycle. A table model whose rows and columns are the
// target's area; the window's view shows it in place of the target view.
#pragma once

#include "editing/construction/construction_attempts.h"
#include "editing/construction/construction_check.h"
#include "editing/construction/construction_fill.h"
#include "editing/construction/construction_target.h"

#include <QAbstractTableModel>
#include <QSet>

class GraphState;

namespace construction {

class Model : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The verdict's mark of a cell (a Mark as int), or -1: not checked, or
    // changed since the check.
    static constexpr int MarkRole = Qt::UserRole + 40;

    explicit Model(QObject *parent = nullptr);

    // A table stands (being built, or closed and still on show).
    bool isActive() const { return m_active; }
    // The learner builds it: his keys and clicks go into it.
    bool isOpen() const { return m_active && !m_closed; }
    // Ends the building but keeps the table and its verdict on show.
    void close() { m_closed = true; }
    // Starts building the running stage's target with an empty table; the
    // reason it cannot, in a sentence, when it cannot ("" when started).
    QString start(const GraphState &state);
    // The table goes; the cycle's checks stay.
    void stop();

    const Target &target() const { return m_target; }
    const LearnerTable &fill() const { return m_fill; }
    // Whether the last check (or «Показать ответ») stands, and its verdict.
    bool hasVerdict() const { return m_hasVerdict; }
    // Whether the learner changed a cell since the last check.
    bool changedSinceCheck() const { return !m_changedSinceCheck.isEmpty(); }
    // What a cell takes, for a key it refused: "1 или 0", "X"…
    QString entryHint() const;
    const Verdict &verdict() const { return m_verdict; }

    // The learner's entry, at a cell of the model: a key (typed text, Delete,
    // Backspace) and a click. A key gives the cell the keys go on in (the
    // next one after a whole entry, LearnerTable::keyPress), and an invalid
    // index where the cell takes nothing of it; a click false.
    QModelIndex keyPress(const QModelIndex &at, int key, const QString &text);
    bool click(const QModelIndex &at);

    // «Проверить» and «Показать ответ»: every cell judged, the checks of the
    // cycle told.
    const Verdict &check();
    const Verdict &showAnswer();
    // The score and the mistakes in words, one line each: for the window and
    // for a screen reader.
    QStringList verdictLines() const;

    // The cycle's checks, and the line that sums them up at its end; a new
    // cycle starts them over.
    const Attempts &attempts() const { return m_attempts; }
    void newCycle();

    // The cell's place and value: "V3, E5: 1".
    QString spokenCell(const QModelIndex &at) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The verdict came or went.
    void verdictChanged();

private:
    int colOf(const QModelIndex &at) const { return m_fill.area().firstCol + at.column(); }
    int rowOf(const QModelIndex &at) const { return m_fill.area().firstRow + at.row(); }
    // After an entry: the cell's verdict no longer stands.
    void edited(const QModelIndex &at);
    QModelIndex indexOf(int col, int row) const;
    void judged(const Verdict &verdict);

    bool m_active = false;
    bool m_closed = false;
    Target m_target;
    LearnerTable m_fill;
    Verdict m_verdict;
    bool m_hasVerdict = false;
    QSet<int> m_changedSinceCheck; // area indexes
    Attempts m_attempts;
};

} // namespace construction
