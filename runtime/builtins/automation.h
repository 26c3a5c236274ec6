#pragma once

#include "engine/functions/native_function.h"

// The automation built-ins: start or reach a server by its ProgID, read and write its properties by
// type, call its methods with arguments from a script array, reach its sub-objects and list its
// functions.
namespace movalt::runtime::builtins {

int OleCreateObject(XUserFunction* node);

int OleSetBoolProp(XUserFunction* node);
int OleSetLongProp(XUserFunction* node);
int OleSetDoubleProp(XUserFunction* node);
int OleSetStringProp(XUserFunction* node);
int OleSetPropArg(XUserFunction* node);

int OleGetBoolProp(XUserFunction* node);
int OleGetLongProp(XUserFunction* node);
int OleGetDoubleProp(XUserFunction* node);
int OleGetStringProp(XUserFunction* node);
int OleGetObjectProp(XUserFunction* node);
int OleGetBoolPropArg(XUserFunction* node);
int OleGetLongPropArg(XUserFunction* node);
int OleGetDoublePropArg(XUserFunction* node);
int OleGetStringPropArg(XUserFunction* node);
int OleGetObjectPropArg(XUserFunction* node);

int OleMethodVoid(XUserFunction* node);
int OleMethodBool(XUserFunction* node);
int OleMethodLong(XUserFunction* node);
int OleMethodDouble(XUserFunction* node);
int OleMethodString(XUserFunction* node);
int OleMethodAutoVal(XUserFunction* node);
int OleMethodObject(XUserFunction* node);
int OleCall(XUserFunction* node);
int OleGetFunctionList(XUserFunction* node);

}  // namespace movalt::runtime::builtins
