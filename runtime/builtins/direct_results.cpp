#include "runtime/builtins/direct_results.h"

#include "engine/tree/value_assignment.h"
#include "engine/values/cstring.h"

namespace movalt::runtime::builtins {

bool giveText(XUserFunction& native, std::string_view text, values::ValueRef<CType>& result)
{
    if (!result) {
        // The copy of the callback's kept String, which has neither name nor flag, made at once: an
        // assignment took the call's last result away.
        auto made = values::makeValue<CString>(std::string_view(""));
        made->setWholeText(text);
        result = std::move(made);
        return true;
    }
    if (result->TypeCode() == CType::StringCode) {
        auto& own = static_cast<CString&>(*result);
        if (own.isText() && (own.size() == static_cast<int32_t>(text.size()) || own.references() == 1)) {
            own.setWholeText(text);
            return true;
        }
    }
    native.ResultAs<CString>(CType::StringCode, "").setWholeText(text);
    tree::assignValue(result, native.Result());
    return true;
}

}  // namespace movalt::runtime::builtins
