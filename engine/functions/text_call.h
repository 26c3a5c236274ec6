#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/functions/native_function.h"
#include "engine/operators/numeric_form.h"
#include "engine/tree/frame_slot.h"

namespace movalt::functions {

// A call of a built-in whose value is a text (see XUserFunction::TextForm), with arguments that are
// constants, variables, or arithmetic and element reads that forms compute, as a field is cut from a
// line with SubString(line, from, i - from) or a number written with Str(i): the text its value
// would hold, had without evaluating the call's nodes and without a String made for it. Found once
// for the call node.
class TextCall {
public:
    // Null unless call is such a call.
    static std::unique_ptr<TextCall> compile(const Expression& call);

    // The text of the call's value, which may lie in room; false, with nothing changed, where the
    // nodes must do the work (an empty variable, values the built-in's form does not take, a
    // built-in that is running or whose calls must leave their arguments in its parameters).
    bool text(TextRoom& room, std::string_view& text);

private:
    // A constant's or a variable's slot, or the form computing the argument in the frame it runs in.
    struct Argument {
        tree::SlotRef slot;
        const operators::NumericForm* form = nullptr;
        const tree::Frame* frame = nullptr;
    };

    TextCall() = default;
    // The Number or Real that argument i's form computes, null where the form gives up. Out of line:
    // the text of a call given variables only needs no room for the form's work.
    [[gnu::noinline]] const CType* computed(int32_t i);

    XUserFunction* native_ = nullptr;
    int32_t count_ = 0;
    std::array<Argument, mostDirectArguments> arguments_;
    // The Numbers and Reals that the forms computed, as the built-in is given them.
    std::array<values::ValueRef<CType>, mostDirectArguments> computed_;
};

}  // namespace movalt::functions
