#pragma once

namespace movalt::ide {

class DebugList;
class InfoTree;
class OutputPanes;
class RunController;

// Wires the information tree and the debugger list to the run controller: compile results and
// spied values fill them, a double click on an error, a function or a mark goes to its line, and
// the documentation of a function or module asked for in the tree is shown.
void linkViews(RunController& controller, InfoTree& tree, DebugList& list, OutputPanes& panes);

}  // namespace movalt::ide
