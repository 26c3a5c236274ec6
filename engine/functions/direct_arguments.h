#pragma once

#include <array>
#include <memory>

#include "engine/functions/native_function.h"
#include "engine/tree/frame_slot.h"
#include "engine/variables/string_character.h"

class XVariable;

namespace movalt::functions {

// The arguments of a call of a native of several arguments that has a direct form (see
// XUserFunction::DirectOfSeveral), each a constant, a variable or an element read, as a rank is found
// with CharPos(alphabet, name[i]): had where they lie, without the evaluation of their nodes. A
// character of a String goes into the one-character String that its read's node holds alone, where
// that node's evaluation would write it. Found once for the call node.
class DirectArguments {
public:
    // Null unless every argument of call is such a node and the call passes the native all of them.
    static std::unique_ptr<DirectArguments> compile(const Expression& call);

    // The arguments in values, in order; false where the nodes must give them (an empty variable, an
    // element not plainly there, a character outside its text, a read's node without a String of its
    // own). Nothing changes but the Strings of characters' reads, which hold what their nodes'
    // evaluation writes there again.
    bool gather(const CType** values) const;
    // The arguments' nodes as their evaluation and a call by the nodes leave them, values having been
    // the arguments: a variable's String let go of, any other value held, an element held, and an
    // always shared value marked as passed by reference.
    void leave(const CType* const* values) const;

private:
    enum class Kind : uint8_t { Constant, Read, Element };
    struct Argument {
        Kind kind = Kind::Constant;
        Expression* node = nullptr;
        // A constant's or a read variable's slot.
        tree::SlotRef slot;
        // For an element read text[i] of a constant or a variable at a constant or a variable:
        // where the character lies when the text is a String.
        variables::StringCharacter character;
        bool characterFound = false;
    };

    DirectArguments() = default;
    // The value of an element read's argument: its String's character in the String its node
    // holds, else the Array's element; null where the node must be evaluated.
    static const CType* elementValue(const Argument& argument);

    int32_t count_ = 0;
    std::array<Argument, mostDirectArguments> arguments_;
};

}  // namespace movalt::functions
