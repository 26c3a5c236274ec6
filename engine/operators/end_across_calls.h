#pragma once

class Expression;
class Var;

namespace movalt::operators {

// Whether a counted loop's computed end (arithmetic over constants, variables, their elements and
// the sizes that natives give of them, as SizeOf(node.children) - 1) has the same value after any
// pass of body as before it, though body may call script functions: nothing that body runs, down
// every call, assigns a global or a parameter or writes an element or a field of one, or calls a
// native that could change its arguments; and body neither assigns counter nor assigns or writes
// into a variable that end reads. Each activation of a function has locals of its own, and a local
// shares its value with no other variable, so a callee's assignments and writes of its locals, its
// own recursion's included, leave the loop's frame alone. loop is the FOR whose end it is.
bool endSurvivesBody(Expression& end, Expression& body, const Var& counter, Expression& loop);

}  // namespace movalt::operators
