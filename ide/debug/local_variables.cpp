#include "ide/debug/local_variables.h"

#include <sstream>

#include "engine/functions/function.h"
#include "engine/variables/block.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

// A value shown in one row: long arrays and strings are cut.
constexpr size_t shownLength = 511;

std::string valueText(const CType* value)
{
    if (!value) return "NIL";
    std::ostringstream text;
    value->print(text);
    return std::string(platform::boundedText(text.str(), shownLength));
}

}  // namespace

std::vector<LocalVariable> localVariablesAt(const Expression* statement)
{
    std::vector<LocalVariable> variables;
    if (!statement) return variables;
    for (Expression* node = statement->parent(); node; node = node->parent()) {
        XBlock* block = node->GetBlock();
        if (block != node) continue;
        // The root block holds the globals, which are not local to anything.
        if (!block->parent()) break;
        for (LexVar* symbol : block->scope()) {
            const Var* variable = symbol->variable();
            const CType* value = variable->value().get();
            variables.push_back({variable->name(), valueText(value), value ? value->TypeCode() : 0});
        }
        // What encloses a function's body is not its scope.
        if (dynamic_cast<XFunction*>(block)) break;
    }
    return variables;
}

const XFunction* enclosingFunction(const Expression* statement)
{
    for (const Expression* node = statement; node; node = node->parent())
        if (const auto* function = dynamic_cast<const XFunction*>(node)) return function;
    return nullptr;
}

}  // namespace movalt::ide
