// Remainders of reals and of Numbers.
#include <cmath>

#include "engine/values/clong.h"
#include "platform/arithmetic.h"
#include "runtime/builtins/math.h"
#include "runtime/builtins/math/math_values.h"

namespace movalt::runtime::builtins {

// Reals only: a Number among the arguments gives 0.0, as does a divisor of 0.
int Fmod(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    math::MathCall call;
    const CType* x = argumentOfType(node, 0, CType::RealCode);
    const CType* y = argumentOfType(node, 1, CType::RealCode);
    if (!x || !y) {
        math::reportWrongClass("FMod");
        math::giveReal(node, 0.0);
        return 0;
    }
    const double divisor = y->AsDouble();
    math::giveReal(node, divisor == 0.0 ? 0.0
                                        : call.library("fmod", [](double a, double b) { return std::fmod(a, b); },
                                                       x->AsDouble(), divisor));
    return 0;
}

// Numbers only; the remainder takes the sign of the dividend. A divisor of 0 gives 0; INT32_MIN by
// -1 gives its remainder 0 where the processor's division would trap.
int Mod(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    const auto* a = static_cast<const CLong*>(argumentOfType(node, 0, CType::NumberCode));
    const auto* b = static_cast<const CLong*>(argumentOfType(node, 1, CType::NumberCode));
    auto& result = node->ResultAs<CLong>(CType::NumberCode);
    if (!a || !b) {
        math::reportWrongClass("Mod");
        result.setValue(0);
        return 0;
    }
    result.setValue(platform::modInt32(a->value(), b->value()));
    return 0;
}

}  // namespace movalt::runtime::builtins
