#pragma once

#include <cstdint>
#include <span>

#include "engine/functions/native_function.h"

namespace movalt::runtime {

// One registration of the built-in library: the script name, its callback, the registered number of
// arguments, whether it is a procedure (no value of its own), the callback's direct form, if any,
// what that form's result depends on and, when its value is a text, that form's text (or, when it is
// always a Number, that form's number; when it is a Real of a number alone, that form's real); or, for a built-in of several arguments, its direct form and,
// when its value is a text, that form's text; and the fill in place of a variable's container that
// an assignment of its value may be done by, if any.
struct BuiltinRegistration {
    constexpr BuiltinRegistration(const char* name, XUserFunction::Callback callback, int32_t argumentCount,
                                  bool procedure, XUserFunction::Direct direct = nullptr,
                                  movalt::functions::DirectInput directInput = movalt::functions::DirectInput::Argument,
                                  XUserFunction::TextForm text = nullptr, XUserFunction::RefillForm refill = nullptr)
        : name(name), callback(callback), argumentCount(argumentCount), procedure(procedure), direct(direct),
          directInput(directInput), textForm(text), refillForm(refill)
    {
    }
    constexpr BuiltinRegistration(const char* name, XUserFunction::Callback callback, int32_t argumentCount,
                                  bool procedure, XUserFunction::Direct direct, XUserFunction::NumberForm number)
        : name(name), callback(callback), argumentCount(argumentCount), procedure(procedure), direct(direct),
          numberForm(number)
    {
    }
    constexpr BuiltinRegistration(const char* name, XUserFunction::Callback callback, int32_t argumentCount,
                                  bool procedure, XUserFunction::Direct direct, XUserFunction::RealForm real)
        : name(name), callback(callback), argumentCount(argumentCount), procedure(procedure), direct(direct),
          realForm(real)
    {
    }
    constexpr BuiltinRegistration(const char* name, XUserFunction::Callback callback, int32_t argumentCount,
                                  bool procedure, XUserFunction::DirectOfSeveral direct,
                                  XUserFunction::TextForm text = nullptr)
        : name(name), callback(callback), argumentCount(argumentCount), procedure(procedure), directOfSeveral(direct),
          textForm(text)
    {
    }

    const char* name;
    XUserFunction::Callback callback;
    int32_t argumentCount;
    bool procedure;
    XUserFunction::Direct direct = nullptr;
    movalt::functions::DirectInput directInput = movalt::functions::DirectInput::Argument;
    XUserFunction::DirectOfSeveral directOfSeveral = nullptr;
    XUserFunction::TextForm textForm = nullptr;
    XUserFunction::NumberForm numberForm = nullptr;
    XUserFunction::RealForm realForm = nullptr;
    XUserFunction::RefillForm refillForm = nullptr;
};

// The 252 registrations in their fixed order. An entry whose family is not built in this program
// holds a null callback and is not registered.
std::span<const BuiltinRegistration> builtinRegistrations();

}  // namespace movalt::runtime

// Registers every entry that has a callback, in table order; the first registration of a name wins.
void RegisterBuiltins();
