#pragma once

#include "engine/debugger/host_turns.h"
#include "engine/tree/expression.h"
#include "engine/variables/string_character.h"

class CArray;
class XFunction;
class XVariable;

// RETURN, with or without a value: delivers the result to the enclosing function and leaves every
// enclosing block and loop of it (the call clears the flag).
class XReturn : public Expression {
public:
    // value may be null.
    explicit XReturn(Expression* value);

    void Calculate() override;
    void Calc() override;
    // RETURN with a value belongs in a function, without one in a procedure.
    void Link() override;
    // "RETURN line = 12 :  value".
    void print(std::ostream& os) const override;
    // Calculate of a RETURN of a local's String, Array or vector in a recursive activation when not
    // debugging (see returnEndingLocalRead), without the dispatch that leads there; false (nothing
    // done) when Calculate must run.
    bool calculateEndingLocal();
    // For a local about to take a call's String into its empty slot in a recursive activation,
    // which this RETURN would then hand over (see ReturnedCallTail): whether calculateEndingLocal
    // would, with nothing able to come between the two (no host's turn due); then
    // handOverCallsString gives the result the call's value, callsValue, and leaves the local, its
    // read and this node as the assignment and calculateEndingLocal leave them. Inline for the tail,
    // which hands over at every call (handOverCallsString in return_hand_over.h).
    bool handsOverAtOnce()
    {
        return returnedLocal() && !movalt::debugger::needsAttention();
    }
    void handOverCallsString(movalt::values::ValueRef<CType>& callsValue);
    // Whether Calculate, when not debugging, takes calculateTemporary for a call of the enclosing
    // function that the RETURN gives (found once).
    bool returnsOwnCall()
    {
        return !numericChild() && shape_ == Shape::Other && temporaryChild() && temporary_ == Shape::OwnCall;
    }
    // Calculate of a RETURN of a Number, Real, Bool or String that its node makes (see
    // returnTemporary) when not debugging, without the general path's dispatch to Calc; always true
    // (done). OwnCall: known to return its own call (returnsOwnCall). Inline in
    // return_of_temporary.h: a recursion's RETURN of its own call runs it at every call.
    template <bool OwnCall>
    bool calculateTemporary();

private:
    // The fast path of a numeric result; false (nothing done) when the general path is needed.
    bool returnNumeric();
    // Whether the fast path may take the returned expression, other than a constant (found once,
    // with whether it is a constant or a character of a String).
    bool numericChild()
    {
        if (shape_ == Shape::Unknown) [[unlikely]]
            findShape();
        return shape_ == Shape::Numeric;
    }
    void findShape();
    // RETURN of a constant: a text without name or flag goes to the function's result as a copy,
    // any other constant to returnNumeric; false (nothing done) when the general path is needed.
    bool returnConstant();
    // RETURN of a local's Array, vector or String that nothing else holds, from a recursive
    // activation: the result takes the value itself instead of a copy, which a String saves the
    // making of; the local would let go of it when the activation ends (or keep a String for the
    // next activation at that depth, whose result mostly takes the same way). From the first
    // activation see returnOwnLocal. False (nothing done) otherwise.
    bool returnEndingLocal();
    // returnEndingLocal from Calculate, without the general path's evaluation of the read and its
    // dispatch to Calc; false (nothing done) when that path must run.
    bool returnEndingLocalRead();
    // Whether returnEndingLocal may hand over a value v like this: a String, Array or vector.
    static bool handsOverWhole(const CType* v);
    // Whether the local's value v is held by nothing but the local and the nodes of the ending
    // activation, which then let go of it.
    bool endingNodesLetGo(const CType& v);
    // The result takes the local's value through this node's, as Calc would take it.
    void handOverLocal(movalt::values::ValueRef<CType>& local);
    // The general path's steps between the returned value and the result: the position of
    // `positioned`, then the look for a Stop or the host's turn, after which Calc marks this node's
    // position. True when that aborts the run, with the flags raised as the general path raises
    // them; otherwise the position is `positioned`'s, or this node's after a turn.
    bool abortsAfterValue(const Expression& positioned);
    // abortsAfterValue's look once attention is needed: the host's turn, or the abort.
    bool abortsAtTurn();
    // RETURN of a local's Array that nothing else holds from the function's own frame, which keeps
    // the local from call to call: when no call reads the local before assigning it, the result
    // takes the Array's elements instead of copies, and the local keeps the rest (see
    // CArray::takeElementsOf); false (nothing done) otherwise.
    bool returnOwnLocal(movalt::values::ValueRef<CType>& local);
    // returnOwnLocal of an FVector or IVector: the result takes the vector itself where it would take
    // a copy made for it, else its elements, when this node's value is empty (as a RETURN whose
    // result the call took over leaves it); false (nothing done) otherwise.
    bool returnOwnVector(XFunction& enclosing, movalt::values::ValueRef<CType>& local);
    // Whether the function assigns the returned local before reading it (assignedFirst_).
    bool assignedBeforeRead(XFunction& enclosing);
    // The result takes the elements of the local's Array, held by the local alone, through this
    // node's value.
    void handOverOwnArray(XFunction& enclosing, CArray& local);
    // returnOwnLocal of an Array from Calculate, without the general path's evaluation of the read
    // and its dispatch to Calc; false (nothing done) when that path must run. Out of line: the
    // recursive activations' hand-over beside it runs at every call of a recursion.
    bool returnOwnArrayRead(XVariable& read);
    // RETURN of a Number, Real, Bool or String that its node made and holds alone (a call's result,
    // a sum): the function's result takes it without this node's value in between; false (nothing
    // done) for any other value. OwnCall: as for calculateTemporary.
    template <bool OwnCall>
    bool returnTemporary();
    // returnTemporary of an Array or vector held alone, while this node's value is empty and the
    // result holds none of its type; false (nothing done) for any other value.
    bool returnTemporaryContainer(XFunction& enclosing, movalt::values::ValueRef<CType>& returned);
    // What Calc does last: the enclosing function's result takes this node's value.
    void deliverOwnValue();
    // Whether the returned expression gives such values (found once, by findTemporaryChild).
    bool temporaryChild()
    {
        if (temporary_ == Shape::Unknown) [[unlikely]]
            findTemporaryChild();
        return temporary_ >= Shape::Temporary;
    }
    void findTemporaryChild();
    // RETURN of a variable whose value is a String: the function's result takes a copy of it; false
    // (nothing done) for any other value or expression.
    bool returnVariableString();
    // RETURN of a text without name or flag that its node keeps, not a temporary (an element read,
    // say): the function's result takes a copy of it, in place when it holds such a text alone, where
    // the general path would make a new String in this node and then hand it over; false (nothing
    // done) for any other value, or when the result holds anything else. This node's value is empty.
    bool returnPlainText();
    // RETURN text[i] (see StringCharacter) into a result holding a text of one character without
    // name or flag alone, as a function reading a text character by character leaves it: the
    // character goes there straight, where the general path would make a String of it in the
    // element's node and copy that into the result. False (nothing done) otherwise.
    bool returnCharacter();
    // calculateChildren of a RETURN of a call of its own function (OwnCall): the call marks its
    // position before anything can read this node's, which is left unmarked.
    bool calculateOwnCall();
    // Temporary, Sum (a temporary made by an arithmetic node, which may be a String sum) and OwnCall
    // last.
    enum class Shape : uint8_t { Unknown, Numeric, Constant, Character, Other, Temporary, Sum, OwnCall };
    Shape shape_ = Shape::Unknown;
    Shape temporary_ = Shape::Unknown;
    movalt::variables::StringCharacter character_;
    // The local that RETURN reads (null for any other returned expression), found once the function
    // has laid out its frame.
    class XVariable* returnedLocal() { return localKnown_ ? local_ : findReturnedLocal(); }
    class XVariable* findReturnedLocal();
    bool localKnown_ = false;
    class XVariable* local_ = nullptr;
    // Whether the function assigns that local before reading it (see
    // XFunction::assignsBeforeReading), found at the first RETURN from the own frame.
    enum class Known : uint8_t { Unknown, Yes, No };
    Known assignedFirst_ = Known::Unknown;
    // The enclosing function (null outside any), found once.
    XFunction* function()
    {
        if (!functionKnown_) [[unlikely]] {
            function_ = GetFunction();
            functionKnown_ = true;
        }
        return function_;
    }
    bool functionKnown_ = false;
    XFunction* function_ = nullptr;
};
