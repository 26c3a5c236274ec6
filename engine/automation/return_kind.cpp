/*
 * Sorts automation types for the call by name. returnKind works on the type a method declares,
 * before the call, and its number selects the typed operation; resultValue works on the type the
 * result really has, and serves kind 5, where the declaration does not settle it.
 */
#include "engine/automation/return_kind.h"

#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/automation/variant.h"

namespace movalt::automation_client {

using namespace automation;
using values::makeValue;

int32_t returnKind(uint16_t resultType)
{
    switch (resultType) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_VOID: return 0;
    case VT_BOOL: return 1;
    case VT_I2:
    case VT_I4:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT: return 2;
    case VT_R4:
    case VT_R8: return 3;
    case VT_BSTR: return 4;
    case VT_CY:
    case VT_DATE:
    case VT_ERROR:
    case VT_VARIANT:
    case VT_DECIMAL:
    case VT_HRESULT:
    case VT_SAFEARRAY: return 5;
    case VT_DISPATCH:
    case VT_PTR: return 6;
    // VT_UNKNOWN and VT_USERDEFINED end here, for example.
    default: return -1;
    }
}

values::ValueRef<CType> resultValue(const Variant& result)
{
    // From 0x2000 up the type carries a flag such as VT_ARRAY (0x2000) or VT_BYREF (0x4000). A
    // reference is followed to its target; if that is no array, the result is an empty Array, not
    // the single value.
    if (result.type() >= 0x2000) {
        if (result.isArray()) return makeValue<CArray>(result);
        const Variant& referenced = result.dereferenced();
        return referenced.isArray() ? makeValue<CArray>(referenced) : makeValue<CArray>();
    }
    switch (result.type()) {
    case VT_BSTR: return makeValue<CString>(std::string_view(result.text()));
    case VT_I2:
    case VT_I4:
    case VT_UI1: return makeValue<CLong>(static_cast<int32_t>(result.integer()));
    case VT_R4:
    case VT_R8: return makeValue<CDouble>(result.real());
    // An automation true is -1, so the test against zero is what makes it 1.
    case VT_BOOL: return makeValue<CBool>(result.integer() != 0 ? 1 : 0);
    default: return makeValue<CNil>();
    }
}

}  // namespace movalt::automation_client
