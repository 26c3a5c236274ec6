/*
 * Turns the syntax of an element access into the frame slots and constants that the header's
 * inline reads use, so that those reads need no node of the tree. Both compile functions check the
 * access from its container to its positions and return null at the first part that does not fit,
 * so a half-filled object never leaves them. Types of the slots' values are not checked here; that
 * happens at each read.
 */
#include "engine/variables/chained_element.h"

#include "engine/operators/arithmetic.h"
#include "engine/tree/expression.h"
#include "engine/variables/variable_node.h"
#include "platform/arithmetic.h"

namespace {

// The slot of a local that node plainly reads, -1 for anything else.
int32_t localSlot(const Expression& node, const movalt::tree::Frame* owner)
{
    const XVariable* read = XVariable::plainRead(node);
    // The index is later applied to a frame the reader passes in, so a variable of any frame but
    // owner is refused.
    if (!read || read->variableSlot().frame() != owner) return -1;
    return read->variableSlot().index();
}

// The Number a constant node holds.
bool constantNumber(const Expression& node, int32_t& number)
{
    if (node.GetKind() != Expression::ImmediateKind) return false;
    const CType* value = node.valueWithoutEvaluation();
    if (!value || value->TypeCode() != CType::NumberCode) return false;
    number = static_cast<const CLong*>(value)->value();
    return true;
}

// Whether node is an element read or write (whose third child is its value).
bool isAccess(const Expression& node)
{
    return node.GetKind() == Expression::AccessKind && node.count() >= 2 && node.count() <= 3;
}

}  // namespace

bool ChainedElement::Position::compile(const Expression& index, const Frame* owner)
{
    // A constant goes into offset and slot stays -1, which makes read skip the frame: a[2] gives
    // slot -1, offset 2.
    if (constantNumber(index, offset)) return true;
    if ((slot = localSlot(index, owner)) >= 0) return true;
    if (index.GetKind() != Expression::BinaryKind) return false;
    const char op = static_cast<const XAr2&>(index).op();
    int32_t constant;
    // Only a constant on the right is taken: i - 1 becomes i's slot with offset -1, while 1 + i is
    // refused.
    if ((op != '+' && op != '-') || !constantNumber(*index.child(1), constant)) return false;
    slot = localSlot(*index.child(0), owner);
    // i - c is i + (-c) for every c, Numbers wrapping.
    offset = op == '+' ? constant : movalt::platform::subInt32(0, constant);
    return slot >= 0;
}

std::unique_ptr<ChainedElement> ChainedElement::compileFlat(const Expression& access, const Frame* owner)
{
    if (!isAccess(access)) return nullptr;
    auto flat = std::make_unique<ChainedElement>();
    flat->rows_ = localSlot(*access.child(0), owner);
    if (flat->rows_ < 0 || !flat->column_.compile(*access.child(1), owner)) return nullptr;
    return flat;
}

std::unique_ptr<ChainedElement> ChainedElement::compile(const Expression& access, const Frame* owner)
{
    if (!isAccess(access)) return nullptr;
    const Expression& link = *access.child(0);
    if (link.GetKind() != Expression::AccessKind || link.count() != 2) return nullptr;
    auto chained = std::make_unique<ChainedElement>();
    chained->rows_ = localSlot(*link.child(0), owner);
    if (chained->rows_ < 0 || !chained->row_.compile(*link.child(1), owner) ||
        !chained->column_.compile(*access.child(1), owner))
        return nullptr;
    return chained;
}
