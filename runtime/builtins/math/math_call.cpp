/*
 * Sorts a library result that is not finite into an error type, reports it and picks the value the
 * built-in goes on with. One MathCall spans one built-in call, so its flags carry over from
 * element to element of a vector. A quiet call takes the same decisions but ends before the
 * handler or the box.
 */
#include "runtime/builtins/math/math_call.h"

#include <cmath>
#include <string>

#include "engine/host_link.h"
#include "engine/run_time_errors.h"
#include "platform/message_box.h"

namespace movalt::runtime::builtins::math {

namespace {

// The error types of the classic C library report, which the message shows.
constexpr int domainError = 1;
constexpr int singularityError = 2;
constexpr int overflowError = 3;

}  // namespace

double MathCall::judged(const char* name, double result, double x, double y)
{
    int type = 0;
    // An infinite argument excuses an infinite result but not a NaN: exp(infinity) passes through,
    // while sin(infinity) is a domain error.
    if (std::isnan(result) && !std::isnan(x) && !std::isnan(y))
        type = domainError;
    else if (std::isinf(result) && std::isfinite(x) && std::isfinite(y))
        type = x == 0.0 ? singularityError : overflowError;
    if (type == 0) return result;

    if (quiet_) {
        wouldReport_ = true;
        return result;
    }
    // One flag serves all three types: after a domain error, a later overflow in the same vector
    // goes unreported, yet its value is still chosen below.
    if (!libraryErrorReported_) {
        libraryErrorReported_ = true;
        MathErrorRecord record{type, name, x, y, result};
        MathErrorHandler(&record);
    }
    // Reals overflow to infinity everywhere else in the language, so the library's does too.
    return type == overflowError ? result : 0.0;
}

void MathCall::logDomainError()
{
    if (quiet_) {
        wouldReport_ = true;
        return;
    }
    if (logDomainReported_) return;
    logDomainReported_ = true;
    MyMessageBox("Log error DOMAIN", "Error", platform::mb::Ok);
}

void reportWrongClass(const char* tag)
{
    if (_GetDebug()) _RunTimeError(("Wrong type in calling " + std::string(tag)).c_str());
}

void reportWrongSize(const char* tag)
{
    if (_GetDebug())
        _RunTimeError(("Wrong data size [ sizeof(x) <> sizeof(y) ] in calling " + std::string(tag)).c_str());
}

}  // namespace movalt::runtime::builtins::math
