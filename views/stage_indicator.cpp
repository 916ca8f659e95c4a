/*
 * Builds label texts and arrow colours as plain values and keeps no state, so the caller has to
 * track the stage. advance() lists just the arrows that change, so its result is right only over
 * the colours of fromStage; reset() and stateOf() list every shaft and need no such history.
 */
#include "views/stage_indicator.h"

#include <algorithm>

namespace stage {

QString viewName(int representation)
{
    // The remainder closes the cycle: stateOf(3) asks for view 4, and 4 % 4 = 0 gives the edge
    // list again.
    switch (representation % 4) {
    case 0: return QStringLiteral("Список рёбер");
    case 1: return QStringLiteral("Матрица инцидентности");
    case 2: return QStringLiteral("Матрица смежности");
    default: return QStringLiteral("Списки смежности");
    }
}

Transition reset()
{
    return {viewName(0), viewName(1),
            {{Head::Arrow1, Shaft::Arrow1, true},
             {Head::Arrow2, Shaft::Arrow2, false},
             {Head::Arrow3, Shaft::Arrow3, false},
             {Head::Arrow4, Shaft::Arrow4_1, false},
             {Head::Arrow4, Shaft::Arrow4_2, false},
             {Head::Arrow4, Shaft::Arrow4_3, false}}};
}

Transition advance(int fromStage)
{
    switch (fromStage) {
    case 0:
        return {viewName(1), viewName(2),
                {{Head::Arrow1, Shaft::Arrow1, false}, {Head::Arrow2, Shaft::Arrow2, true}}};
    case 1:
        return {viewName(2), viewName(3),
                {{Head::Arrow2, Shaft::Arrow2, false}, {Head::Arrow3, Shaft::Arrow3, true}}};
    default:
        return {viewName(3), viewName(0),
                {{Head::Arrow3, Shaft::Arrow3, false},
                 {Head::Arrow4, Shaft::Arrow4_1, true},
                 {Head::Arrow4, Shaft::Arrow4_2, true},
                 {Head::Arrow4, Shaft::Arrow4_3, true}}};
    }
}

Transition stateOf(int stage)
{
    stage = std::clamp(stage, 0, 3);
    Transition t = reset();
    t.curView = viewName(stage);
    t.nextView = viewName(stage + 1);
    // reset() paints arrow 1 red and the others black, arrow 4 shaft by shaft.
    for (Paint &p : t.paints) {
        // Matching by head gives the three Arrow4 entries the same number, 3, so its shafts turn
        // red together at stage 3.
        const int arrow = p.head == Head::Arrow1 ? 0 : p.head == Head::Arrow2 ? 1 : p.head == Head::Arrow3 ? 2 : 3;
        p.red = arrow == stage;
    }
    return t;
}

} // namespace stage
