#include "engine/values/variant_values.h"

#include <limits>

#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdate.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/automation/variant.h"

namespace movalt::values {

namespace {

ValueRef<CType> numberOrReal(long double value)
{
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        return makeValue<CLong>(static_cast<int32_t>(value));
    return makeValue<CDouble>(static_cast<double>(value));
}

}  // namespace

ValueRef<CType> valueFromVariant(const automation::Variant& v)
{
    using namespace automation;
    if (v.isArray()) return makeValue<CArray>(v);
    switch (v.type()) {
    case VT_BSTR: return makeValue<CString>(std::string_view(v.text()));
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT: return numberOrReal(static_cast<long double>(v.integer()));
    case VT_UI8: return numberOrReal(static_cast<long double>(static_cast<uint64_t>(v.integer())));
    case VT_R4:
    case VT_R8: return makeValue<CDouble>(v.real());
    case VT_CY: return makeValue<CDouble>(static_cast<double>(v.currency()) / 10000.0);
    case VT_BOOL: return makeValue<CBool>(v.integer() != 0 ? 1 : 0);
    case VT_DATE: {
        auto date = makeValue<CDate>();
        date->SetAutoVal(v);
        return date;
    }
    default: return makeValue<CNil>();
    }
}

}  // namespace movalt::values
