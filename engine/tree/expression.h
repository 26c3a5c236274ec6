#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/debugger/host_turns.h"
#include "engine/run_time_errors.h"
#include "engine/tokens/lex_obj.h"
#include "engine/tree/frame_slot.h"
#include "engine/values/ctype.h"

class XFunction;
class XBlock;

// A node of a compiled script: every statement, expression, block and function is one. A node
// evaluates its children in order and then does its own work (Calc); flags set by a child (an error,
// LOOP, RETURN, EXIT) stop the evaluation and climb to the parent, so that a failure ends every
// enclosing statement up to the program and a RETURN leaves every enclosing block of its function.
//
// Nodes belong to the program that the parser builds (a NodeArena); a node refers to its children
// and to the parts that are not children (a loop's body, a conditional's branches) without owning
// them. Each node keeps its value from one evaluation to the next and assigns new results into it
// (assignValue), so that loops do not allocate. The value of a node inside a function lives in the
// function's activation frame (see XFunction::layOutFrame), one per activation; any other node's
// value, and a constant's, lives in the node.
class Expression : public LexObj {
public:
    enum Flag : int32_t {
        RunTimeError = 0x01,
        LoopFlag = 0x02,
        ReturnFlag = 0x04,
        ExitFlag = 0x08,
        Undefined = 0x10,         // on a function: called but never defined
        TooManyArguments = 0x20,  // on a function: called with more arguments than parameters
        WrongReturn = 0x40,       // on a function: a RETURN that does not fit it
    };
    enum Kind : int32_t {
        VariableKind = 0,  // also RETURN without a value
        ImmediateKind = 1,
        UnaryKind = 2,
        BinaryKind = 3,
        NotKind = 4,
        LogicalKind = 5,
        ComparisonKind = 6,
        AccessKind = 7,
        EchoKind = 8,
        ConditionalKind = 9,
        BlockKind = 10,
        WhileKind = 11,
        LoopKind = 12,
        FunctionKind = 13,
        CallKind = 14,
        DynamicKind = 15,
        ReturnKind = 16,
        BreakKind = 17,
        SetKind = 18,
        NativeKind = 19,
    };

    explicit Expression(int32_t kind) noexcept : kind_(kind) {}
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    // The evaluation state: 0 plain, else the debugger's stepping state (4 steps over calls). The
    // host sets it before every run.
    static int32_t Debug;

    int32_t GetKind() const noexcept { return kind_; }
    int32_t count() const noexcept { return static_cast<int32_t>(children_.size()); }
    Expression* child(int32_t i) const noexcept { return children_[static_cast<size_t>(i)]; }
    const std::vector<Expression*>& children() const noexcept { return children_; }
    Expression* parent() const noexcept { return parent_; }
    void setParent(Expression* parent) noexcept { parent_ = parent; }
    // Appends a child and becomes its parent.
    virtual Expression* Add(Expression* child);
    // Becomes the parent of a part that is not a child (null is ignored), so its flags reach here.
    void Adopt(Expression* part);
    // The length of the longest path down through children and parts (a leaf is 1).
    int32_t height() const noexcept { return height_; }

    CType* value() const noexcept { return slot_.get(); }
    // The value of a node that needs no evaluation: a constant's, or the value in the slot a read
    // names. Null for any other node, and for a read of an empty slot (which evaluation fills).
    const CType* valueWithoutEvaluation() const noexcept
    {
        if (evaluation_ == Evaluation::Read) return mirrored_.get();
        return evaluation_ == Evaluation::Constant ? slot_.get() : nullptr;
    }
    // Where the node's value lives (in the running activation's frame for a node of a function).
    movalt::values::ValueRef<CType>& valueRef() const noexcept { return *slot_; }
    const movalt::tree::SlotRef& valueSlot() const noexcept { return slot_; }
    // Moves the node's value into slot index of the frames that frame points at (a function's, when
    // it lays out its frame). Constants and jumps keep theirs: see holdsValue.
    void placeInFrame(const movalt::tree::Frame* frame, int32_t index);
    // Takes the slots of the variables the node names, once their function has placed them.
    virtual void findSlots() {}

    int32_t flags = 0;

    // Source position: 1-based line (0 = unknown), column, and the interned canonical path.
    int32_t GetLine() const noexcept { return line_; }
    int32_t GetInfo() const noexcept { return column_; }
    const char* file() const noexcept { return file_; }
    void setPosition(const char* internedFile, int32_t line, int32_t column) noexcept
    {
        file_ = internedFile;
        line_ = line;
        column_ = column;
    }
    // Makes this node's position the one that errors name.
    void markPosition() const noexcept { movalt::engine::setEvaluationPosition(line_, column_, file_); }

    // Evaluates the node: its children in order while no flag is set, then Calc.
    virtual void Calculate();
    // The node's own work once its children are evaluated. Here: a Nil value when there is none.
    virtual void Calc();
    // 0 after an error or without a value, else the value's type code.
    int32_t GetVarId() const noexcept;

    // Link checks (a pass over the program before it runs); here nothing.
    virtual void Link();
    // The node and its children and parts, pre-order (the node first, then children last to first)
    // or post-order (the exact reverse).
    virtual void Recursion(const std::function<void(Expression&)>& visit, bool preorder);
    // Whether the node's value is a result of its own that nothing else holds once made (a call's, a
    // set literal's, an arithmetic result), which a taker may therefore have instead of a copy.
    virtual bool givesTemporary() const { return false; }
    // Whether the node's value changes from one evaluation to the next (not a constant's, nor a
    // jump's): such a value lives in its function's frame.
    virtual bool holdsValue() const { return true; }

    // The node carrying a flag of mask that evaluation stopped at, or null.
    virtual Expression* LocateError(int32_t mask);
    // The enclosing function and block (a function and a block answer themselves).
    virtual XFunction* GetFunction();
    virtual XBlock* GetBlock();
    // The evaluation loop passes over the node from now on, as over a constant: its parent computes
    // the node's value its own way, or evaluates it, when it does its own work. Only for a parent
    // whose work always does so; the debugger's evaluation evaluates the node in its turn as ever.
    void leaveEvaluationToParent() noexcept { evaluation_ = Evaluation::ByParent; }
    // The by-reference mark of an argument: set when mark >= 0 on a node that keeps marks (a
    // variable's), and returned: 0 for a node that keeps none, -1 for one never passed by reference.
    int32_t ByRef(int32_t mark) noexcept
    {
        if (mark >= 0 && keepsReferenceMark_) referenceMark_ = static_cast<int8_t>(mark);
        return referenceMark_;
    }

    // Printing, as the debugger's trace and error reports show nodes.
    void print(std::ostream& os) const override;
    virtual int32_t OpClass() const { return 7; }
    virtual int32_t OpRank() const { return 0; }
    virtual int32_t Depth() const;
    // 1 when the node indents itself (blocks, functions, loops, conditionals).
    virtual bool OwnIndent() const { return false; }
    void Space(std::ostream& os) const;
    // Whether a child must be put in parentheses inside this node, and the child so printed.
    bool precedence(const Expression& child) const;
    void printx(std::ostream& os, const Expression* child) const;
    // "ERROR" after an error or without a value, else the value's printed form.
    void printValue(std::ostream& os) const;

protected:
    // How the evaluation loop treats the node: a constant needs nothing, a read takes the value
    // that lives in a slot (a variable's value), a node left to its parent is passed over as a
    // constant is (see leaveEvaluationToParent); everything else is evaluated by Calculate.
    enum class Evaluation : uint8_t { General, Constant, Read, ByParent };
    void setConstant() noexcept { evaluation_ = Evaluation::Constant; }
    void keepReferenceMark() noexcept { keepsReferenceMark_ = true; }
    void neverByReference() noexcept { referenceMark_ = -1; }
    // The node reads the value in slot until it gets a child.
    void mirror(movalt::tree::SlotRef slot) noexcept
    {
        mirrored_ = slot;
        evaluation_ = Evaluation::Read;
    }
    // The slot a read reads, once its variable has moved into a frame.
    void remirror(movalt::tree::SlotRef slot) noexcept { mirrored_ = slot; }
    // A read: the node's value is the slot's value (a Nil put there when it has none).
    void readMirror()
    {
        flags = 0;
        movalt::values::ValueRef<CType>& v = *mirrored_;
        if (!v) [[unlikely]]
            putNil(v);
        movalt::values::ValueRef<CType>& own = *slot_;
        if (own.get() != v.get()) own = v;
    }

    // Evaluates one child as the evaluation loop does when not debugging (a constant, and a child
    // left to this node, not at all). False when the child raised flags (this node takes them over)
    // or an abort was requested (an error flag).
    bool calculateChild(Expression* child)
    {
        if (child->evaluation_ == Evaluation::Read) {
            child->readMirror();
        } else if (child->evaluation_ == Evaluation::General) {
            child->Calculate();
            if (child->flags) [[unlikely]]
                return childDone(child->flags);
        }
        return childDone(0);
    }
    // What the evaluation loop does after a child that raised these flags: false when it raised any
    // (this node takes them over) or an abort was requested (an error flag).
    [[gnu::always_inline]] bool childDone(int32_t raised)
    {
        if (raised) [[unlikely]] {
            flags = raised;
            return false;
        }
        if (movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
            flags = RunTimeError;
            return false;
        }
        return true;
    }
    // Calculate for a node class whose Calc is Self::Calc: the same steps, with the children's
    // evaluation and the node's own work inlined (the debugger keeps the general path).
    template <class Self>
    void calculateAs(Self& self)
    {
        if (Debug) [[unlikely]] {
            Expression::Calculate();
            return;
        }
        if (calculateChildren()) self.Self::Calc();
    }
    // calculateAs's steps before the node's own work: false when a child raised flags (this node
    // and its parent took them over) or an abort was requested.
    [[gnu::always_inline]] bool calculateChildren()
    {
        flags = 0;
        markPosition();
        for (Expression* child : children_) {
            if (!calculateChild(child)) {
                if (parent_) parent_->flags |= flags;
                return false;
            }
        }
        return true;
    }

    // The value becomes v (copied, or assigned into the current value).
    void takeValue(const CType* v);
    // Reports message as a run-time error of this node and sets its error flag.
    void fail(const char* message);
    // Sets the error flag without a message.
    void failSilently() noexcept { flags = RunTimeError; }
    // Evaluates a part that is not a child and returns its flags.
    static int32_t evaluate(Expression* part);

private:
    // Evaluates a child with the debugger's statement hook after it.
    void calculateWhileDebugging(Expression* child);
    static void putNil(movalt::values::ValueRef<CType>& slot);

    std::vector<Expression*> children_;
    Expression* parent_ = nullptr;
    const char* file_ = nullptr;
    int32_t line_ = 0;
    int32_t column_ = 0;
    int32_t kind_;
    int32_t height_ = 1;
    Evaluation evaluation_ = Evaluation::General;
    int8_t referenceMark_ = 0;
    bool keepsReferenceMark_ = false;
    movalt::tree::SlotRef mirrored_;
    movalt::tree::OwnSlot own_;
    movalt::tree::SlotRef slot_ = own_.ref();
};
