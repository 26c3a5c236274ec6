#pragma once

namespace movalt::ide {

class DebugList;
class InfoTree;
class RunController;

// Wires the information tree and the debugger list to the run controller: compile results and
// spied values fill them, and a double click on an error, a function or a mark goes to its line.
void linkViews(RunController& controller, InfoTree& tree, DebugList& list);

}  // namespace movalt::ide
