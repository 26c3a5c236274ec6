/*
 * Gives the math functions a non-owning view of a vector's values and the node's result as an
 * Array.
 */
#include "extensions/numora/numora_arguments.h"

namespace movalt::numora {

std::span<const double> valuesOf(const CFVector& v)
{
    if (!v.elements()) return {};
    return {v.elements(), static_cast<std::size_t>(v.count())};
}

CArray& arrayResult(XUserFunction* node)
{
    return node->ResultAs<CArray>(CType::ArrayCode);
}

}  // namespace movalt::numora
