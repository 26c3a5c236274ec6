#pragma once

#include "platform/automation/hresult.h"

// Failed automation results become an error box and an OleException.

// Returns result when it is a success code; otherwise ThrowOleError.
movalt::automation::HRESULT CheckOleResult(movalt::automation::HRESULT result,
                                           const char* context = nullptr);
// Shows the error text in a box titled "Error" and throws OleException, unless an exception is
// already on its way up, in which case it does nothing.
void ThrowOleError(movalt::automation::HRESULT result, const char* context);
// "ErrorCode: " and the code in upper-case hexadecimal, at least 8 characters wide, in a buffer of
// size bytes.
void OleErrorText(movalt::automation::HRESULT result, char* buffer, int size);
