#pragma once

#include "engine/values/ctype.h"
#include "engine/values/value_ref.h"

class Expression;
class XCall;

namespace movalt::variables {

// v := FVector(3, 0, 0) or m := Array(3) at the head of a function that fills v and returns it, v
// still holding the container of the call before: a built-in's direct form of several arguments that
// fills a kept container of its kind and size in place, or its refill form, is given v's container
// to fill, which is what the assignment of the call's value into it leaves, without the call's value.

// Whether node is a call that refill may take: of a built-in with a direct form of several
// arguments or a refill form, passing each of its arguments, each a constant or a variable.
bool refillingCall(const Expression& node);

// The assignment target := call (see refillingCall) done by the direct form filling target's
// container in place, given the arguments' Numbers and Reals where they lie: true when done. The
// call's own value, which nothing else may hold, is left as it is; nothing reads it after the
// assignment. False, with nothing changed, where the assignment must be evaluated: another value in
// a slot, a container that the direct form does not fill in place, a callback running, or the
// host's turn due.
bool refill(const XCall& call, values::ValueRef<CType>& target);

}  // namespace movalt::variables
