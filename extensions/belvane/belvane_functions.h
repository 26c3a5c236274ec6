#pragma once

#include "engine/functions/native_function.h"

// The script functions of the skeleton-file module.
namespace movalt::belvane {

// vskOpen(path): the handle of the opened file, or -1 (a box tells why the file could not be read;
// none when every handle is taken).
int vskOpen(XUserFunction* node);
// vskClose(handle): true when the handle was open.
int vskClose(XUserFunction* node);
// vskGetMarkerNames(handle): an Array of the marker names in file order (empty for no open handle).
int vskGetMarkerNames(XUserFunction* node);
// vskGetParameterValue(handle, name): the value of the first parameter of that name (any case), 0.0
// when there is none.
int vskGetParameterValue(XUserFunction* node);

}  // namespace movalt::belvane
