// STRUCTURE and DEFINED: the declarations that a script sees where it calls the built-in.
#include <string>

#include "engine/parser/calc_plus.h"
#include "engine/run_time_errors.h"
#include "engine/values/cbool.h"
#include "engine/values/cstring.h"
#include "engine/variables/block.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"

namespace movalt::runtime::builtins {

namespace {

// The block after `block` on the way out from a call: its enclosing block, and after a script
// function's own scope the program's root block. A running function's parent is the call that
// runs it, whose blocks belong to the caller and are not visible inside the function.
const XBlock* enclosingBlock(const Expression* node)
{
    if (node->GetKind() == Expression::FunctionKind) {
        const CalcPlus* parser = GetParser();
        const XBlock* root = parser ? parser->root() : nullptr;
        return root != node ? root : nullptr;
    }
    for (const Expression* up = node->parent(); up; up = up->parent()) {
        if (up->GetKind() == Expression::BlockKind || up->GetKind() == Expression::FunctionKind)
            return static_cast<const XBlock*>(up);
    }
    return nullptr;
}

// Asks each block from the one that holds the call outwards; the first that finds the name wins.
template <class Found>
Found* findOutwards(const XUserFunction* node, Found* (*lookUp)(const XBlock&, const std::string&),
                    const std::string& name)
{
    const Expression* call = node->parent();
    if (!call) return nullptr;
    for (const XBlock* block = enclosingBlock(call); block; block = enclosingBlock(block))
        if (Found* found = lookUp(*block, name)) return found;
    return nullptr;
}

LexStruct* structureIn(const XBlock& block, const std::string& name)
{
    return block.structures().find(name);
}

LexVar* variableIn(const XBlock& block, const std::string& name)
{
    return block.scope().find(name);
}

// The one String argument's text; false after the argument error.
bool nameArgument(XUserFunction* node, std::string& name)
{
    if (!registeredWith(node, 1)) return false;
    const auto* text = static_cast<const CString*>(argumentOf(node, 0, CType::StringCode));
    if (!text) {
        wrongArgument(node);
        return false;
    }
    name = text->text();
    return true;
}

}  // namespace

// A new instance every call: the script keeps the instances it was given.
int STRUCTURE(XUserFunction* node)
{
    std::string name;
    if (!nameArgument(node, name)) return 1;
    const LexStruct* structure = findOutwards(node, structureIn, name);
    if (!structure || !structure->prototype()) {
        _RunTimeError("Structure not found");
        return 1;
    }
    node->SetResult(newStructure(*structure->prototype()));
    return 0;
}

int DEFINED(XUserFunction* node)
{
    std::string name;
    if (!nameArgument(node, name)) return 1;
    const bool visible = findOutwards(node, variableIn, name) != nullptr;
    node->ResultAs<CBool>(CType::BoolCode).setValue(visible ? 1 : 0);
    return 0;
}

}  // namespace movalt::runtime::builtins
