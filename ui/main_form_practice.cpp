// Practising alone: the self-check mode, in which the learner answers before
// each click what it will write, and the practice graphs (a random graph,
// edges pasted from a slide).
#include "editing/edge_file.h"
#include "editing/practice_graph.h"
#include "ui/close_up.h"
#include "ui/graph_view.h"
#include "ui/main_form.h"
#include "views/step_summary.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>

QList<GraphView *> TfrmMain::drawings() const
{
    QList<GraphView *> all {graphView};
    if (m_closeUp)
        all << m_closeUp->drawing();
    return all;
}

void TfrmMain::setSelfCheck(bool on)
{
    if (on && m_editingMode)
        on = false;
    const bool was = m_selfCheck;
    if (on != m_selfCheck) {
        m_selfCheck = on;
        // Turning it on starts the tally; turning it off clears the answer and the rings.
        if (on)
            m_tally.reset();
        m_tallyCyclePending = false;
        m_answer.reset();
        m_verdictWords.clear();
        for (GraphView *drawing : drawings()) {
            drawing->clearAnswer();
            drawing->setAnswering(on);
        }
        lblScore->setCaption(selfcheck::tallyWords(m_tally.right(), m_tally.answered()));
    }
    const bool changed = was != m_selfCheck;
    updateLectureControls();
    refreshSummary();
    // Heard as well: the mode, and with it the first question.
    if (changed)
        say(m_selfCheck ? QStringLiteral("Проверь себя: включено\n") + lblStepSummary->text().section(QLatin1Char('\n'), 1)
                        : QStringLiteral("Проверь себя: выключено"));
}

void TfrmMain::toggleAnswer(int vertex)
{
    if (!m_selfCheck || m_editingMode || vertex < 0 || vertex >= Vertices)
        return;
    m_answer.flip(std::size_t(vertex));
    m_verdictWords.clear();
    for (GraphView *drawing : drawings()) {
        drawing->clearAnswer();
        drawing->setAnswer(m_answer);
    }
    refreshSummary();
    say(selfcheck::answerWords(m_answer));
}

void TfrmMain::judgeClick(const StepReport &report, bool judged)
{
    m_verdictWords.clear();
    if (!m_selfCheck)
        return;
    for (GraphView *drawing : drawings())
        drawing->clearAnswer();
    if (judged && report.stage >= 0) {
        const selfcheck::Verdict verdict = selfcheck::judge(m_answer, report);
        // The tally belongs to the cycle: the first answer after a restart starts it anew.
        if (m_tallyCyclePending) {
            m_tally.reset();
            m_tallyCyclePending = false;
        }
        // Only the first answer to a click counts; an answer after going back shows its verdict alone.
        m_tally.record(m_history.count(), verdict.right);
        m_tallyCyclePending = report.cycleEnded;
        const selfcheck::VertexSet expected = selfcheck::expected(report);
        for (GraphView *drawing : drawings())
            drawing->setVerdict(expected, m_answer & ~expected);
        m_verdictWords = verdict.words;
    }
    m_answer.reset();
    lblScore->setCaption(selfcheck::tallyWords(m_tally.right(), m_tally.answered()));
}

void TfrmMain::setRandomSeed(quint64 seed)
{
    m_seed = seed;
    m_seeded = true;
    m_randomGraphs = 0;
}

void TfrmMain::fillRandomGraph()
{
    if (!m_editingMode)
        return;
    const quint64 seed =
        m_seeded ? practice::nthSeed(m_seed, m_randomGraphs++) : QRandomGenerator::system()->generate64();
    m_state.replaceEdges(practice::randomGraph(seed));
    say(summary::graphFilled(m_state.CountE));
}

void TfrmMain::pasteEdges()
{
    if (!m_editingMode)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    // Read whole before anything changes: a text that breaks the rules leaves the list as it was.
    const std::vector<edgefile::VertexPair> pairs = edgefile::readText(text);
    if (pairs.empty()) {
        showError(QStringLiteral("В буфере обмена нет рёбер"),
                  QStringLiteral("Скопируйте пары номеров вершин, например «0 2» в каждой строке."));
        return;
    }
    QStringList items = m_state.lb.items();
    items << edgefile::itemsOf(pairs);
    m_state.replaceEdges(items);
    say(summary::edgesPasted(int(pairs.size())));
}
