#pragma once

#include <string>
#include <vector>

class Expression;
class XFunction;

namespace movalt::ide {

struct LocalVariable {
    std::string name;
    std::string value;
    int type;
};

// The variables in scope at a statement, innermost block first (a function's parameters and
// locals, then the enclosing blocks), without the program's globals.
std::vector<LocalVariable> localVariablesAt(const Expression* statement);

// The script function whose body holds the statement; null outside any function.
const XFunction* enclosingFunction(const Expression* statement);

}  // namespace movalt::ide
