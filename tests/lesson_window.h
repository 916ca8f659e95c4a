// A window with a committed graph, stepped by clicks of «Шаг >>», for the
// suites that check what the window shows of a lesson.
#pragma once

#include "fake_modal_world.h"
#include "ui/window/main_form.h"

struct LessonWindow
{
    FakeModalWorld fake;
    TfrmMain form{fake};
    GraphState &s = form.state();

    explicit LessonWindow(const QStringList &edges = GraphState::defaultEdges())
    {
        s.replaceEdges(edges);
        form.btnOK->click();
    }
    void step(int clicks = 1)
    {
        for (int i = 0; i < clicks; ++i)
            form.btnStep->click();
    }
};
