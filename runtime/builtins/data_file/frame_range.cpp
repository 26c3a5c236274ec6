// The frame range of the current trial.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "platform/arithmetic.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file/arguments.h"

namespace movalt::runtime::builtins {

using namespace data_file;

// Both numbers go to the data API as given, without the limits that SetFirstFrame and SetLastFrame
// apply.
int CutBorder(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::NumberCode})) return 1;
    ::CutDataBorder(numberArgument(node, 0), numberArgument(node, 1));
    setNil(node);
    return 0;
}

int GetFirstFrame(XUserFunction* node)
{
    setNumber(node, ::GetDataFirstFrame());
    return 0;
}

int GetLastFrame(XUserFunction* node)
{
    setNumber(node, ::GetDataLastFrame());
    return 0;
}

// Accepts a value of any type: 7.8 sets frame 7 and -3 sets frame 0. The last frame is not
// compared here.
int SetFirstFrame(XUserFunction* node)
{
    int32_t first = 0;
    if (!frameArgument(node, first)) return 1;
    ::SetDataFirstFrame(first < 0 ? 0 : first);
    setNil(node);
    return 0;
}

int SetLastFrame(XUserFunction* node)
{
    int32_t last = 0;
    if (!frameArgument(node, last)) return 1;
    // The limit is the first frame as it stands now, so a script that changes both should set the
    // first one before the last. With first frame 10, a last frame of 4 becomes 11, while 10 is
    // kept.
    const int32_t first = ::GetDataFirstFrame();
    ::SetDataLastFrame(last < first ? movalt::platform::addInt32(first, 1) : last);
    setNil(node);
    return 0;
}

}  // namespace movalt::runtime::builtins
