#pragma once

#include <memory>

#include "engine/operators/arithmetic.h"
#include "engine/tree/expression.h"
#include "engine/values/carray.h"
#include "engine/variables/string_character.h"
#include "engine/variables/symbols.h"

class CString;
class ElementPath;
namespace movalt::operators {
class BoolRead;
class ComparisonForm;
class NumericForm;
}
namespace movalt::functions {
class TextCall;
}

// A variable in an expression. A plain node names a variable: without children it reads the
// variable, with one child (the value expression) it assigns to it. An access node reaches into the
// container that an inner variable node yields, by an index or a field name: two children (inner
// node, index) read, three (inner node, index, value expression) assign.
//
// A plain node's value is the variable's own value object, and an access node's value on an Array
// the element itself; on a String or a vector it is a new value holding the character or element.
// A variable node passed by reference keeps the mark for every later call through it (ByRef).
class XVariable : public Expression {
public:
    explicit XVariable(Var* variable);
    XVariable(XVariable* inner, Expression* index);
    ~XVariable() override;

    Expression* Add(Expression* child) override;
    void Calculate() override;
    // Calculate when not debugging (see variable_statement.h, where it is inline for the blocks that
    // run their statements through it).
    void calculatePlain();
    // After a plan of a loop's pass (see NumericPass) changed the value of the variable of this
    // assignment in place, current: the node's flags, the value's name and the node's own value as
    // the assignment's own path leaves them.
    void changedInPlace(CType* current);
    // After such a plan wrote element into an FVector (an IVector): the node's own value as the
    // element write's own path leaves it.
    void showElement(double element);
    void showNumberElement(int32_t element);
    void Calc() override;
    // "VAR " and the name; an access prints its inner node after "VAR ".
    void print(std::ostream& os) const override;

    // The variable a plain node names, and where its value lives (in the running activation's frame
    // for a local).
    const Var* variable() const noexcept { return variable_; }
    movalt::values::ValueRef<CType>& slot() const noexcept { return *variableSlot_; }
    const movalt::tree::SlotRef& variableSlot() const noexcept { return variableSlot_; }
    // A plain node takes its variable's slot in the frame.
    void findSlots() override;
    // An assignment finds whether it is a statement of a block (see valueUnread).
    void Link() override;
    // Whether node reads what this node names: the same variable, or the same element (by indexes
    // of one constant or of one variable) of the same chain.
    bool reads(const Expression& node) const;
    // The variable node reads when it is a plain variable node (without children), else null.
    static const XVariable* plainRead(const Expression& node);
    // node as an element read, a[i] or r.name (see elementInPlace), else null.
    static XVariable* elementRead(Expression& node);
    // For a plain read or an element read, the test of the Bool it reads as a condition (see
    // BoolRead), made at its first use.
    const movalt::operators::ComparisonForm* boolTest() const;
    // The element of an Array that this element read names, had as valueInPlace has values: without
    // evaluating any node, null whenever that is not plainly so.
    CType* elementInPlace();
    // The slot holding the value that node gives without being evaluated: a constant's, or the
    // variable's of a plain read; an empty one for any other node.
    static movalt::tree::SlotRef unevaluatedSlot(const Expression& node);
    // For an element read: the form reading a Number or Real element without evaluating the nodes
    // (see numeric_form.h), made at its first use; null when the access is not one a form covers.
    const movalt::operators::NumericForm* numericForm() const;
    // For an assignment v := s[i] that takes the character into v's String in place (see
    // takeCharacter): where s and i live; null for any other statement.
    const movalt::variables::StringCharacter* characterSource() const noexcept
    {
        return source_ == Source::Character ? &character_ : nullptr;
    }
    // The String that takeCharacter writes a character into: current when it is a text string of
    // one character, else null.
    static CString* oneCharacterText(CType* current) noexcept;
    // Whether calculatePlain now takes the assignment to assignEvaluated, or to assignCallsNumber,
    // which leaves the variable and a call's value as assignEvaluated leaves them: v := x with x a
    // value that none of its forms has (a call's, say).
    bool assignsEvaluated() const noexcept
    {
        return !formAssignment_ && shape_ == Shape::Assignment &&
               (source_ == Source::Other || source_ == Source::Call) && !appended_;
    }
    // v := x with x evaluated as a child: the same steps as the general path, without its dispatch.
    // In its steps, for a function's body form (see ReturnedCallTail) as well: the evaluation of x,
    // which gives x's node, or null when it failed or an abort was requested (this node and its
    // parent then have the flags); then the assignment of x's value v, which assignCallsResult does
    // for a call's value with a String into an empty variable taken at once (see takeCallsString).
    // Inline in variable_statement.h.
    void assignEvaluated();
    Expression* evaluateSource();
    void assignSource(CType* v);
    void assignCallsResult(CType* v);
    // Whether assignCallsResult would take v, a call's String, into the empty variable and leave
    // this node's value empty, for v the value of the call that is this node's source; a tail that
    // hands the String up at once (see ReturnedCallTail) then gives it the variable's name, as that
    // taking would (see nameOwnValue).
    bool takesCallsStringUnread(const CType* v) const;
    void nameOwnValue(CType* current);

private:
    // What the node does, worked out from its children as they come: read a variable, assign to
    // one, read an element, or write one from a value expression that can change nothing
    // (ElementWrite) or might (GeneralElementWrite). At its first run an assignment may become a Step
    // (see stepInPlace) and an element write an ElementCopy (see copyElement), until their values
    // leave those paths, or an ElementAt (see storeAt); an element write that has copied a record
    // or a row in place from another element becomes a RecordCopy (see copyRecord).
    enum class Shape : uint8_t {
        Read,
        Assignment,
        ElementRead,
        ElementWrite,
        GeneralElementWrite,
        Step,
        ElementCopy,
        ElementAt,
        RecordCopy
    };
    Shape shape() const;

    // v := v + text, the way strings are built: the text is appended to the variable's String in
    // place (the same result as making the joined String and assigning it). True when done.
    bool appendInPlace();
    // Whether nothing but the variable and this statement's nodes hold current, the variable's String.
    [[gnu::noinline]] bool heldOnlyHere(const CType* current) const;
    // For an assignment v := v + x with x a constant or another variable: x, else null.
    Expression* appendedPart() const;
    // For an assignment v := v + ... (a sum of any length): the sum's first operand, which reads v;
    // else null.
    Expression* selfSumRead() const;
    // Whether node is a plain read of this node's variable.
    bool readsOwnVariable(const Expression& node) const;
    // After v := v + ... assigned v a String on a plain run, for a statement of a block: neither this
    // node (which lets go of any value) nor the sum nor its read of v keeps a hold on it. Nothing
    // reads them again before the statement runs anew, and another such statement of v, which
    // counts only its own nodes among the String's holders, then finds it held by v alone and
    // appends in place. Only where v has several of them (see letsGoOfText_): a statement alone
    // knows its own holds. False, with nothing changed, on another run or value.
    bool letGoOfAppendedText();
    // Where this node's value is not v's (in slot) after an assignment: it becomes v's, as an
    // assignment leaves it, unless the node lets go of v's String (see letGoOfAppendedText).
    // Out of line: the statements' paths keep their registers for the case where it already is.
    [[gnu::noinline]] void holdAssignedValue(movalt::values::ValueRef<CType>& slot);
    // v := f(...) with f a built-in whose value is a text that its TextCall gives (Source Text), v
    // holding a text String without flag that nothing but v and this node holds, and no abort or
    // host's turn due: the text is written into v's String, which is what the assignment of the
    // call's new String would leave. True when done; false, with nothing changed, otherwise.
    bool assignText();
    // v := "text" (Source ConstantText), v := a[i].name where the element is a String (Source
    // ElementText) and v := w where w holds a String (Source VariableText, both found by
    // noteTextSource), v holding a String with the text's flag that nothing but v and this node
    // holds, and no abort or host's turn due: the text's bytes are taken into v's String, as the
    // general path takes them where nothing else holds it, instead of a new copy (with an
    // allocation) where this node's value holds it too, and without the value's node being
    // evaluated (see letGoOfAssignedText). True when done; false, with nothing changed, otherwise.
    bool assignTextInPlace();
    // assignTextInPlace of a constant into an empty local (a recursive activation's): the copy goes
    // into the String that the local's shadow kept where it can, as the general path's assignment
    // puts it (see tree::assignIntoEmpty). False, with nothing changed, for a variable without a
    // shadow or a due abort or host's turn.
    bool assignConstantIntoEmpty();
    // After either of them put the text into v's String (current, in slot): the flags, the position
    // and the value's name as an assignment leaves them, and the node's own value as
    // letGoOfAssignedText leaves it, without holding the String first.
    void finishTextInPlace(movalt::values::ValueRef<CType>& slot, CType* current);
    // The general path of such an assignment, out of the statements' inline path.
    [[gnu::noinline]] void assignTextEvaluated();
    // After an assignment of Source ConstantText, ElementText or VariableText, by either path: a
    // statement of a block on a plain run lets go of its value, which nothing reads (see
    // valueUnread), so that the variable's other such assignments (a state or a kind given by
    // several statements in turn) find its String held by the variable alone.
    void letGoOfAssignedText();
    // The text that assignTextInPlace takes: the constant, or the element or variable's value where
    // it lies; null for an element or a value that is no String, which hands the statement back to
    // the value's form (Source Form) or read (Source Direct).
    const CType* textSource();
    // For an assignment whose value has just given a String: of Source Form, an element read giving
    // a String that an Array holds, an ElementText from now on, the form no longer tried first; of
    // Source Direct, a variable's read, a VariableText.
    void noteTextSource();
    // For a VariableText, a statement of a block on a plain run: the read of the variable lets go of
    // its String too, which nothing reads there, so that the variable's own assignments of texts
    // find it held by the variable alone.
    void letGoOfReadText();
    // v := f(...) and v := x + f(...) (any operator, either order) of Source Call: the call's number
    // computed by its callee's numeric form where that takes it (see XCall::calculateNumber), and
    // the number or the arithmetic's result stored into v's value in place, without the arithmetic
    // node's value. Anything else is assigned as the general path assigns it, once the value's node
    // is evaluated as its Calculate evaluates it.
    void assignCallsNumber();
    // assignCallsNumber's steps once the value's node was evaluated without giving its number.
    [[gnu::noinline]] void assignEvaluatedCall();
    // v := f(...) of Source Refill: f's direct form fills v's container in place (see
    // variables::refill). True when done; false, with nothing changed, otherwise.
    bool refillInPlace();
    // v := x with x a Number or Real had without evaluating nodes (see XAr2::numericOperand) and v
    // holding a value of its type (or, a local of a recursive activation, still empty with a kept
    // value of that type in its shadow): the value changes in place. True when done.
    bool assignNumeric(movalt::tree::Frame frame);
    // How assignNumeric and storeElement have x: by its form, by the form of an element read that
    // it reads inline (see NumericForm::localElement), as a constant or a read, or not at all;
    // found once.
    // An element write whose value is a step of the element itself has Source Step (see
    // stepElement), next to Unknown so that other writes pass both with one test. An assignment
    // v := s[i] that assignCharacter has done has Source Character, which takes the statement straight
    // to takeCharacter; an assignment of a call of a built-in whose value is a text has Source Text
    // (see assignText), the general path doing what assignText does not; one of a constant String
    // or of an element or a variable holding one has Source ConstantText, ElementText or
    // VariableText (see assignTextInPlace), likewise; one of a call that variables::refill may take
    // has Source Refill, the general path doing what refill does not. An assignment of a call of a
    // script function, or of arithmetic with such a call as an operand, has Source Call (see
    // assignCallsNumber) until its calls are found never to pass numbers.
    enum class Source : uint8_t {
        Unknown,
        Step,
        Form,
        Element,
        Direct,
        Other,
        Character,
        Text,
        ConstantText,
        ElementText,
        VariableText,
        Refill,
        Call
    };
    // x as an Element source: read inline, else by its form, which it then keeps (Source Form).
    bool elementSource(movalt::tree::Frame frame, XAr2::Numeric& result);
    void findSource();
    // x, the node `source`, as a Number or Real by its known Source; direct: the value read when
    // Direct. False when x is not one, or has no such source.
    bool sourceNumeric(movalt::tree::Frame frame, Expression& source, XAr2::Numeric& result, const CType*& direct);
    // a[i] := x with x had as assignNumeric has it, into an Array element holding a value of x's
    // type or into a vector, with the container and the position had by forms, without evaluating
    // any node. True when done; false, with nothing changed, for anything else.
    bool storeElement(movalt::tree::Frame frame);
    // The source of storeElement and the forms of its container and position; a write they do not
    // cover is left to the other paths for good.
    void findElementStore();
    struct ElementTarget;
    // storeElement for a[i].x := a[i].x + c (or -, *, / c), found by findElementStore: the element
    // read and written at the position found once, c read by its form, the result made as the
    // value's form makes it. False, with nothing changed, for values it does not take. It tries
    // stepField first, while that takes the step.
    bool stepElement(movalt::tree::Frame frame);
    // stepElement for a field of a record that a local holds or of a[i] with a and i locals, by a
    // constant name or by a local holding a name or a position: the record from the slots, the field
    // changed in place. False, with nothing changed, for anything else; the rest of stepElement then
    // takes the write, now and from now on.
    bool stepField(movalt::tree::Frame frame);
    // storeElement's commonest case, a[i] := b[j] with a, i, b and j locals and both containers
    // Arrays, when the two elements are Numbers or both Reals: the value is copied into the target
    // element straight from the slots. False, with nothing changed, for anything else; the store
    // then leaves this path for good (an ElementWrite again).
    bool copyElement(movalt::tree::Frame frame);
    // a[i] := b[j] with b[j] an Array element, as records moved in an Array: when the element at
    // a[i] is an Array that copyArrayInPlace can make b[j]'s copy in place, it does, without the
    // value node's evaluation and without the numeric forms that give up on an Array. False, with
    // nothing changed, otherwise; the write then leaves this path for good. Only for a write whose
    // element storeElement finds (target_).
    bool copyRecord();
    // The element that a RecordCopy writes, as storeElement's forms find it, and the one it copies,
    // as the value's form reads it inline (else as elementInPlace has it): null where they cannot be
    // had so.
    CType* recordTarget(movalt::tree::Frame frame);
    const CType* recordSource(movalt::tree::Frame frame);
    // writeElement's accessArrayElement of an Array w into an Array element, which makes the write a
    // RecordCopy when it copied w in place.
    void copiedArray(CArray& array, int32_t position, const CType& w);
    // storeElement for a[k] := x with a a local and k a constant Number, as a point's coordinates are
    // filled: the container straight from its slot. False, with nothing changed, where storeElement
    // would give up too (the element write then evaluates the nodes).
    bool storeAt(movalt::tree::Frame frame);
    // storeElement's work once the container is an Array and the position a Number: x into the
    // element there, which the node's value then names. False, with nothing changed, for a position
    // outside or an element that takes no copy here.
    bool storeInArray(CArray& array, int32_t position, const XAr2::Numeric& result, const CType* direct);
    // The same for an FVector or IVector, which takes x converted as its elements are kept; false,
    // with nothing changed, for a position outside or another container.
    bool storeInVector(CType& container, uint32_t position, const XAr2::Numeric& result);
    // assignNumeric with x a form (S: Form or Element), into a variable holding a value of the
    // result's type.
    template <Source S>
    bool assignFromForm(movalt::tree::Frame frame);
    // v := v + c or v := v - c with c a Number or Real constant, a variable, an element that the
    // form of c reads inline (see NumericForm::localElement) or arithmetic that a form computes, on v
    // holding a Number (c a Number) or a Real: v's value changes by c in place, as assignFromForm
    // would change it. False, with nothing changed, when v or c holds anything else; the assignment
    // then leaves this path for good (an Assignment of a form from then on).
    bool stepInPlace();
    // stepInPlace's work for a c that is not a constant; false, with nothing changed, for values it
    // does not take.
    bool stepByValue(CType* current);
    // For such an assignment: the steps, c negated for a subtraction, or how c is had; false for any
    // other.
    bool findStep();
    // An assignment when not debugging, but for assignFromForm's case.
    void assignWithoutForm();
    // v := s[i] with s and i constants or plain reads, s holding a String, i a Number inside it and
    // v a text string of one character or empty (see takeCharacterIntoEmpty): that character goes
    // into v's String, as the assignment of the access's new String puts it there. False, with
    // nothing changed, otherwise; a container that is not a String or a position that is not a
    // Number makes the statement leave this path for good, to the forms of an element read.
    bool assignCharacter();
    // assignCharacter's work once the shape is found (inline where the statements run): false, with
    // nothing changed, for values it does not take.
    bool takeCharacter();
    // takeCharacter into an empty variable, given the character it read: a String of the character,
    // as the copy of the element read's String would come there. In an empty local of a recursive
    // activation, that String is the one its shadow kept (see ActivationFrames) when it is a text
    // string of one character that nothing else holds, so that a recursion makes no String at each
    // activation. Out of line: the statements' own path writes mostly into a String the variable
    // holds.
    [[gnu::noinline]] bool takeCharacterIntoEmpty(char character);
    // The last steps of both: the character into the target's String, which the variable holds in
    // slot.
    void writeCharacter(CString& target, char character, movalt::values::ValueRef<CType>& slot);
    // Whether the assignment has that shape, found at its first try, and where s and i live.
    enum class CharacterRead : uint8_t { Unknown, Yes, No };
    void findCharacterRead();
    // Calculate on the general path: while debugging, and when an element's fast path gave up.
    void calculateOther();
    void assign(CType* v);
    // assign's work for an Array, a vector, a Date or a Controller v (for all but a Controller,
    // current not empty): a Controller is shared, an Array takes a call's elements
    // (takeCallsElements), a small FVector another's elements. False, with nothing changed, for the
    // rest.
    bool assignContainer(movalt::values::ValueRef<CType>& current, CType& v);
    // v := f(...) with v (current, not empty) holding an Array of the size of the new Array that the call's value holds
    // alone: v takes the elements (the call's Array keeps its count, each element null) where they
    // are what copies of them would be, as an assignment of a result that nothing reads again takes
    // them (see movalt::tree::assignTakingElements). False, with nothing changed, otherwise, and
    // always while debugging.
    bool takeCallsElements(movalt::values::ValueRef<CType>& current, CArray& v);
    // x := y with x holding an Array (current) and y a local holding v, an Array of its count that
    // the next statement fills anew from another Array of that count: x takes y's elements instead
    // of copies (see movalt::tree::moveIntoArray). False, with nothing changed, otherwise. Only
    // for a node that has overwrittenSource_.
    bool takeOverwrittenElements(CType& current, CArray& v);
    // For Link: finds overwrittenSource_ and nextSource_ in the block that holds the statement.
    void findOverwrittenSource(const Expression& block);
    // Whether an assignment may leave its own value empty: a statement of a block (which does not
    // use its statements' values) on a plain run (no debugger shows node values), whose value is
    // empty already (as a recursive activation's nodes are once a RETURN or the frame's end let
    // go of the local's value).
    bool valueUnread() const;
    // keepChangedValue for a String new in an empty local (a call's, or one made for a character),
    // or a container refilled in place, which leaves this node's value empty where valueUnread.
    void keepNewValue(CType* current, movalt::values::ValueRef<CType>& slot);
    // assign's work for a String v that the call this assignment evaluates made and holds alone, into
    // an empty variable (current): the variable takes it over. False, with nothing changed, otherwise.
    bool takeCallsString(movalt::values::ValueRef<CType>& current, CType& v);
    // Whether v is a String that the call this assignment evaluates made and holds alone.
    bool callsStringAlone(const CType& v) const;
    // Whether assignFromNode would move the assigned value v over rather than copy it: a String
    // that the source node made and holds alone (a sum's, a call's).
    bool movesOver(const CType& v) const;
    // After the variable's value (current, in slot) changed in place: it bears the variable's name,
    // and the node's own value is it, as an assignment leaves them.
    void keepChangedValue(CType* current, movalt::values::ValueRef<CType>& slot);
    // The value a plain read or an Array element read would name, had without evaluating any node
    // (so without any report): null whenever that is not plainly so (an empty variable, another
    // container, an index of another type or outside, a missing field, a null element).
    CType* valueInPlace()
    {
        if (shape_ == Shape::Read) return variableSlot_.get();
        return shape_ == Shape::ElementRead ? elementInPlace() : nullptr;
    }
    // The element read and the element write without the general path's dispatch, for an Array or
    // an FVector whose container and index valueInPlace can have; false, with nothing changed, for
    // anything else (the general path then does the work and reports what is wrong).
    bool readElement();
    bool writeElement();
    // The evaluation of source, the value an assignment or an element write puts (evaluateSource's,
    // inline in variable_statement.h): the node, or null when it raised flags (this node and its
    // parent then have them).
    Expression* evaluateValue(Expression* source);
    // An index into a container: a position, or a field name.
    struct ElementIndex {
        int32_t position;
        const CString* name;  // null for a position
    };
    // An index had without evaluating its node: a constant's, a variable's or an Array element's
    // Number or String (see elementInPlace), or the Number that arithmetic over those gives. False
    // for anything else.
    static bool indexWithoutEvaluation(Expression& node, ElementIndex& index);
    // For an element read of a chain, a.f[i] (whose inner node is an element read): the Array holding
    // the element and its position, had along the chain from the slots (see ElementPath::follow);
    // null where the path does not find them, or the read has none.
    CArray* containerAlongPath(int32_t& position);
    // The container and the position an element read or write names, had as valueInPlace has values:
    // -1 when they cannot be so had or the position is outside.
    int32_t positionInPlace(CType*& container);
    // Where index points in container (an Array), without a report: -1 for a missing field or a
    // position outside. A constant field name is looked up once per table of names.
    int32_t positionWithoutReport(const CArray& container, const ElementIndex& index);
    void access();
    void accessString(CType& container, int32_t index, const CType* w);
    void accessFVector(CType& container, int32_t index, const CType* w);
    void accessIVector(CType& container, int32_t index, const CType* w);
    void accessArray(CType& container, const CType& index, const CType* w);
    // Reads element position, or writes w into it: w is the value node's (the third child).
    void accessArrayElement(CArray& array, int32_t position, const CType* w);
    // The node's own value as a new (or, when nobody else holds it, reused) Number, Real or String.
    template <class Value, class Content>
    void ownValue(int32_t code, Content content);

    Var* variable_ = nullptr;
    XVariable* inner_ = nullptr;
    movalt::tree::SlotRef variableSlot_;
    // The shadow of a local's slot (see ActivationFrames); empty for a global.
    movalt::tree::SlotRef shadowSlot_;
    Shape shape_ = Shape::Read;
    // The variable's name as values take it (see CType::internName).
    const std::string* name_ = nullptr;
    // For a constant field name: where the records seen hold it.
    std::unique_ptr<FieldKey> knownField_;
    // For an element read of a chain: its path (see ElementPath::follow), and whether it was made.
    std::unique_ptr<ElementPath> path_;
    bool pathTried_ = false;
    // For a field name that the index variable holds: where it was last found.
    FieldByName keyField_;
    mutable std::unique_ptr<movalt::operators::NumericForm> form_;
    mutable std::unique_ptr<movalt::operators::BoolRead> boolTest_;
    mutable bool formResolved_ = false;
    Source source_ = Source::Unknown;
    // For a ConstantText: the runs in a row that found the variable's String held elsewhere too (a
    // statement appending to it keeps it); a few such leave the assignment to the general path for
    // good (Source Other), which copies.
    uint8_t textMisses_ = 0;
    // For an element write: where storeElement finds the element.
    std::unique_ptr<ElementTarget> target_;
    const movalt::operators::NumericForm* sourceForm_ = nullptr;
    // An assignment (not an element write) whose value has a form that is not read inline (Source
    // Form): the statement Calculate tries first.
    bool formAssignment_ = false;
    // For a Step by a constant: its step on a Number (when c is one) and on a Real. By any other c
    // (stepsByValue_): the form of an element read inline, else c's form, else (a variable) c's
    // node, and whether c is subtracted.
    bool numberStep_ = false;
    int32_t step_ = 0;
    double realStep_ = 0;
    bool stepsByValue_ = false;
    const movalt::operators::NumericForm* stepElement_ = nullptr;
    const movalt::operators::NumericForm* stepForm_ = nullptr;
    const Expression* stepRead_ = nullptr;
    bool subtracts_ = false;
    // For an assignment v := v + x with x a constant or another variable: x (see appendedPart).
    Expression* appended_ = nullptr;
    // For an assignment v := v + ...: the sum's read of v (see selfSumRead).
    Expression* selfSumRead_ = nullptr;
    // Found by Link: a statement v := v + ... of a block, v having others (see letGoOfAppendedText).
    bool letsGoOfText_ = false;
    // For an assignment of Source Text: the form of its call (see assignText).
    std::unique_ptr<movalt::functions::TextCall> textCall_;
    CharacterRead characterRead_ = CharacterRead::Unknown;
    // A RecordCopy that met another value is not tried again.
    bool recordCopyDropped_ = false;
    // Found by Link: the node is a statement of a block, which leaves its value unread. A node that
    // runs without that pass is taken as read.
    bool blockStatement_ = false;
    // Found by Link for a statement x := y of a block, y a local of the function (not a parameter,
    // whose Array may lie inside another's) that the next statement assigns another variable z's
    // value (tmp := g; g := next): y's read, and z's (see takeOverwrittenElements).
    const XVariable* overwrittenSource_ = nullptr;
    const XVariable* nextSource_ = nullptr;
    movalt::variables::StringCharacter character_;
};
