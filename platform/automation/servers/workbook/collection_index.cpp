/*
 * Resolves the index that a client passes to a collection into a position from 0, or throws an
 * error whose text names the kind of item.
 */
#include "platform/automation/servers/workbook/collection_index.h"

#include "platform/automation/dispatch_error.h"
#include "platform/text.h"

namespace movalt::automation::workbook {

size_t collectionIndex(const Variant& index, size_t count, const std::function<std::string(size_t)>& nameAt,
                       const std::string& what)
{
    // A text is only ever a name: "2" looks for an item called 2, not for the second one.
    if (index.type() == VT_BSTR) {
        for (size_t i = 0; i < count; ++i)
            if (platform::equalsNoCase(nameAt(i), index.text())) return i;
        throw DispatchError(DISP_E_BADINDEX, "there is no " + what + " named \"" + index.text() + "\"");
    }
    // changeType converts in place, so it works on a copy.
    Variant number(index);
    if (failed(number.changeType(VT_I4)))
        throw DispatchError(DISP_E_TYPEMISMATCH, "a " + what + " is named by its number or its name");
    const int64_t position = number.integer();
    // Testing for less than 1 first keeps a negative number out of the unsigned cast.
    if (position < 1 || static_cast<size_t>(position) > count)
        throw DispatchError(DISP_E_BADINDEX, "there is no " + what + " number " + std::to_string(position) + " (there are " +
                                                 std::to_string(count) + ")");
    return static_cast<size_t>(position - 1);
}

}  // namespace movalt::automation::workbook
