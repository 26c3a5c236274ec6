#pragma once

#include <cmath>

// What one call of a math built-in reports. The C library here has no hook through which it
// reports its own errors, so its results are judged instead: a NaN from numeric arguments is a
// domain error, an infinity from finite ones a singularity (at a first argument of 0) or an
// overflow. Each kind of report is made at most once per call, so that a long vector does not
// raise one box per element.
namespace movalt::runtime::builtins::math {

class MathCall {
public:
    MathCall() = default;
    // A call that reports nothing: it notes instead that it would have (wouldReport), for a direct
    // form that must give up before anything is shown.
    static MathCall quiet() noexcept
    {
        MathCall call;
        call.quiet_ = true;
        return call;
    }
    bool wouldReport() const noexcept { return wouldReport_; }

    // The library function's result, or what the engine's math-error handler makes of its error:
    // 0 for a domain error or a singularity; an overflow keeps its infinity. Inline as far as a
    // finite result, which needs no judging: that is nearly every call, and the function inlines.
    double library(const char* name, double (*function)(double), double x)
    {
        const double result = function(x);
        return std::isfinite(result) ? result : judged(name, result, x, 0.0);
    }
    double library(const char* name, double (*function)(double, double), double x, double y)
    {
        const double result = function(x, y);
        return std::isfinite(result) ? result : judged(name, result, x, y);
    }

    // The box of a logarithm of a negative value; shown whatever the check mode.
    void logDomainError();

private:
    // library's result when it is not finite.
    double judged(const char* name, double result, double x, double y);

    bool libraryErrorReported_ = false;
    bool logDomainReported_ = false;
    bool quiet_ = false;
    bool wouldReport_ = false;
};

// "Wrong type in calling <tag>" for an argument of a class the built-in does not take, and the size
// message of Atan2. Shown in check mode only: the call succeeds with its neutral result either way.
void reportWrongClass(const char* tag);
void reportWrongSize(const char* tag);

}  // namespace movalt::runtime::builtins::math
