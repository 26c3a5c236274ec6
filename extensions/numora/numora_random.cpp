// Random numbers from the library's generators, which Randomize and Srand seed.
#include <ctime>

#include "engine/values/cdouble.h"
#include "engine/values/cnil.h"
#include "extensions/numora/numora_arguments.h"
#include "extensions/numora/numora_functions.h"
#include "numerics/signal/random_generators.h"
#include "platform/arithmetic.h"

namespace movalt::numora {

int Randomize(XUserFunction* node)
{
    // The clock counts whole seconds, so two calls within the same second pass the same seed.
    _srand(static_cast<int>(std::time(nullptr)));
    node->ResultAs<CNil>(CType::NilCode);
    return 0;
}

int Random(XUserFunction* node)
{
    const CLong* n = numberArgument(node, 0);
    // Returns before _rand is called, so a failed call does not use up a number of the sequence.
    // With n = 5, a drawn 17 gives 2.
    if (!n) return 1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(platform::modInt32(_rand(), n->value()));
    return 0;
}

int RandA(XUserFunction* node)
{
    node->ResultAs<CDouble>(CType::RealCode).setValue(ran0());
    return 0;
}

int RandB(XUserFunction* node)
{
    node->ResultAs<CDouble>(CType::RealCode).setValue(ran1());
    return 0;
}

int Srand(XUserFunction* node)
{
    const CLong* seed = numberArgument(node, 0);
    // Without a number argument the generators keep their state, as _srand is not reached.
    if (!seed) return 1;
    _srand(seed->value());
    node->ResultAs<CNil>(CType::NilCode);
    return 0;
}

}  // namespace movalt::numora
