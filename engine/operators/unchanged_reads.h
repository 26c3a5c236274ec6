#pragma once

#include <initializer_list>

#include "engine/values/value_ref.h"

class CType;
class Expression;

namespace movalt::operators {

// Whether node reads nothing but constants, arithmetic, natives given one variable, and variables
// whose values live in none of changed: a value that a loop's passes leave as it is when they change
// only those variables. A native given a variable counts because forms compute such a call only by
// the native's direct form, whose value depends on its argument alone.
bool readsOnlyUnchanged(Expression& node, std::initializer_list<const values::ValueRef<CType>*> changed);

}  // namespace movalt::operators
