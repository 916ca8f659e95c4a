// The stage indicator's states and transitions as data: which view names the
// two labels get and which arrows are painted in which colour, in order. The
// window applies a transition to its labels and arrows with PaintArrow.
#pragma once

#include <QString>
#include <vector>

namespace stage {

enum class Head { Arrow1, Arrow2, Arrow3, Arrow4 };
enum class Shaft { Arrow1, Arrow2, Arrow3, Arrow4_1, Arrow4_2, Arrow4_3 };

struct Paint
{
    Head head;
    Shaft shaft;
    bool red; // red for the running conversion, black for the others
};

struct Transition
{
    QString curView;
    QString nextView;
    std::vector<Paint> paints; // in the order they are made
};

// "Список рёбер", "Матрица инцидентности", "Матрица смежности", "Списки смежности".
QString viewName(int representation);

// Back to stage 0 from any state: repaints all four arrows.
Transition reset();
// The end of stage fromStage (0, 1 or 2): repaints the arrow going off and the one coming on.
Transition advance(int fromStage);
// Straight into the state of stage (0 to 3), from any state: repaints all four
// arrows. For going back through the clicks.
Transition stateOf(int stage);

} // namespace stage
