#include "engine/functions/return_statement.h"

#include <ostream>

#include "engine/functions/call.h"
#include "engine/functions/function.h"
#include "engine/functions/return_hand_over.h"
#include "engine/functions/return_of_temporary.h"
#include "engine/operators/arithmetic.h"
#include "engine/operators/numeric_form.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cstring.h"
#include "engine/variables/variable_node.h"

XReturn::XReturn(Expression* value) : Expression(value ? ReturnKind : VariableKind)
{
    if (value) Add(value);
}

namespace {

// Whether numericOperand can ever take the node: constants, reads and arithmetic over them; the
// node kinds never change once the program is built.
bool numericShape(const Expression& node)
{
    const int32_t kind = node.GetKind();
    if (kind == Expression::ImmediateKind) return true;
    if (kind == Expression::VariableKind) return node.count() == 0;
    return kind == Expression::BinaryKind && numericShape(*node.child(0)) && numericShape(*node.child(1));
}

}  // namespace

void XReturn::Calculate()
{
    if (!Debug && (numericChild() ? returnNumeric() || returnEndingLocalRead()
                                  : (shape_ == Shape::Constant && returnConstant()) ||
                                        (shape_ == Shape::Character && returnCharacter()) ||
                                        (temporaryChild() && calculateTemporary<false>())))
        return;
    calculateAs(*this);
}

void XReturn::findShape()
{
    shape_ = Shape::Other;
    if (count() == 1 && numericShape(*child(0)))
        shape_ = child(0)->GetKind() == ImmediateKind ? Shape::Constant : Shape::Numeric;
    else if (count() == 1 && character_.find(*child(0)))
        shape_ = Shape::Character;
}

// Inline in the fast paths of RETURN, which run it at every call.
[[gnu::always_inline]] inline bool XReturn::abortsAfterValue(const Expression& positioned)
{
    flags = 0;
    positioned.markPosition();
    return movalt::debugger::needsAttention() && abortsAtTurn();
}

[[gnu::noinline]] bool XReturn::abortsAtTurn()
{
    if (!movalt::debugger::attend()) {
        // The host's turn may have moved the position; Calc marks this node's next.
        markPosition();
        return false;
    }
    flags = RunTimeError;
    if (Expression* above = parent()) above->flags |= flags;
    return true;
}

// Inline in Calculate: a recursion's base case runs it at every call that ends the descent.
[[gnu::always_inline]] inline bool XReturn::returnConstant()
{
    const CType* v = child(0)->value();
    XFunction* enclosing = function();
    if (!enclosing || !CString::isPlainText(v)) return returnNumeric();
    // The steps of the general path for a constant: its position, the look for a Stop or the host's
    // turn after the constant, then the result. The result takes a copy of the text straight from
    // the constant (into the String the frame keeps for it, see XFunction::receiveResult): nothing
    // reads this node's own value on a plain run, and a text without name or flag copies into the
    // same String whether or not it passes through that value.
    if (abortsAfterValue(*this)) [[unlikely]]
        return true;
    flags = ReturnFlag;
    enclosing->receiveResult(v);
    return true;
}

// Inline in Calculate: a RETURN of arithmetic runs it at every call.
[[gnu::always_inline]] inline bool XReturn::returnNumeric()
{
    // A RETURN of a constant, a read or arithmetic over them (which can neither fail nor change
    // anything) puts the result straight into its value and the function's, as the general path
    // would, once that value exists and has the result's type.
    XAr2::Numeric result;
    CType* own = value();
    if (!own || !XAr2::numericOperand(*child(0), result) || !movalt::operators::storeNumericInPlace(own, result))
        return false;
    markPosition();
    flags = ReturnFlag;
    if (XFunction* enclosing = function()) enclosing->receiveResult(own);
    return true;
}

void XReturn::Calc()
{
    markPosition();
    flags |= ReturnFlag;
    movalt::values::ValueRef<CType>& own = valueRef();
    if (count() == 0) {
        if (!own) own = movalt::values::makeValue<CBool>(1);
    } else {
        if (!Debug && returnedLocal() && returnEndingLocal()) return;
        if (!Debug && temporaryChild() && returnTemporary<false>()) return;
        if (!Debug && shape_ == Shape::Numeric && returnVariableString()) return;
        if (!Debug && (shape_ == Shape::Other || shape_ == Shape::Character) && temporary_ == Shape::Other && !own &&
            returnPlainText())
            return;
        movalt::tree::assignFromNode(own, *child(0));
    }
    deliverOwnValue();
}

void XReturn::deliverOwnValue()
{
    XFunction* enclosing = function();
    if (!enclosing) return;
    movalt::values::ValueRef<CType>& own = valueRef();
    // On a plain run nothing reads the RETURN's own value: the result may take it over.
    if (Debug) {
        enclosing->receiveResult(own.get());
        return;
    }
    enclosing->receiveResult(own);
}

bool XReturn::returnVariableString()
{
    // Nothing reads this node's own value on a plain run: the result takes its copy of the String
    // straight from the variable, into the String the frame keeps for it (see
    // XFunction::receiveResult), where the general path would first make a new copy in this node.
    // Either way the copy carries the variable's name and flag.
    const Expression& returned = *child(0);
    const CType* v = returned.value();
    XFunction* enclosing = function();
    if (returned.GetKind() != VariableKind || !v || v->TypeCode() != CType::StringCode || !enclosing) return false;
    enclosing->receiveResult(v);
    return true;
}

bool XReturn::returnPlainText()
{
    // The general path copies the text into this node's empty value, and the result then takes that
    // copy over (or a copy of its own where it has none): either way the result ends a text without
    // name or flag, held alone, which a copy into the text it holds makes as well. Nothing reads
    // this node's own value on a plain run.
    const Expression& returned = *child(0);
    const CType* v = returned.value();
    XFunction* enclosing = function();
    if (!enclosing || !CString::isPlainText(v)) return false;
    CType* result = enclosing->frames().current()[0].get();
    if (result && (!CString::isPlainText(result) || result->references() != 1)) return false;
    // A character returned into the character that an earlier call left in the result (a text read
    // character by character) is written in place, as the copy of its one byte would write it.
    const auto& source = static_cast<const CString&>(*v);
    if (result) {
        auto& text = static_cast<CString&>(*result);
        if (source.CString::size() == 1 && text.CString::size() == 1) {
            text.setCharacter(source.at(0));
            return true;
        }
    }
    enclosing->receiveResult(v);
    return true;
}

bool XReturn::returnCharacter()
{
    const char* character = character_.read();
    XFunction* enclosing = function();
    if (!character || !enclosing) return false;
    CType* result = enclosing->frames().current()[0].get();
    if (!CString::isPlainText(result) || result->references() != 1 ||
        static_cast<const CString*>(result)->CString::size() != 1)
        return false;
    // The steps of the general path: its positions, the look for a Stop or the host's turn after the
    // element, then the result, which the copy of a String of the character would leave as this
    // does. Nothing reads this node's value or the element's on a plain run.
    if (abortsAfterValue(*child(0))) [[unlikely]]
        return true;
    markPosition();
    flags = ReturnFlag;
    static_cast<CString&>(*result).setCharacter(*character);
    return true;
}

void XReturn::findTemporaryChild()
{
    // A numeric shape keeps its result in this node's value (see returnNumeric).
    temporary_ = Shape::Other;
    if (numericChild() || count() != 1 || !child(0)->givesTemporary()) return;
    const int32_t kind = child(0)->GetKind();
    temporary_ = kind == BinaryKind ? Shape::Sum : Shape::Temporary;
    // Such a call runs only while its function runs: it never takes the path of a callee's numeric
    // form, which would leave the position unmarked.
    if (kind == CallKind && function() && static_cast<const XCall*>(child(0))->callee() == function())
        temporary_ = Shape::OwnCall;
}

// Apart from returnTemporary, whose Numbers and Strings are the commoner returns.
[[gnu::noinline]] bool XReturn::returnTemporaryContainer(XFunction& enclosing, movalt::values::ValueRef<CType>& returned)
{
    // The general path moves an Array or vector that nothing else holds into this node's empty
    // value, and from there into a result that it replaces whole (an empty one, or one of another
    // type): the result may take it straight, which leaves both nodes as empty as that does.
    const CType* v = returned.get();
    const int32_t code = v->TypeCode();
    if (code != CType::ArrayCode && code != CType::FVectorCode && code != CType::IVectorCode) return false;
    const CType* result = enclosing.frames().current()[0].get();
    if (valueRef() || v->references() != 1 || (result && result->TypeCode() == code)) return false;
    enclosing.receiveResult(returned);
    return true;
}

XVariable* XReturn::findReturnedLocal()
{
    XFunction* enclosing = function();
    Expression* returned = count() == 1 ? child(0) : nullptr;
    if (enclosing && returned && returned->GetKind() == VariableKind && returned->count() == 0) {
        auto* read = static_cast<XVariable*>(returned);
        // A local's slot lies after the result and the parameters of its function's frame.
        const movalt::tree::SlotRef& slot = read->variableSlot();
        if (slot.frame() == enclosing->frames().running() &&
            slot.index() > XFunction::parameterSlot(enclosing->parameterCount() - 1))
            local_ = read;
    }
    localKnown_ = true;
    return local_;
}

bool XReturn::returnEndingLocal()
{
    movalt::values::ValueRef<CType>& local = local_->slot();
    if (!function()->frames().runningRecursive()) return returnOwnLocal(local);
    if (!handsOverWhole(local.get()) || !endingNodesLetGo(*local)) return false;
    handOverLocal(local);
    return true;
}

// Inline in Calculate, as far as a local that is no String, Array or vector.
[[gnu::always_inline]] inline bool XReturn::returnEndingLocalRead()
{
    XVariable* read = returnedLocal();
    if (!read) return false;
    if (!function()->frames().runningRecursive()) return assignedFirst_ != Known::No && returnOwnArrayRead(*read);
    movalt::values::ValueRef<CType>& local = read->slot();
    const CType* v = read->valueWithoutEvaluation();
    if (!v || v != local.get() || !handsOverWhole(v)) return false;
    // The general path's steps up to Calc, then Calc's, which returnEndingLocal would take. The read
    // of the local in between leaves the read node holding v, which the nodes' letting go empties
    // again: the node takes v only where the general path goes on.
    movalt::values::ValueRef<CType>& readValue = read->valueRef();
    if (abortsAfterValue(*this)) [[unlikely]] {
        if (readValue.get() != v) readValue = local;
        return true;
    }
    flags = ReturnFlag;
    if (endingNodesLetGo(*v)) {
        if (readValue) readValue = nullptr;
        handOverLocal(local);
        return true;
    }
    if (readValue.get() != v) readValue = local;
    XReturn::Calc();
    return true;
}

bool XReturn::calculateEndingLocal()
{
    return returnEndingLocalRead();
}

bool XReturn::handsOverWhole(const CType* v)
{
    const int32_t code = v ? v->TypeCode() : CType::NilCode;
    return code == CType::ArrayCode || code == CType::FVectorCode || code == CType::IVectorCode ||
           code == CType::StringCode;
}

bool XReturn::endingNodesLetGo(const CType& v)
{
    // Held by the local and by nodes of the ending activation only (which a fresh activation's nodes
    // would not hold): nobody could tell the value from a copy of it (a String's copy has its name
    // and flag).
    return function()->frames().nodesLetGo(local_->variableSlot().index(), v);
}

bool XReturn::returnOwnLocal(movalt::values::ValueRef<CType>& local)
{
    CType* v = local.get();
    if (!v || !XFunction::plainRun()) return false;
    const int32_t code = v->TypeCode();
    const bool vector = code == CType::FVectorCode || code == CType::IVectorCode;
    if (code != CType::ArrayCode && !vector) return false;
    XFunction* enclosing = function();
    if (!assignedBeforeRead(*enclosing)) return false;
    if (vector) return returnOwnVector(*enclosing, local);
    // The local's next value replaces its elements before anything reads them, and the nodes of the
    // frame take theirs anew: the local's own Array is left with nothing else that a copy would
    // have left differently.
    if (!enclosing->frames().nodesLetGo(local_->variableSlot().index(), *v)) return false;
    handOverOwnArray(*enclosing, static_cast<CArray&>(*v));
    return true;
}

bool XReturn::assignedBeforeRead(XFunction& enclosing)
{
    if (assignedFirst_ == Known::Unknown)
        assignedFirst_ = enclosing.assignsBeforeReading(local_->variable()) ? Known::Yes : Known::No;
    return assignedFirst_ == Known::Yes;
}

void XReturn::handOverOwnArray(XFunction& enclosing, CArray& local)
{
    movalt::values::ValueRef<CType>& own = valueRef();
    movalt::tree::assignTakingElements(own, local);
    enclosing.receiveResult(own);
}

[[gnu::noinline]] bool XReturn::returnOwnArrayRead(XVariable& read)
{
    movalt::values::ValueRef<CType>& local = read.slot();
    CType* v = local.get();
    if (!v || v->TypeCode() != CType::ArrayCode || read.valueWithoutEvaluation() != v || !XFunction::plainRun())
        return false;
    XFunction& enclosing = *function();
    if (!assignedBeforeRead(enclosing)) return false;
    // The general path's steps up to Calc, then returnOwnLocal's. The read of the local in between
    // would leave the read node holding v, which would count among the holders that let go of it:
    // the node takes v only where the general path goes on, and ends empty where it would have let
    // go, so that the nodes are looked at only when something else holds v.
    movalt::values::ValueRef<CType>& readValue = read.valueRef();
    if (abortsAfterValue(*this)) [[unlikely]] {
        if (readValue.get() != v) readValue = local;
        return true;
    }
    flags = ReturnFlag;
    if (!enclosing.frames().nodesLetGo(read.variableSlot().index(), *v)) {
        if (readValue.get() != v) readValue = local;
        XReturn::Calc();
        return true;
    }
    if (readValue) readValue = nullptr;
    handOverOwnArray(enclosing, static_cast<CArray&>(*v));
    return true;
}

bool XReturn::returnOwnVector(XFunction& enclosing, movalt::values::ValueRef<CType>& local)
{
    // The general path copies the vector into this node's empty value, without the flag, and the
    // result takes that copy as it would take the local's vector: over whole where it would be
    // replaced, else its elements. A vector without flag, held by the local alone once the frame's
    // nodes have let go of it, is that copy already; the local's next value replaces it before
    // anything reads it.
    const CType* v = local.get();
    if (assignedFirst_ == Known::No || valueRef() || v->GetFlag()) return false;
    enclosing.frames().nodesLetGo(local_->variableSlot().index(), *v);
    enclosing.receiveResult(local);
    return true;
}

void XReturn::Link()
{
    XFunction* function = GetFunction();
    if (function && function->isProcedure() == (count() == 0)) return;
    if (function) function->mark(WrongReturn, *this);
}

void XReturn::print(std::ostream& os) const
{
    os << "RETURN line = " << GetLine() << " : ";
    if (count() > 0) {
        os << ' ';
        child(0)->print(os);
    }
}
