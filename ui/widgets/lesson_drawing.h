// A drawing of the graph following the lesson: the marks of the click on
// show and, in the self-check, the learner's answer or the verdict's rings.
// Shared by the window's drawing and the close-up's.
#pragma once

class GraphView;
class Lesson;

namespace lessondrawing {

// Shows what the changes (Lesson::Change flags) touched.
void follow(GraphView &view, const Lesson &lesson, int changes);

} // namespace lessondrawing
