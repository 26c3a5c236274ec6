// The display cursor of the trial: a frame that a viewing host would show. This system has no such
// view; the position is never kept.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

int GetCursorPos(XUserFunction* node)
{
    setNumber(node, ::GetDataCursorPos());
    return 0;
}

int SetCursorPos(XUserFunction* node)
{
    int32_t frame = 0;
    if (!frameArgument(node, frame)) return 1;
    ::SetDataCursorPos(frame < 0 ? 0 : frame);
    setNil(node);
    return 0;
}

}  // namespace movalt::runtime::builtins
