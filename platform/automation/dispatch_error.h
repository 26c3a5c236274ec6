#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/automation/hresult.h"

namespace movalt::automation {

// What the code of a server's member throws to fail the call with exception information: the
// caller's Invoke answers DISP_E_EXCEPTION, and ExceptionInfo carries the description and either
// the HRESULT (scode) or, when it is nonzero, the server's own code (wCode).
class DispatchError : public std::runtime_error {
public:
    DispatchError(HRESULT scode, const std::string& description, uint16_t code = 0)
        : std::runtime_error(description), scode_(scode), code_(code)
    {
    }
    HRESULT scode() const { return scode_; }
    uint16_t code() const { return code_; }

private:
    HRESULT scode_;
    uint16_t code_;
};

}  // namespace movalt::automation
