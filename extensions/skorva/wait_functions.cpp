// WaitKey and WaitMouse as scripts call them.
#include "engine/values/clong.h"
#include "extensions/skorva/skorva_arguments.h"
#include "extensions/skorva/skorva_functions.h"
#include "extensions/skorva/waits.h"

namespace movalt::skorva {

namespace {

// Adds the numbers to the call's result array in the order listed, so each caller's list decides
// at which position a script finds each value.
void giveNumbers(XUserFunction* node, std::initializer_list<int32_t> numbers)
{
    CArray& result = arrayResult(node);
    for (const int32_t number : numbers) result.add(values::makeValue<CLong>(number));
}

}  // namespace

int WaitKey(XUserFunction* node)
{
    const auto ms = numberAt(node, 0);
    // A first argument that yields no number ends the call with 1, before any waiting and before
    // the result array is asked for.
    if (!ms) return 1;
    const KeyWait wait = waitKey(*ms);
    giveNumbers(node, {wait.time, wait.key});
    return 0;
}

int WaitMouse(XUserFunction* node)
{
    const auto ms = numberAt(node, 0);
    if (!ms) return 1;
    const MouseWait wait = waitMouse(*ms);
    giveNumbers(node, {wait.time, wait.x, wait.y, wait.message});
    return 0;
}

}  // namespace movalt::skorva
