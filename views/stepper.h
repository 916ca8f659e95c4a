// The step-by-step conversion around edge list -> incidence matrix ->
// adjacency matrix -> adjacency lists -> edge list, one step per click.
// All its state is in GraphState; the window supplies what it needs of the
// screen through StepperHost.
#pragma once

#include "views/graph_state.h"

class StepperHost
{
public:
    virtual ~StepperHost() = default;
    // The click that ends stage fromStage (0, 1 or 2) moves the indicator on.
    virtual void stageEnded(int fromStage) = 0;
    // The restart at the end of a cycle: the re-edit, the commit, then the
    // focus to the step button.
    virtual void reEdit() = 0;
    virtual void commit() = 0;
    virtual void focusStepButton() = 0;
};

namespace stepper {

// One click of the step button. Throws ListIndexError or ConvertError where an
// item of the edit list cannot be read; cells written before stay written.
void stepClick(GraphState &state, StepperHost &host);

// True when lbE holds an item equal to text.
bool ItemInLbE(const GraphState &state, const QString &text);

// The row after which stage 2 ends: every vertex row is visited, and with
// CountE of 10 or more one click per edge beyond them.
int stageTwoEnd(int countE);

} // namespace stepper
