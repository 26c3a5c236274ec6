#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "engine/functions/native_function.h"

class CController;

// What the automation built-ins share: their object and name arguments, and the guard that turns
// anything a server or the automation layer throws into a run-time error.
namespace movalt::runtime::builtins::automation {

// The longest names the built-ins pass (longer ones are cut).
inline constexpr int32_t nameLimit = 259;

// Argument 0 as a Controller, null when it is none.
CController* controllerArgument(XUserFunction* node);
// The text of String argument i, cut to limit bytes.
std::string nameArgument(XUserFunction* node, int32_t i, int32_t limit = nameLimit);
// An active Controller in argument 0: the object that calls go through; null otherwise.
CController* activeObject(XUserFunction* node);

void reportException(const std::exception& e);

// Runs a callback's work; an exception from the automation layer or a server becomes a run-time
// error (a box and a failed call in check mode) and the result keeps its empty value.
template <class Work>
int guarded(Work work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        reportException(e);
        return 0;
    }
}

}  // namespace movalt::runtime::builtins::automation
