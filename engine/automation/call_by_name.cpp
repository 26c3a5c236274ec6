// The general call by name: the method's return kind, read from the type information, chooses the
// typed call and the script value of the result.
#include "engine/automation/automation_object.h"
#include "engine/automation/controller.h"
#include "engine/automation/return_kind.h"
#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/automation/automation_exception.h"
#include "platform/text.h"

using movalt::automation::AutomationException;
using movalt::values::makeValue;
using movalt::values::ValueRef;

// Looks the name up without regard to case and sets kind to what GetFunctionDesc gives for the
// matching index; that number picks the typed call. When no name matches, kind keeps the caller's
// value. A null result means that no method could be called or that an object call gave no object.
ValueRef<CType> TautoObj::Call(std::string_view name, CArray& arguments, int32_t count, int32_t& kind)
{
    // The position in this list is also the index handed to GetFunctionDesc, so the list must keep
    // the order of the type information. While it is empty, each call asks for it again.
    if (methodNames_.empty()) methodNames_ = functionNames();
    for (size_t i = 0; i < methodNames_.size(); ++i) {
        if (!movalt::platform::equalsNoCase(methodNames_[i], name)) continue;
        kind = GetFunctionDesc(static_cast<int32_t>(i));
        switch (kind) {
        case 0: Call_void(name, arguments, count); return makeValue<CNil>();
        case 1: return makeValue<CBool>(GetBoolValueFuncparams(name, arguments, count) ? 1 : 0);
        case 2: return makeValue<CLong>(GetLongValueFuncparams(name, arguments, count));
        case 3: return makeValue<CDouble>(GetDoubleValueFuncparams(name, arguments, count));
        case 4: return makeValue<CString>(GetStringValueFuncparams(name, arguments, count));
        case 5: return movalt::automation_client::resultValue(GetAutoValFuncparams(name, arguments, count));
        case 6: {
            auto object = makeValue<CController>(nullptr, false, true);
            // True does not yet mean an object: a method may succeed and answer with none, which
            // leaves the new Controller unbound.
            if (!GetObjectFunc(name, object->automation(), arguments, count)) return nullptr;
            if (!object->automation().bound()) {
                // A method that answered without an object: reported, never thrown at the script.
                _ctRunTimeError(AutomationException(AutomationException::notBound).what());
                return nullptr;
            }
            object->setProgIdText(std::string(name));
            object->markActive();
            return object;
        }
        // A kind outside 0 to 6, such as -1, leaves the switch but not the loop, so a later method
        // of the same name can still be chosen.
        default: break;
        }
    }
    if (report_) _ctRunTimeError(("La fonction " + std::string(name) + " est introuvable").c_str());
    return nullptr;
}
