#pragma once

class Expression;
class Var;

namespace movalt::operators {

// Whether a counted loop's computed end (arithmetic over constants, variables, their elements and
// the sizes that natives give of them, as SizeOf(node.children) - 1) has the same value after any
// pass of body as before it, though body may call script functions: nothing that body runs, down
// every call, writes an element or a field, assigns a global or a parameter, or calls a native that
// could change its arguments; and body assigns neither counter nor a variable that end reads. Each
// activation of a function has locals of its own, so a callee's assignments of its locals, its own
// recursion's included, leave the loop's frame alone. loop is the FOR whose end it is.
bool endSurvivesBody(Expression& end, Expression& body, const Var& counter, Expression& loop);

}  // namespace movalt::operators
