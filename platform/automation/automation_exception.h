#pragma once

#include <stdexcept>
#include <string>

namespace movalt::automation {

// The automation client's own signal, distinct from OleException: code 1 when an automation value
// cannot be converted to the type asked for (an empty value included), code 2 when an object has
// no server bound. Callers that report it show its text.
class AutomationException : public std::runtime_error {
public:
    static constexpr int cannotConvert = 1;
    static constexpr int notBound = 2;

    explicit AutomationException(int code)
        : std::runtime_error("Automation Exception, TXAuto::ErrorCode=" + std::to_string(code)), code_(code)
    {
    }
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace movalt::automation
