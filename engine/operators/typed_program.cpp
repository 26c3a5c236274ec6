/*
 * Turns the tree of a NumericForm into the flat steps of TypedSteps, for the kinds its variables
 * hold at that moment. laysOut says whether a form suits; compile then walks it depth first, left
 * operand before right, so that a step is added after the steps whose registers it reads. One list
 * of loads goes through the whole walk, which lets a later element read share the row of an
 * earlier one.
 */
#include "engine/operators/typed_program.h"

#include <algorithm>

#include "engine/operators/numeric_form.h"
#include "engine/operators/typed_steps_run.h"
#include "engine/variables/chained_element.h"

namespace movalt::operators {

// A program's loads read mostly the rows of grids, Arrays.
bool FrameVariables::element(Where frame, const void* source, XAr2::Numeric& n)
{
    // source is the address that loadOf gave to the step, kept as a bare pointer: the
    // ChainedElement must outlive the program.
    return static_cast<const ChainedElement*>(source)->read<true>(frame, n);
}

const void* FrameVariables::row(Where frame, const void* source)
{
    return static_cast<const ChainedElement*>(source)->row(frame);
}

bool FrameVariables::elementInRow(Where frame, const void* source, const void* row, XAr2::Numeric& n)
{
    return static_cast<const ChainedElement*>(source)->readInRow<true>(frame, *static_cast<const CType*>(row), n);
}

// The steps' definitions are in typed_steps_run.h, which typed_program.h does not include: its
// users link to the ones made here.
template class TypedSteps<FrameVariables>;

bool TypedProgram::isArithmetic(const NumericOperand& operand)
{
    return operand.shape == NumericOperand::Shape::Form && operand.form->op_ != 0;
}

bool TypedProgram::fits(const NumericOperand& operand)
{
    switch (operand.shape) {
    case NumericOperand::Shape::Constant:
    case NumericOperand::Shape::Local: return true;
    case NumericOperand::Shape::Form: {
        const NumericForm& form = *operand.form;
        // A chain a[x][y] only reads: a step loads the element.
        if (form.op_ == 0) return form.chained_ != nullptr;
        return fits(form.left_) && (form.op_ == 'n' || fits(form.right_));
    }
    default: return false;
    }
}

bool TypedProgram::laysOut(const NumericForm& form)
{
    // A single operator's own function computes it as fast as a step would, its element reads
    // included.
    const bool nested = isArithmetic(form.left_) || (form.op_ != 'n' && isArithmetic(form.right_));
    // (a + b) * c is laid out, a + b alone is not.
    return form.op_ != 0 && nested && fits(form.left_) && (form.op_ == 'n' || fits(form.right_));
}

std::unique_ptr<TypedProgram> TypedProgram::compile(const NumericForm& form, Frame frame)
{
    auto program = std::make_unique<TypedProgram>();
    Loads loads;
    Operand result;
    // A failure part way drops the program with the steps added so far.
    if (!program->append(form, frame, loads, result)) return nullptr;
    program->finish();
    return program;
}

bool TypedProgram::append(const NumericForm& form, Frame frame, Loads& loads, Operand& result)
{
    Operand left, right;
    if (!operandOf(form.left_, frame, loads, left)) return false;
    if (form.op_ != 'n' && !operandOf(form.right_, frame, loads, right)) return false;
    return add(form.op_, left, right, result);
}

bool TypedProgram::operandOf(const NumericOperand& operand, Frame frame, Loads& loads, Operand& result)
{
    switch (operand.shape) {
    case NumericOperand::Shape::Constant: result = constant(operand.constant); return true;
    case NumericOperand::Shape::Local: return variable(frame, operand.index, result);
    case NumericOperand::Shape::Form: {
        const NumericForm& form = *operand.form;
        if (form.op_ != 0) return append(form, frame, loads, result);
        return loadOf(*form.chained_, frame, loads, result);
    }
    default: return false;
    }
}

bool TypedProgram::loadOf(const ChainedElement& element, Frame frame, Loads& loads, Operand& result)
{
    // The load is made for the kind the element holds now.
    Numeric value;
    // Only value.real is used: each run reads the element again.
    if (!element.read(frame, value)) return false;
    // The first load of a row serves all later ones: after g[i][j], both g[i][j - 1] and g[i][j +
    // 1] read the row that g[i][j] keeps.
    const auto sameRow = std::find_if(loads.begin(), loads.end(),
                                      [&](const auto& earlier) { return earlier.first->sameRow(element); });
    if (!(sameRow == loads.end() ? load(&element, value.real, result)
                                 : loadInRow(&element, value.real, sameRow->second, result)))
        return false;
    loads.emplace_back(&element, result);
    return true;
}

}  // namespace movalt::operators
