// The events of the current trial: a list in order of insertion, each a text and a frame. Events are
// found by their position in the list (counted from 0), by their text or by their frame.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/arithmetic.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

int SetEventPosition(XUserFunction* node)
{
    // The count is tested before any argument is read, and both refusals return 1 so that the run
    // stops at this call's error.
    if (node->ArgCount() < 2) return wrongCount(node);
    const CType* frame = node->Arg(0);
    // A frame argument without a value raises its own run-time error here, while a missing text
    // goes through wrongCount.
    if (!frame) {
        _RunTimeErrorFunction("Wrong number of argument", node->GetName());
        return 1;
    }
    const CType* text = node->Arg(1);
    if (!text) return wrongCount(node);
    if (text->TypeCode() != CType::StringCode) return wrongArgument(node);
    // Only the text has its type checked. The frame is taken from whatever value was passed
    // through AsDouble and then cut to an integer, so a Real of 12.9 is sent on as frame 12.
    setBool(node, ::SetEventPos(movalt::platform::truncToInt32(frame->AsDouble()), textArgument(node, 1).c_str()));
    return 0;
}

int GetEventPosition(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    setNumber(node, ::GetEventPos(textArgument(node, 0).c_str()));
    return 0;
}

// Walks the whole list by position and gathers the frames into the emptied result array.
int GetEventPositions(XUserFunction* node)
{
    CArray& frames = emptyArrayResult(node);
    const int32_t events = ::GetEventNb();
    for (int32_t i = 0; i < events; ++i) {
        const int32_t frame = ::GetEventPos(i);
        // A frame of -1 is left out, so the array can be shorter than the event count and its
        // indices need not match positions in the list. With frames 10, -1 and 30 the script gets
        // 10 and 30, and 30 stands at index 1 instead of 2.
        if (frame != -1) frames.add(movalt::values::makeValue<CLong>(frame));
    }
    return 0;
}

int GetEventNumber(XUserFunction* node)
{
    setNumber(node, ::GetEventNb());
    return 0;
}

int GetEventNames(XUserFunction* node)
{
    CArray& names = emptyArrayResult(node);
    const int32_t events = ::GetEventNb();
    for (int32_t i = 0; i < events; ++i) {
        // Each event gets a freshly emptied buffer. A name is added only when the engine reports
        // success, so this array can also be shorter than the event count.
        char name[movalt::data_file::nameBufferSize] = "";
        if (::GetEventName(i, name)) names.add(movalt::values::makeValue<CString>(name));
    }
    return 0;
}

int GetEventNameFromFrame(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    char name[movalt::data_file::nameBufferSize] = "";
    // A lookup that fails gives the empty text and still returns 0: the script sees no error, only
    // an empty name.
    setText(node, ::GetEventNameFromFrame(numberArgument(node, 0), name) ? name : "");
    return 0;
}

int GetEventName(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    char name[movalt::data_file::nameBufferSize] = "";
    setText(node, ::GetEventName(numberArgument(node, 0), name) ? name : "");
    return 0;
}

int DeleteEvent(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    setBool(node, ::DeleteEvent(numberArgument(node, 0)));
    return 0;
}

}  // namespace movalt::runtime::builtins
