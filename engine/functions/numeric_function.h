#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/operators/arithmetic.h"
#include "engine/operators/typed_steps.h"
#include "engine/tree/frame_slot.h"

class FieldKey;
class Var;
class XCall;
class XFunction;
class XUserFunction;

namespace movalt::functions {

class PassedNumbers;

// The form of a function whose result is a Number or a Real, or of a procedure, which changes nothing
// but elements of the Arrays and vectors it is given: its body is IFs and WHILE or FOR loops on
// comparisons (under NOT, AND and OR), assignments of Numbers and Reals to its locals (and to its
// parameters, each keeping its kind: a Number stays a Number, a Real a Real), writes of
// Numbers and Reals into elements of containers that its parameters hold, calls of such procedures,
// and RETURNs of arithmetic over its parameters, locals, constants, elements of Arrays and vectors,
// calls of pure built-ins of one argument (SizeOf, TypeOf, the math members) and calls of such
// functions (itself included, and those that call it back); every way through a function ends in a
// RETURN. Its parameters may hold any value (an Array to walk, a String to measure), which the form
// reads in place. Such a call can change nothing but what any call leaves behind (its parameters, its
// locals, the marks of arguments passed by reference) and the elements it writes as the nodes write
// them, so the form computes it on the machine stack, without the nodes, activation frames or any
// value object but the Reals that replace other elements: a recursive function of that kind costs
// what its own work costs.
//
// A parameter that the function assigns, or passes by reference to a call of itself that assigns it,
// is written (see writtenParameters). A Number or Real passed by reference to it shares, in the nodes,
// the caller's value object, which each assignment changes in place: the form copies the value in, and
// back into the caller's variable when the call ends, the last writer's name with it. That is the same
// as long as nothing else sees the variable while the call runs, so the form leaves to the nodes a
// variable passed twice, or passed by reference where an operand that reads it waits for the call, or
// any argument but a variable's read passed by reference to a written parameter (an element changes
// in place inside its container), or a value whose kind an assignment would change (the nodes then
// make a new value object).
//
// A computation the form does not finish (deeper than it goes, a value it does not handle met, a
// case where the nodes would report an error, or the host due a turn while values are read in place)
// takes back every element it wrote (see ElementWrites) and leaves nothing else that the nodes do not
// then set again, and the call is evaluated by its nodes instead, which then fails or succeeds
// exactly as it would have without the form.
class NumericFunction {
public:
    using Numeric = XAr2::Numeric;
    // A value the form computes with: a Number or a Real, or any other value (object), read in place
    // where the caller, a container or a constant holds it; nothing but the form's element writes
    // changes it while the form runs.
    struct Value {
        Numeric numeric;
        const CType* object;
    };
    static constexpr int32_t mostParameters = 8;
    static constexpr int32_t mostLocals = 16;

    // The form of the function, made at its first call; null when the function is not of that kind.
    // Functions that call each other, a cycle, have their forms made together (see Making): each
    // calls the others' forms, and all of them are given up when one member is not of that kind.
    static const NumericFunction* of(XFunction& function);

    int32_t parameterCount() const noexcept { return parameters_; }

    // The whole call by the form, once the nodes have evaluated its arguments (parameterCount of
    // them): the result goes into the call's value (a procedure's call has none), and the parameters,
    // the locals, the marks of arguments passed by reference and the variables passed by reference to
    // written parameters are left as the nodes leave them. False when the nodes must perform the call
    // instead, nothing being changed then (every element written has its value back). The form goes
    // only as deep as the nodes surely have room for; a function whose calls keep going deeper than
    // that, or meet values the form does not handle, is left to the nodes from then on.
    bool perform(XCall& call) const;
    // Whether the form writes no elements: a call may then pass its arguments as numbers (see
    // performWithNumbers), which it leaves in the parameters as they are, or as the form last wrote
    // them.
    bool takesNumbers() const noexcept { return !writesElements_; }
    bool writesParameters() const noexcept { return writtenParameters_ != 0; }
    // What performWithNumbers came to: the call performed; an argument that is no number where it lies
    // (nothing changed); or a computation the form did not finish (nothing changed either), which the
    // nodes must then perform, their arguments evaluated, without the form.
    enum class Passing : uint8_t { Performed, NotNumbers, Unfinished };
    // perform for a form that takesNumbers, before the nodes evaluate the arguments: each is read
    // where it lies as passed says, which an argument of constants, variables and arithmetic over
    // them allows, without its node's evaluation. Performed: result is the call's result, which its
    // value does not hold yet (see XCall::keepNumber). For a form that writes no parameter.
    Passing performWithNumbers(XCall& call, const PassedNumbers& passed, Numeric& result) const;
    // performWithNumbers for a form that writes parameters, which then take its last values as the
    // nodes' assignments leave them (see leaveWritten). A variable passed by reference to a written
    // parameter, which takes the parameter's last value, is left to the nodes (NotNumbers).
    Passing performWritingWithNumbers(XCall& call, const PassedNumbers& passed, Numeric& result) const;

private:
    static constexpr int32_t mostMissesInARow = 8;
    // Whether the form has finished enough of its calls lately to be worth asking again, after one it
    // did not finish.
    bool worthTrying() const noexcept { return misses_ < mostMissesInARow; }

    struct Step;
    struct Activation;
    // How an expression's step computes its value, and a comparison's step its test: false when the
    // nodes must compute the call.
    using Evaluation = bool (*)(const Step& step, const Activation& activation, Value& result);
    using Test = bool (*)(const Step& comparison, const Activation& activation, bool& result);
    // What running a statement or a list of them came to.
    enum class Outcome : uint8_t { Returned, FellThrough, Abandoned };
    // How a statement's step runs: a RETURN leaves its value in result.
    using Action = Outcome (*)(const Step& statement, const Activation& activation, Numeric& result);
    // What an operand is, for the evaluations made for their operands' kinds; Element: an element of
    // the container a parameter holds, at the position a local holds.
    enum class Shape : uint8_t { Parameter, Local, Number, Element, Other };
    // What instance (a lambda templated on a Shape) gives for the shape value: the one dispatch that
    // the tables of statements, tests and evaluations are chosen through.
    template <typename Instance>
    static auto forShape(Shape value, Instance instance);
    // The conditions that IFs and loops test inline rather than through their Test: comparisons of two
    // locals or of two elements, and an AND or OR of such, the conditions of a merge's inner loop, a
    // parameter or a local compared with a constant Number, a recursion's end or a loop's flag, two
    // parameters compared, a clamp's, a local compared with a parameter, a range's end, and an element
    // compared with a local or a parameter, a partition's test against its pivot, where an indirect
    // call per comparison costs about as much as the comparison itself.
    enum class Inline : uint8_t {
        No,
        LocalsCompared,
        ElementsCompared,
        ParameterAndNumber,
        LocalAndNumber,
        ParametersCompared,
        LocalAndParameter,
        ElementAndLocal,
        ElementAndParameter,
        Logic
    };
    // What instance (a lambda templated on an Inline kind) gives for the kind: how the action of an IF or
    // a loop is chosen for its condition and an AND's or an OR's operands.
    template <typename Instance>
    static auto forInline(Inline value, Instance instance);
    // The variables of the TypedSteps of arithmetic over parameters and constants: the arguments of
    // the running call.
    struct Arguments {
        using Where = const Value*;
        static bool number(Where arguments, int32_t i, int32_t& n)
        {
            if (arguments[i].object || arguments[i].numeric.real) return false;
            n = arguments[i].numeric.number;
            return true;
        }
        static bool real(Where arguments, int32_t i, double& x)
        {
            if (arguments[i].object || !arguments[i].numeric.real) return false;
            x = arguments[i].numeric.value;
            return true;
        }
        static int kindOf(Where arguments, int32_t i)
        {
            return arguments[i].object ? 0 : arguments[i].numeric.real ? 2 : 1;
        }
    };
    using ArithmeticSteps = operators::TypedSteps<Arguments>;
    // One node of an expression or a statement, kept in one vector and named by position.
    struct Step {
        enum Kind : uint8_t {
            Number, Real, Object, Parameter, Local, Arithmetic, Negation, Element, Comparison, Logic, Call,
            Native, Return, Leave, If, Assignment, ParameterAssignment, Store, Loop, Swap, TextAssignment,
            TextsCompared, TextSize
        };
        Kind kind;
        Shape shape = Shape::Other;
        Inline inlined = Inline::No;
        char op = 0;
        // Nested arithmetic over parameters and constants changes its evaluation at its first run, and
        // again when an argument of another kind comes (see firstTypedRun).
        mutable Evaluation evaluation = nullptr;
        Test test = nullptr;
        Action action = nullptr;
        // A Number's value, the position of a parameter or a local.
        int32_t number = 0;
        double real = 0.0;
        // The number of each operand's step, read without the step: the positions of an element's
        // parameter and local (Shape::Element), or of a comparison's parameters and locals.
        int32_t leftNumber = 0;
        int32_t rightNumber = 0;
        // What an element read at a local plus or minus a constant Number (a heap's a[child + 1])
        // adds to the local's Number.
        int32_t offset = 0;
        // A constant that is neither a Number nor a Real.
        const CType* object = nullptr;
        // A text local's assignment, or its comparison with a constant: the constant's position among
        // the form's texts (see textSizes_), -1 for a text that no text local is assigned.
        int32_t text = -1;
        // An element read by a constant name, a record's field: where the name is in records.
        std::shared_ptr<const FieldKey> field{};
        // An assigned parameter's name, which its value takes (see writers).
        const std::string* name = nullptr;
        // Operands, the condition or the returned, assigned or indexed value; the branches of an IF
        // or the body of a loop as ranges of statements_ (a loop's step in elseFirst, -1 for none;
        // stepStatement once the form is made); the arguments of a call as a range of arguments_; a
        // swap's two elements, and its three statements as a range of statements_.
        int32_t left = -1;
        int32_t right = -1;
        // An element write's value.
        int32_t value = -1;
        // The same operands as steps, once the form is made.
        const Step* leftStep = nullptr;
        const Step* rightStep = nullptr;
        const Step* valueStep = nullptr;
        const Step* stepStatement = nullptr;
        // An IF's branches as steps, once the form is made.
        const Step* const* thenSteps = nullptr;
        const Step* const* elseSteps = nullptr;
        // A loop to a fixed limit: what each later test leaves the built-ins' parameters from (the
        // limit's one built-in call, or the limit when it calls more; -1 when it calls none), and that
        // step once the form is made.
        int32_t again = -1;
        const Step* limitCalls = nullptr;
        int32_t first = 0;
        int32_t count = 0;
        int32_t elseFirst = 0;
        int32_t elseCount = 0;
        const NumericFunction* callee = nullptr;
        // The form a step belongs to.
        const NumericFunction* form = nullptr;
        // The function a call calls, unless it is this one.
        XFunction* function = nullptr;
        // A built-in's call: the built-in and its argument's node, and the values its direct form
        // reads and writes (a Number or Real argument must be a value for it).
        XUserFunction* native = nullptr;
        Expression* argument = nullptr;
        mutable values::ValueRef<CType> argumentValue{};
        mutable values::ValueRef<CType> resultValue{};
        // Nested arithmetic over parameters and constants: its evaluation by the operands' steps, and
        // its TypedSteps for the kinds of the arguments at its first run, once made (typed_ holds them).
        Evaluation generalEvaluation = nullptr;
        mutable const ArithmeticSteps* typed = nullptr;
        mutable int32_t typedRemakes = 0;
    };
    // One running call: its arguments (which assignments change), its locals, how deep it runs. A
    // local holds a Number or a Real only, but a text local, which the body assigns constant texts
    // only: that local holds its text and the text's position (see assignText).
    struct Activation {
        Value* arguments;
        Value* locals;
        bool* assigned;
        int32_t depth;
    };

    NumericFunction() = default;
    class Builder;
    // The forms being made, and the cycles waiting for their last member's form
    // (numeric_function_making.cpp).
    class Making;
    // The form of the function made from its nodes into form; false when the function is not of that
    // kind. A call of a function whose form is being made calls that form, which Making settles.
    static bool build(XFunction& function, NumericFunction& form);
    // Once the form is settled: what it reads and writes, with what the forms it calls read and
    // write, decides whether it takes the host's turns and leaves its parameters plainly.
    void settleFlags() noexcept;
    // Once the form is settled, as the first call by the nodes would: the function's own frame laid
    // out, where the form leaves its variables.
    void takeFrame(XFunction& function);

    static bool operand(const Step& step, const Activation& activation, Value& result);
    // The Number that step gives, as a position in a container; false for any other value.
    static bool position(const Step& step, const Activation& activation, int32_t& at);
    // Where an element read's position is: a local (rightNumber), that local plus the step's offset,
    // or a parameter (rightNumber), which a form's step reads without the position's own step.
    enum class At : uint8_t { Local, LocalAndOffset, Parameter };
    // The container and the position of an Element step: the parameter's value object and the
    // position where A says; false when the parameter holds none or the position is no Number.
    template <At A = At::Local>
    static bool elementPlace(const Step& access, const Activation& activation, const CType*& container,
                             int32_t& position);
    // The Number or Real of an Element step's element in an Array; false for any other container or
    // value, an index outside, a null element.
    static bool elementNumeric(const Step& access, const Activation& activation, Numeric& result);
    template <Shape S>
    static bool fetch(const Step& step, const Activation& activation, Value& result);
    // The element of an Element step (At::Local), or the evaluation of a read of a parameter's
    // container at a local plus or minus a constant or at a parameter.
    template <At A>
    static bool elementValue(const Step& access, const Activation& activation, Value& result);
    // The Evaluation or the Test of a step, for its kind and its operands' shapes.
    static Evaluation evaluationOf(const Step& step, Shape left, Shape right);
    static Test testOf(Shape left, Shape right);
    template <char Op>
    static Evaluation arithmeticOf(Shape left, Shape right);
    static bool constant(const Step& step, const Activation& activation, Value& result);
    template <char Op, Shape L, Shape R>
    static bool arithmetic(const Step& step, const Activation& activation, Value& result);
    static bool negation(const Step& step, const Activation& activation, Value& result);
    // The evaluation of nested arithmetic over parameters and constants: at its first run, the
    // TypedSteps for the kinds its arguments hold are made (or, for an argument of another value, the
    // operands' steps compute it, now and from now on); then the TypedSteps compute it. When an
    // argument of another kind comes, they are made again for the kinds of the arguments then, a few
    // times (see TypedSteps::mostRemakes), after which the operands' steps compute it, for good.
    static bool firstTypedRun(const Step& step, const Activation& activation, Value& result);
    static bool runTyped(const Step& step, const Activation& activation, Value& result);
    // Whether step is a constant, a parameter, or arithmetic over such steps; and whether it is such
    // arithmetic with arithmetic among its operands, which TypedSteps compute.
    static bool typedOperand(const Step& step);
    static bool laysOutTyped(const Step& step);
    // The TypedSteps of step's expression added, its result given as an operand; false when an
    // argument holds another value or the steps would grow too long.
    static bool appendTyped(ArithmeticSteps& steps, const Step& step, const Value* arguments,
                            ArithmeticSteps::Operand& result);
    // An element read, and an element write (a statement, whose Value is not used), for the shapes of
    // the container and the position.
    template <Shape C, Shape P>
    static bool element(const Step& access, const Activation& activation, Value& result);
    // element of a record's field by a constant name (see Step::field); false for any other container
    // or name, a record without the field, or a null element.
    static bool field(const Step& access, const CType& container, Value& result);
    template <Shape C, Shape P, Shape V>
    static Outcome store(const Step& statement, const Activation& activation, Numeric& unused);
    // element and store for the shapes; a container of another shape than a parameter's is read by
    // its step's evaluation.
    static Evaluation elementOf(Shape container, Shape position);
    static Action storeOf(Shape container, Shape position, Shape value);
    static bool callScript(const Step& call, const Activation& activation, Value& result);
    // callScript's call of another function none of whose activations runs, neither in the nodes
    // nor in the form (see running_): the activation the nodes would run in function's own frame,
    // which it leaves its locals as complete leaves them.
    bool enterOutermost(XFunction& function, Value* arguments, int32_t depth, Numeric& result) const;
    void leaveLocals(tree::Frame frame, const Value* locals, const bool* assigned) const;
    // callScript of the function itself when it writes parameters: what it writes of those passed by
    // reference goes back into the caller's.
    static bool callWriting(const Step& call, const Activation& activation, Value& result);
    static Outcome callProcedureWriting(const Step& statement, const Activation& activation, Numeric& result);
    static bool callNative(const Step& call, const Activation& activation, Value& result);
    static bool answerNative(const Step& call, const Value& argument, Value& result);
    static void leaveArgument(const Step& call, const Value& argument, const CType* given);
    static bool compareClass(const Step& comparison, const Activation& activation, bool& result);
    [[gnu::noinline]] static bool learnClass(const Step& comparison, const Value& argument, bool& result);
    static int32_t classCode(const Value& value)
    {
        return value.object ? value.object->TypeCode() : value.numeric.real ? CType::RealCode : CType::NumberCode;
    }
    template <Shape L, Shape R>
    static bool compare(const Step& comparison, const Activation& activation, bool& result);
    // NOT, AND and OR of conditions, both operands tested as the nodes evaluate both.
    static bool logic(const Step& condition, const Activation& activation, bool& result);
    Outcome run(int32_t first, int32_t count, const Activation& activation, Numeric& result) const;
    static Outcome runSteps(const Step* const* first, const Step* const* end, const Activation& activation,
                            Numeric& result);
    // A condition tested as one of Inline kind I is (by its Test for Inline::No), an AND's or an OR's
    // operands as ones of kinds L and R are.
    template <Inline I, Inline L = Inline::No, Inline R = Inline::No>
    static bool checkAs(const Step& condition, const Activation& activation, bool& result);
    // The Actions of the statements but an element write; a RETURN and an assignment for the shape of
    // their value.
    template <Shape S>
    static Outcome returnValue(const Step& statement, const Activation& activation, Numeric& result);
    static Outcome leave(const Step& statement, const Activation& activation, Numeric& result);
    template <Shape S>
    static Outcome assign(const Step& statement, const Activation& activation, Numeric& result);
    template <Shape S>
    static Outcome assignParameter(const Step& statement, const Activation& activation, Numeric& result);
    // local := "text", of a text local (a tag, say): the local keeps the constant, which the call leaves
    // in it as the nodes' assignment would, and its position among the form's texts. The form reads
    // it only where it compares it, by those positions (textLocalIs: with a constant text;
    // textLocalsCompared: with another text local), or measures it (textSize, SizeOf's number for
    // it); a read of one not yet assigned in the running call leaves the call to the nodes.
    static Outcome assignText(const Step& statement, const Activation& activation, Numeric& result);
    static bool textLocalIs(const Step& comparison, const Activation& activation, bool& result);
    static bool textLocalsCompared(const Step& comparison, const Activation& activation, bool& result);
    static bool textSize(const Step& call, const Activation& activation, Value& result);
    // local := local + value, or local - value, for the shape of the value: the counting of loops, and
    // sums.
    template <char Op, Shape S>
    static Outcome accumulate(const Step& statement, const Activation& activation, Numeric& result);
    // An IF and a loop, whose condition is tested as checkAs<I, L, R> tests it, with no choice of the
    // kinds as it runs.
    template <Inline I, Inline L = Inline::No, Inline R = Inline::No>
    static Outcome branch(const Step& statement, const Activation& activation, Numeric& result);
    // What branch<I, L, R> runs, inline where a scan runs its IF (see scanToLimit).
    template <Inline I, Inline L = Inline::No, Inline R = Inline::No>
    static Outcome choose(const Step& statement, const Activation& activation, Numeric& result);
    // What a loop runs after each test that lets it go on: its body, then its step.
    struct Passes;
    template <typename Tested>
    static Outcome repeat(const Step& statement, const Activation& activation, Numeric& result, Tested tested);
    template <Inline I, Inline L = Inline::No, Inline R = Inline::No>
    static Outcome loop(const Step& statement, const Activation& activation, Numeric& result);
    // A loop whose condition compares a local with a limit that nothing in the loop can change (see
    // Builder::fixed), computed at the first test only; each later test leaves the built-ins' parameters
    // as computing the limit again would. The local, once found assigned, stays so for the call.
    template <char Op>
    static Outcome loopToLimit(const Step& statement, const Activation& activation, Numeric& result);
    // FOR k := first TO limit DO a[k] := b[k]; END; between two Arrays that parameters hold, run as
    // loopToLimit runs it, each element copied as the element write copies it (see
    // ElementWrites::copyInArray) without the write's dispatch and its checks of the containers;
    // other containers are left to loopToLimit.
    static Outcome copyToLimit(const Step& statement, const Activation& activation, Numeric& result);
    // FOR j := first TO limit DO IF condition THEN ... ELSE ... END; END;, as a partition or a
    // selection scans its elements, run as loopToLimit runs it, its IF as branch<I> runs it but
    // without the IF's own dispatch at each pass.
    template <Inline I>
    static Outcome scanToLimit(const Step& statement, const Activation& activation, Numeric& result);
    // The tests and passes of loopToLimit<Op>, copyToLimit and scanToLimit<I>, each pass made by pass
    // (given the counter: FellThrough when the loop goes on).
    template <char Op, typename Pass>
    static Outcome countToLimit(const Step& statement, const Activation& activation, Pass pass);
    static Action loopToLimitOf(char op);
    static void leaveArgumentsAgain(const Step& limit, const Activation& activation);
    // One built-in's parameter, of a fixed limit's (whose argument is a parameter).
    static void leaveArgumentAgain(const Step& call, const Activation& activation);
    static bool compareNumerics(char op, const Numeric& a, const Numeric& b);
    static Outcome callProcedure(const Step& statement, const Activation& activation, Numeric& result);
    // t := a[x]; a[x] := a[y]; a[y] := t; as a sort exchanges two elements of an Array (see
    // Builder::swapAt): where both hold Numbers or both Reals, their values change places and t takes
    // the first; anything else is left to the three statements, run as they are.
    static Outcome swap(const Step& statement, const Activation& activation, Numeric& result);
    // The result for these arguments; false when the nodes must compute the call instead. The last
    // value of each local is left in locals where assigned is set (a local the call never assigned
    // keeps its value from the call before); each written parameter's last value in arguments.
    bool compute(Value* arguments, Numeric& result, Value* locals, bool* assigned) const;
    // Whether the form may compute the call as far as its arguments for written parameters go: a
    // Number or Real passed by reference must be a variable's (not a constant's), passed once, and,
    // where the form reads elements, not a parameter's (which may share an element's value object);
    // and nothing passed by reference where the form writes elements (an element, or a parameter
    // bound to one, shares its value object with the parameter). Only for a form that writes
    // parameters or elements, before compute.
    bool passesBack(XCall& call, const Value* arguments) const;
    // After compute: the parameters in frame as any call leaves them, a copy of the argument, or
    // nothing after one passed by reference (whose node keeps the mark; a Number or a Real is always
    // shared only when written or marked so), where a later call with fewer arguments finds them.
    // Each written one, and the variable passed by reference to it, then takes its last value, named
    // after the parameter whose assignment gave it. Plain: for a form whose every argument is a Number
    // or a Real that compute still holds (see plainParameters_).
    // Computed: the arguments' nodes were left unevaluated (see performWithNumbers), and a parameter
    // that does not take its number in place takes a copy of the value its node gives then.
    template <bool Plain, bool Computed>
    void leaveParameters(XCall& call, tree::Frame frame, const Value* arguments) const;
    void leaveWritten(XCall& call, const Value* arguments) const;
    // The call by compute once its arguments are known (Computed: see leaveParameters), the
    // parameters, the locals and the result then left as the nodes leave them; false when compute did
    // not finish.
    template <bool Computed>
    bool complete(XCall& call, Value* arguments, Numeric& result) const;
    bool enter(Value* arguments, int32_t depth, Numeric& result) const;
    bool runBody(const Activation& activation, Numeric& result) const;

    int32_t parameters_ = 0;
    bool procedure_ = false;
    std::vector<Step> steps_;
    // The body's statements, and the statement lists of IF branches and loops, as step positions, and
    // as steps once the form is made.
    std::vector<int32_t> statements_;
    std::vector<const Step*> statementSteps_;
    int32_t bodyFirst_ = 0;
    int32_t bodyCount_ = 0;
    std::vector<int32_t> arguments_;
    std::vector<const Step*> argumentSteps_;
    // The argument nodes of the calls of this function, beside arguments_: an Array passed leaves its
    // by-reference mark on its node, as the call by the nodes does.
    std::vector<Expression*> argumentNodes_;
    // The function's locals, in the order of the values compute leaves in its locals.
    std::vector<Var*> locals_;
    std::vector<const std::string*> localNames_;
    // Where the locals live in the function's frame.
    std::vector<int32_t> localSlots_;
    std::vector<const std::string*> parameterNames_;
    // The parameters the function may assign (directly, or through a call of itself that takes them by
    // reference), a bit each.
    uint32_t writtenParameters_ = 0;
    // What each comparison of a built-in's result that depends on its argument's class alone
    // (TypeOf(x) = "Array") came to for each class: 1 equal, 0 not, -1 not yet known.
    using ClassOutcomes = std::array<int8_t, CType::ControllerCode + 1>;
    mutable std::vector<ClassOutcomes> classOutcomes_;
    // Whether the form or one it calls reads values other than Numbers and Reals in place, and
    // whether it writes elements.
    bool readsObjects_ = false;
    bool writesElements_ = false;
    // Whether the form calls script functions, and whether it may go on after the host's turn.
    bool callsScripts_ = false;
    bool hostTurns_ = true;
    // Whether the form reads no values but Numbers and Reals and writes neither parameters nor
    // elements: what it read of its arguments is then what it leaves in its parameters.
    bool plainParameters_ = false;
    // The most values a waiting activation of this function or of one it calls holds per level (see
    // RecursionBudget), which bounds what the nodes need for the levels the form goes down.
    size_t heldPerLevel_ = 0;
    mutable int32_t misses_ = 0;
    // The sizes of the texts that the text locals are assigned, distinct byte for byte, by their
    // positions (see assignText).
    std::vector<int32_t> textSizes_;
    // Whether an activation of the form that enterOutermost made runs in the computation under way:
    // a call back into it from a function it calls, around a cycle, is then a recursive activation,
    // which leaves nothing in the function's own frame.
    mutable bool running_ = false;
    // The TypedSteps made for the form's arithmetic.
    mutable std::vector<std::unique_ptr<ArithmeticSteps>> typed_;
};

}  // namespace movalt::functions
