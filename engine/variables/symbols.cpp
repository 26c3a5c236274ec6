/*
 * Gives variables and structure instances their starting values and wraps them, along with
 * functions, as symbols; a variable's value starts in its own slot, and value() follows slot_ once
 * placeInFrame has moved it into a frame.
 */
#include "engine/variables/symbols.h"

#include <ostream>

#include "engine/lexer/token_codes.h"
#include "engine/values/cnil.h"

namespace token = movalt::lexer::token;
using movalt::values::makeValue;
using movalt::values::ValueRef;

Var::Var(std::string name, bool constant) : name_(std::move(name)), constant_(constant)
{
    own_.value() = makeValue<CNil>();
}

// The value is moved out of own_, so a second call would not carry over what the frame slot holds
// by then.
void Var::placeInFrame(const movalt::tree::Frame* frame, int32_t index, int32_t shadow)
{
    const movalt::tree::SlotRef slot(frame, index);
    *slot = std::move(own_.value());
    slot_ = slot;
    shadow_ = shadow;
}

void Var::declareStructure(CArray& prototype)
{
    structure_ = &prototype;
    value() = newStructure(prototype);
}

void Var::print(std::ostream& os) const
{
    os << name_;
}

// The base is built first, so the name is read before variable_ takes the pointer, and raw_ is set
// after that.
LexVar::LexVar(std::unique_ptr<Var> variable)
    : Lexema(variable->name().c_str(), variable->isConstant() ? token::ConstName : token::VarName),
      variable_(std::move(variable)),
      raw_(variable_.get())
{
}

LexStruct::LexStruct(const char* name, ValueRef<CArray> prototype)
    : Lexema(name, token::StructName), prototype_(std::move(prototype)), raw_(prototype_.get())
{
}

LexFunc::LexFunc(const char* name, XFunction* function, bool procedure)
    : Lexema(name, procedure ? token::ProcName : token::FuncName), function_(function)
{
}

ValueRef<CArray> newStructure(CArray& prototype)
{
    auto instance = makeValue<CArray>();
    for (int32_t i = 0; i < prototype.count(); ++i) {
        const CType* field = prototype.at(i);
        // A null field becomes a Nil, so a prototype of three fields with a null at 1 still gives
        // three elements, the last at 2.
        instance->add(field ? field->copy() : ValueRef<CType>(makeValue<CNil>()));
    }
    // One table for every instance: a field's position found in one record (see FieldKey) holds for
    // all the others, and records of one type copy into each other in place.
    instance->SetFieldNames(ValueRef<CArray>(&prototype));
    return instance;
}
