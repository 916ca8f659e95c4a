/*
 * Puts a LearnerTable behind Qt's table model interface and keeps the last verdict beside it.
 * Model indexes count from 0 and are shifted by the area's first column and row to reach the fill.
 * An entry changes the fill, then edited records the cell so that data withholds its verdict;
 * check and showAnswer judge the whole table and empty that record. start and stop swap the table
 * inside a model reset, while the attempts outlive both.
 */
#include "editing/construction/construction_model.h"

#include "views/graph_state.h"
#include "views/tokens.h"

namespace construction {

Model::Model(QObject *parent) : QAbstractTableModel(parent) {}

QString Model::start(const GraphState &state)
{
    // Asked before anything is touched: when the stage cannot be built, the table already standing
    // and its verdict stay.
    const QString reason = unavailableReason(state);
    if (!reason.isEmpty())
        return reason;
    // The row and column counts follow m_active and the fill's area, so all of these change
    // between the begin and the end of the reset.
    beginResetModel();
    m_target = expected(state);
    m_fill = LearnerTable(m_target);
    m_verdict = {};
    m_hasVerdict = false;
    m_changedSinceCheck.clear();
    m_active = true;
    m_closed = false;
    endResetModel();
    emit verdictChanged();
    return QString();
}

void Model::stop()
{
    // With no table there is nothing to reset, and verdictChanged is not sent.
    if (!m_active)
        return;
    beginResetModel();
    m_active = false;
    m_target = {};
    m_fill = {};
    m_verdict = {};
    m_hasVerdict = false;
    m_changedSinceCheck.clear();
    endResetModel();
    emit verdictChanged();
}

QModelIndex Model::keyPress(const QModelIndex &at, int key, const QString &text)
{
    if (!isOpen() || !at.isValid())
        return {};
    const int col = colOf(at);
    const int row = rowOf(at);
    // The cell the key may change: Backspace on an empty cell clears the one before.
    const QPoint changed = key == Qt::Key_Backspace && m_fill.value(col, row).isEmpty() ? m_fill.previous(col, row)
                                                                                        : QPoint(col, row);
    const QString before = m_fill.value(changed.x(), changed.y());
    const LearnerTable::Entry entry = m_fill.keyPress(col, row, key, text);
    if (!entry.taken)
        return {};
    // A key can be taken without changing the value, such as a separator or 1 typed over " 1"; the
    // cell then keeps its verdict.
    if (m_fill.value(changed.x(), changed.y()) != before)
        edited(indexOf(changed.x(), changed.y()));
    return indexOf(entry.col, entry.row);
}

QModelIndex Model::indexOf(int col, int row) const
{
    // The reverse of colOf and rowOf: in an area whose first column is 1, column 3 is model column
    // 2.
    return index(row - m_fill.area().firstRow, col - m_fill.area().firstCol);
}

bool Model::click(const QModelIndex &at)
{
    // The validity test must come before colOf and rowOf, and the click itself happens in this
    // condition. A click that is taken always changes the value, so no comparison is needed as in
    // keyPress.
    if (!isOpen() || !at.isValid() || !m_fill.click(colOf(at), rowOf(at)))
        return false;
    edited(at);
    return true;
}

void Model::edited(const QModelIndex &at)
{
    // Recorded before the signal, because a view may ask data for the mark as soon as it hears of
    // the change. Putting the old value back does not take the cell out of the set.
    m_changedSinceCheck.insert(m_fill.area().index(colOf(at), rowOf(at)));
    emit dataChanged(at, at);
}

const Verdict &Model::check()
{
    // Tests m_active and not isOpen, so a closed table can still be judged. The attempts are told
    // before judged sends verdictChanged, so its listeners find them up to date.
    if (m_active) {
        m_verdict = construction::check(m_target, m_fill);
        m_attempts.checked(m_verdict);
        judged(m_verdict);
    }
    return m_verdict;
}

const Verdict &Model::showAnswer()
{
    if (m_active) {
        // This writes into the fill as well; the dataChanged over the whole table in judged covers
        // the values put in.
        m_verdict = construction::showAnswer(m_target, m_fill);
        m_attempts.answerShown(m_verdict);
        judged(m_verdict);
    }
    return m_verdict;
}

void Model::judged(const Verdict &)
{
    m_hasVerdict = true;
    m_changedSinceCheck.clear();
    // An area without cells has no corner indexes to name in the signal.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit verdictChanged();
}

QStringList Model::verdictLines() const
{
    if (!m_hasVerdict)
        return {};
    // The lines tell of the table as it was when judged; later entries do not remove them, though
    // the changed cells lose their marks.
    return QStringList{m_verdict.scoreWords()} + m_verdict.lines;
}

QString Model::entryHint() const
{
    switch (m_fill.kind()) {
    case Kind::Incidence: return QStringLiteral("сюда пишут 1 или 0, Delete стирает");
    case Kind::Adjacency: return QStringLiteral("сюда пишут X, Delete стирает");
    case Kind::Lists: return QStringLiteral("сюда пишут цифру вершины, Delete стирает");
    case Kind::Edges: return QStringLiteral("сюда пишут две цифры ребра, Delete стирает");
    }
    return QString();
}

void Model::newCycle()
{
    m_attempts.reset();
}

QString Model::spokenCell(const QModelIndex &at) const
{
    return at.isValid() ? nameCell(m_fill, colOf(at), rowOf(at)) : QString();
}

int Model::rowCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() || !m_active ? 0 : m_fill.area().rows;
}

int Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_active ? 0 : m_fill.area().cols;
}

QVariant Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_active)
        return {};
    const int col = colOf(index);
    const int row = rowOf(index);
    // One test for the note, the tooltip and the mark: describeCell needs a verdict that matches
    // the cell's present value.
    const bool judgedNow = m_hasVerdict && !m_changedSinceCheck.contains(m_fill.area().index(col, row));
    switch (role) {
    case Qt::DisplayRole:
        return m_fill.text(col, row);
    case Qt::AccessibleTextRole:
        return spokenCell(index);
    case Qt::AccessibleDescriptionRole:
        if (!judgedNow)
            return QString();
        // A given cell without a note would otherwise have nothing to tell a screen reader.
        if (m_verdict.mark(col, row) == Mark::Given && m_verdict.cell(col, row).note.isEmpty())
            return QStringLiteral("показано");
        return m_verdict.cell(col, row).note;
    case Qt::ToolTipRole:
        return judgedNow ? describeCell(m_verdict, m_fill, col, row) : QVariant();
    case MarkRole:
        return judgedNow ? int(m_verdict.mark(col, row)) : -1;
    default:
        return {};
    }
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_active || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Area &area = m_fill.area();
    switch (m_fill.kind()) {
    case Kind::Incidence:
        // Edge numbers start from the area's first column, so with firstCol 1 section 0 is edge 1;
        // vertices are numbered by the section itself.
        return orientation == Qt::Horizontal ? token::edge(area.firstCol + section) : token::vertex(section);
    case Kind::Adjacency:
        return token::vertex(section);
    case Kind::Lists:
        return orientation == Qt::Vertical ? token::vertex(section) : QVariant(QString::number(section + 1));
    case Kind::Edges:
        return QString::number(section + 1);
    }
    return {};
}

Qt::ItemFlags Model::flags(const QModelIndex &index) const
{
    // Without the editable flag views open no editor of their own; entries come through keyPress
    // and click.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace construction
