#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/operators/typed_steps.h"
#include "engine/tree/frame_slot.h"

class ChainedElement;

// A numeric form's computation with Numbers and Reals mixed, for a nested expression over constants
// and locals: the form's TypedSteps, made at its first computation for the kinds its locals hold then
// in the running frame (see typed_steps.h).
namespace movalt::operators {

class NumericForm;
struct NumericOperand;

// The locals of a form's TypedSteps: slots of the running frame.
struct FrameVariables {
    using Where = tree::Frame;
    static bool number(Where frame, int32_t slot, int32_t& n)
    {
        const CType* v = frame[slot].get();
        if (!v || v->TypeCode() != CType::NumberCode) return false;
        n = static_cast<const CLong*>(v)->value();
        return true;
    }
    static bool real(Where frame, int32_t slot, double& x)
    {
        const CType* v = frame[slot].get();
        if (!v || v->TypeCode() != CType::RealCode) return false;
        x = static_cast<const CDouble*>(v)->value();
        return true;
    }
    // The Number or Real that a ChainedElement (source) reads; false where it reads none.
    static bool element(Where frame, const void* source, XAr2::Numeric& n);
    // The same in two parts: the row it reads the element from (null where none), and the element
    // in a row that it or a ChainedElement of the same row gave.
    static const void* row(Where frame, const void* source);
    static bool elementInRow(Where frame, const void* source, const void* row, XAr2::Numeric& n);
    // 1 for a Number, 2 for a Real, 0 for anything else.
    static int kindOf(Where frame, int32_t slot)
    {
        const CType* v = frame[slot].get();
        return !v ? 0 : v->TypeCode() == CType::NumberCode ? 1 : v->TypeCode() == CType::RealCode ? 2 : 0;
    }
};

class TypedProgram : public TypedSteps<FrameVariables> {
public:
    // Whether form is nested arithmetic (or a negation) over constants, locals, chained element
    // reads (see ChainedElement) and such arithmetic, which a program lays out.
    static bool laysOut(const NumericForm& form);
    // The program of form (which laysOut) for the kinds its locals hold in frame; null when one of
    // them holds neither a Number nor a Real (or a chained read reads neither), or when the program
    // would grow past maxSteps.
    static std::unique_ptr<TypedProgram> compile(const NumericForm& form, tree::Frame frame);

private:
    // Whether operand is arithmetic (or a negation), whatever its operands.
    static bool isArithmetic(const NumericOperand& operand);
    // Whether operand is a constant, a local, a chained element read, or arithmetic over such
    // operands.
    static bool fits(const NumericOperand& operand);
    // The chained element reads added so far, each with the result of its load.
    using Loads = std::vector<std::pair<const ChainedElement*, Operand>>;
    // The steps of form's expression added, its result given as an operand; false when a local holds
    // another value or the program would grow past maxSteps.
    bool append(const NumericForm& form, tree::Frame frame, Loads& loads, Operand& result);
    bool operandOf(const NumericOperand& operand, tree::Frame frame, Loads& loads, Operand& result);
    // The load of a chained element read, which reads its row from an earlier load of the same row
    // when there is one.
    bool loadOf(const ChainedElement& element, tree::Frame frame, Loads& loads, Operand& result);
};

}  // namespace movalt::operators
