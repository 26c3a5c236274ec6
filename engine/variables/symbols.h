#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tokens/lexema.h"
#include "engine/values/carray.h"
#include "engine/values/ctype.h"

// A script variable or constant: its name as declared and its value (a Nil when it is created).
// A variable whose value was saved by a recursive call has none until it is assigned; reading it
// then gives a Nil.
class XFunction;

class Var : public PrintObj {
public:
    Var(std::string name, bool constant);

    const std::string& name() const noexcept { return name_; }
    const char* GetName() const override { return name_.c_str(); }
    bool isConstant() const noexcept { return constant_; }
    // Writes the name.
    void print(std::ostream& os) const override;

    movalt::values::ValueRef<CType> value;

private:
    std::string name_;
    bool constant_;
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
// a String holding its name), with a copy of the prototype as its field names.
movalt::values::ValueRef<CArray> newStructure(const CArray& prototype);
