#include "engine/ole_errors.h"

#include <cstdio>
#include <exception>

#include "engine/host_link.h"
#include "platform/message_box.h"

using movalt::automation::HRESULT;

HRESULT CheckOleResult(HRESULT result, const char*)
{
    if (movalt::automation::failed(result)) ThrowOleError(result, nullptr);
    return result;
}

void ThrowOleError(HRESULT result, const char*)
{
    if (std::uncaught_exceptions() > 0) return;
    char text[512];
    OleErrorText(result, text, sizeof text);
    MyMessageBox(text, "Error", movalt::platform::mb::IconError);
    throw movalt::automation::OleException(text, result);
}

void OleErrorText(HRESULT result, char* buffer, int size)
{
    // No error-text library exists on this platform: the code itself is the text.
    if (!buffer || size <= 0) return;
    std::snprintf(buffer, static_cast<size_t>(size), "ErrorCode: %8X", static_cast<unsigned>(result));
}
