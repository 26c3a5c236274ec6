#pragma once

#include <set>
#include <string_view>

class CalcPlus;

namespace movalt::ide {

// The lines (1-based) of a compiled program's file that hold a statement, where the debugger can
// stop; file is compared as the engine names files.
std::set<int> statementLines(CalcPlus& program, std::string_view file);

}  // namespace movalt::ide
