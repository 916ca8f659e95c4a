#include "ui/widgets/lesson_drawing.h"

#include "ui/widgets/graph_view.h"
#include "editing/lesson.h"

namespace lessondrawing {

void follow(GraphView &view, const Lesson &lesson, int changes)
{
    if (changes & Lesson::ClickFailed) {
        view.clearMarks();
    } else if (changes & Lesson::ClickShown) {
        // The end of a cycle commits the rebuilt list anew: nothing of the
        // click stays marked on the drawing of the new list.
        if (lesson.shownClick().cycleEnded)
            view.clearMarks();
        else
            view.setLastClick(lesson.shownClick());
    }
    if (changes & (Lesson::Answer | Lesson::ClickShown | Lesson::Mode)) {
        const SelfCheckSession &check = lesson.selfCheck();
        view.setAnswering(check.isOn() && !lesson.isEditing());
        view.clearAnswer();
        if (check.hasVerdict())
            view.setVerdict(check.verdictAnswer(), check.verdictRight());
        else if (check.isOn() && check.answer().any())
            view.setAnswer(check.answer());
    }
}

} // namespace lessondrawing
