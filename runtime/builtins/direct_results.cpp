#include "runtime/builtins/direct_results.h"

#include "engine/tree/value_assignment.h"
#include "engine/values/cstring.h"

namespace movalt::runtime::builtins {

bool giveText(XUserFunction& native, std::string_view text, values::ValueRef<CType>& result)
{
    if (result && result->TypeCode() == CType::StringCode) {
        auto& own = static_cast<CString&>(*result);
        if (own.isText() && (own.size() == static_cast<int32_t>(text.size()) || own.references() == 1)) {
            own.setText(text);
            return true;
        }
    }
    native.ResultAs<CString>(CType::StringCode, "").setText(text);
    tree::assignValue(result, native.Result());
    return true;
}

}  // namespace movalt::runtime::builtins
