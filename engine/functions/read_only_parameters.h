#pragma once

#include <cstdint>

class XFunction;

namespace movalt::functions {

// The parameters (the first 64, a bit each) that nothing in the function's tree can write: every
// node naming one is a plain read, neither assigned nor the container of an element write, and is
// passed to no call but a call of the function itself at the position of another such parameter,
// or a built-in with a direct form, which only reads its arguments (any other callee could take it
// by reference and write it). A recursive activation may then hold the caller's String in such a
// parameter instead of a copy (see XCall::bindOwnArguments).
uint64_t readOnlyParameters(XFunction& function);

}  // namespace movalt::functions
