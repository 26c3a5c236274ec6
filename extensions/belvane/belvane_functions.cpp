/*
 * Script calls arrive here as a node that holds the arguments and receives the answer. Each
 * function returns 1, with the result untouched, when an argument cannot be had, and 0 otherwise,
 * even if the file or handle is no good; the answer itself then tells the script. vskOpen parses a
 * file into a skeleton and moves it into a reader slot, whose number is the handle that the other
 * three look it up by, until vskClose gives the slot back.
 */
#include "extensions/belvane/belvane_functions.h"

#include <string>
#include <utility>
#include <variant>

#include "engine/host_link.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "extensions/belvane/vsk_file.h"
#include "extensions/belvane/vsk_readers.h"
#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skeleton/module_arguments.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::belvane {

namespace {

using extensions::numberArgument;
using extensions::stringArgument;

// A file that cannot be read is the user's to know about, not an error of the script.
void showReadFailure(const std::string& text)
{
    // The box gets an owner only when there is a parent window; otherwise it is shown with a null
    // owner.
    platform::HostApplication* owner = ExtParentWindow() ? GetAppPointer() : nullptr;
    platform::ui().messageBox(text, "VSK Extension", platform::mb::IconInformation, owner);
}

}  // namespace

int vskOpen(XUserFunction* node)
{
    const CString* path = stringArgument(node, 0);
    if (!path) return 1;
    CLong& result = node->ResultAs<CLong>(CType::NumberCode);
    // Set before anything can fail, so both early returns below leave -1 as the handle.
    result.setValue(-1);
    // The slot is sought before the file is read: with none free, no parsing is done and no box
    // appears.
    const int32_t slot = freeReaderSlot();
    if (slot < 0) return 0;
    auto read = readVskFile(std::string(path->text()));
    if (auto* failure = std::get_if<std::string>(&read)) {
        showReadFailure(*failure);
        return 0;
    }
    keepReader(slot, std::move(std::get<VskSkeleton>(read)));
    result.setValue(slot);
    return 0;
}

int vskClose(XUserFunction* node)
{
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    node->ResultAs<CBool>(CType::BoolCode).setValue(closeReader(handle->value()) ? 1 : 0);
    return 0;
}

int vskGetMarkerNames(XUserFunction* node)
{
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    CArray& names = node->ResultAs<CArray>(CType::ArrayCode);
    // Emptied before the handle is looked up, so an unknown handle gives an empty Array and not an
    // error.
    names.clear();
    if (const VskSkeleton* skeleton = openReader(handle->value()))
        for (const VskMarker& marker : skeleton->markers)
            names.add(values::makeValue<CString>(std::string_view(marker.name)));
    return 0;
}

int vskGetParameterValue(XUserFunction* node)
{
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    const CString* name = stringArgument(node, 1);
    if (!name) return 1;
    CDouble& result = node->ResultAs<CDouble>(CType::RealCode);
    // Stands for an unknown handle as well as an unknown name; a script cannot tell either from a
    // stored zero.
    result.setValue(0.0);
    const VskSkeleton* skeleton = openReader(handle->value());
    if (!skeleton) return 0;
    // The search runs in file order and stops at the first match, so a later parameter of the same
    // name is not reached.
    for (const VskParameter& parameter : skeleton->parameters) {
        if (platform::equalsNoCase(parameter.name, name->text())) {
            result.setValue(parameter.value);
            return 0;
        }
    }
    return 0;
}

}  // namespace movalt::belvane
