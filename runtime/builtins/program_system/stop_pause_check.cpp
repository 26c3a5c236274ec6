// Quit, Stop, Pause and CheckOn: a script ends, stops, pauses itself or switches the engine's
// check mode.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/run_time_errors.h"
#include "engine/values/cbool.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/program_system.h"

namespace movalt::runtime::builtins {

namespace {

constexpr int shownTextLength = 80;

bool isNil(const CType& value)
{
    return value.TypeCode() == CType::NilCode;
}

}  // namespace

int Quit(XUserFunction* node)
{
    const CType* x = passedArgument(node, 0);
    if (!x) return wrongArgument(node);
    if (!isNil(*x)) _RunTimeError(printedText(*x, shownTextLength).c_str());
    // The process ends here without unwinding anything, but what the script wrote so far through
    // the C library's buffers reaches its files and the output.
    std::fflush(nullptr);
    std::_Exit(0);
}

int Stop(XUserFunction* node)
{
    const CType* x = passedArgument(node, 0);
    if (!x) return wrongArgument(node);
    giveNil(node);
    // The stop service sets the user-error flag, which fails this call and the script above it.
    if (isNil(*x))
        _UserStop(nullptr);
    else
        _UserStop(printedText(*x, shownTextLength).c_str());
    return 0;
}

int Pause(XUserFunction* node)
{
    const CType* x = passedArgument(node, 0);
    if (!x) return wrongArgument(node);
    giveNil(node);
    if (isNil(*x)) {
        _UserPause(nullptr);
    } else {
        std::string caption = printedText(*x, 1023);
        _UserPause(caption.data());
    }
    return 0;
}

int CheckOn(XUserFunction* node)
{
    const auto* on = static_cast<const CBool*>(argumentOfType(node, 0, CType::BoolCode));
    if (!on) return wrongArgument(node);
    giveNil(node);
    _SetDebug(on->value() != 0 ? 1 : 0);
    return 0;
}

}  // namespace movalt::runtime::builtins
