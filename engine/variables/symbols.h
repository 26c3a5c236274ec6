#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tokens/lexema.h"
#include "engine/tree/frame_slot.h"
#include "engine/values/carray.h"
#include "engine/values/ctype.h"

class XFunction;

// A script variable or constant: its name as declared and its value (a Nil when it is created).
// A global's value lives in the variable; a parameter's or a local's in its function's frame, so
// that each activation has its own (see XFunction::layOutFrame). A recursive activation's locals
// have none until they are assigned; reading one then gives a Nil.
class Var : public PrintObj {
public:
    Var(std::string name, bool constant);
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;

    const std::string& name() const noexcept { return name_; }
    const char* GetName() const override { return name_.c_str(); }
    bool isConstant() const noexcept { return constant_; }
    // Writes the name.
    void print(std::ostream& os) const override;

    // The value: in a parameter's or a local's case, that of its function's running activation.
    movalt::values::ValueRef<CType>& value() const noexcept { return *slot_; }
    const movalt::tree::SlotRef& slot() const noexcept { return slot_; }
    // Moves the variable into slot index of the frames that frame points at, taking its value so far
    // into the frame at hand (the function's own); its shadow is slot shadow (see ActivationFrames).
    void placeInFrame(const movalt::tree::Frame* frame, int32_t index, int32_t shadow);
    // The variable's shadow slot; an empty SlotRef for a global, which has none.
    movalt::tree::SlotRef shadow() const noexcept
    {
        return shadow_ < 0 ? movalt::tree::SlotRef() : movalt::tree::SlotRef(slot_.frame(), shadow_);
    }
    // How many assignments v := v + ... of the variable the program holds, counted as they are built
    // (see XVariable::letGoOfAppendedText): a fact of the tree, not of the value.
    int32_t selfSums() const noexcept { return selfSums_; }
    void countSelfSum() const noexcept { ++selfSums_; }
    // The structure type that the variable is declared with (`Trial t;`), or none: the variable
    // starts as a new instance of its prototype, in a recursive activation too.
    CArray* structure() const noexcept { return structure_; }
    void declareStructure(CArray& prototype);

private:
    std::string name_;
    bool constant_;
    movalt::tree::OwnSlot own_;
    movalt::tree::SlotRef slot_ = own_.ref();
    int32_t shadow_ = -1;
    mutable int32_t selfSums_ = 0;
    CArray* structure_ = nullptr;
};

// The symbol of a variable (or constant) in a block's scope; it owns the variable and hands the
// parser a pointer to it.
class LexVar : public Lexema {
public:
    explicit LexVar(std::unique_ptr<Var> variable);
    Var* variable() const noexcept { return variable_.get(); }
    const void* valuePointer() const override { return &raw_; }
    int valueSize() const override { return sizeof raw_; }

private:
    std::unique_ptr<Var> variable_;
    Var* raw_;
};

// The symbol of a structure type: its prototype is an Array of Strings, one per field name, in
// declaration order.
class LexStruct : public Lexema {
public:
    LexStruct(const char* name, movalt::values::ValueRef<CArray> prototype);
    CArray* prototype() const noexcept { return prototype_.get(); }
    const void* valuePointer() const override { return &raw_; }
    int valueSize() const override { return sizeof raw_; }

private:
    movalt::values::ValueRef<CArray> prototype_;
    CArray* raw_;
};

// The symbol of a script function or procedure, or of a native one; the function lives with the
// program (or, for a native, with the registry).
class LexFunc : public Lexema {
public:
    LexFunc(const char* name, XFunction* function, bool procedure);
    XFunction* function() const noexcept { return function_; }
    const void* valuePointer() const override { return &function_; }
    int valueSize() const override { return sizeof function_; }

private:
    XFunction* function_;
};

// A new instance of a structure type: a copy of each field of the prototype (so each field starts as
// a String holding its name), with the prototype itself as its field names, which nothing changes
// once the type is declared.
movalt::values::ValueRef<CArray> newStructure(CArray& prototype);
