/*
 * Replays the step-by-step conversion on a fresh GraphState and copies each table out at the click
 * that completes it. The edges come from the seed and the variant's number, pass through solve,
 * and the number is filled in last, since solve leaves it at 0. The remaining functions do page
 * arithmetic and check the requested count.
 */
#include "editing/variant_data.h"

#include "editing/edge_editor.h"
#include "editing/practice_graph.h"
#include "views/graph_state.h"
#include "views/stepper.h"

namespace variants {

QStringList edgesOf(quint64 seed, int number)
{
    // Numbers start at 1 but nthSeed counts from 0, so variant 1 uses n = 0; a number of 0 would
    // wrap to a huge unsigned value.
    return practice::randomGraph(practice::nthSeed(seed, quint64(number - 1)));
}

Variant solve(const QStringList &edges)
{
    GraphState s;
    s.FormCreate();
    s.replaceEdges(edges);
    editor::commitViews(s);

    // Each stage empties the table it read when it ends: a table is whole
    // just after the click that ends the stage writing it.
    Variant v;
    v.edges = edges;
    const int clicks = stepper::clicksPerCycle(s.CountE, stepper::rebuiltEdges(edges));
    for (int i = 0; i < clicks; ++i) {
        const StepReport report = stepper::stepClick(s);
        if (report.cycleEnded || !report.stageEnded)
            continue;
        for (int row = 0; row < Vertices; ++row) {
            QStringList cells;
            switch (report.stage) {
            case 0:
                for (int col = 1; col <= s.CountE; ++col)
                    cells << s.gridmi.Cells(col, row + 1);
                v.incidence << cells;
                break;
            case 1:
                for (int col = 1; col <= Vertices; ++col)
                    cells << s.gridms.Cells(col, row + 1);
                v.adjacency << cells;
                break;
            case 2:
                // Unlike the other two tables, this one is read without a row offset: vertex 0 is
                // in row 0.
                for (int col = 1; col < s.gridls.ColCount(); ++col)
                    cells << s.gridls.Cells(col, row);
                v.lists << cells;
                break;
            default:
                break;
            }
        }
        if (report.stage == 2)
            break;
    }
    return v;
}

Variant variant(quint64 seed, int number)
{
    Variant v = solve(edgesOf(seed, number));
    v.number = number;
    return v;
}

int answerPages(int count)
{
    // Rounds up: 4 variants give (4 + 2) / 3 = 2 answer pages, 3 give 1 and 0 gives none.
    return (count + KeysPerPage - 1) / KeysPerPage;
}

int pageCount(int count)
{
    return count + answerPages(count);
}

QString countRefusal(int count)
{
    if (count >= FewestVariants && count <= MostVariants)
        return QString();
    return QStringLiteral("Число вариантов должно быть от %1 до %2, а не %3.")
        .arg(FewestVariants)
        .arg(MostVariants)
        .arg(count);
}

} // namespace variants
