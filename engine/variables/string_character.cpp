/*
 * Matches an element read whose two operands have slots, so read() can fetch the character without
 * evaluating the node.
 */
#include "engine/variables/string_character.h"

#include "engine/variables/variable_node.h"

namespace movalt::variables {

bool StringCharacter::find(const Expression& node)
{
    if (node.GetKind() != Expression::AccessKind || node.count() != 2) return false;
    string = XVariable::unevaluatedSlot(*node.child(0));
    position = XVariable::unevaluatedSlot(*node.child(1));
    // Both slots are required: text[i + 1] fails, its position being computed.
    return string && position;
}

}  // namespace movalt::variables
