#pragma once

#include "engine/functions/native_function.h"

// The built-ins with which scripts make arrays and vectors, ask about values and variables, and
// work on strings. Each is registered under its own name (CharPos twice, with this one callback);
// each returns 0 on success or 1 after reporting why the call failed.
namespace movalt::runtime::builtins {

// Arrays, vectors and structures.
int Array(XUserFunction* node);
int FVector(XUserFunction* node);
int IVector(XUserFunction* node);
int STRUCTURE(XUserFunction* node);
int ADel(XUserFunction* node);
int AAdd(XUserFunction* node);
int VAdd(XUserFunction* node);

// Questions about values and variables.
int SizeOf(XUserFunction* node);
int TypeOf(XUserFunction* node);
int DEFINED(XUserFunction* node);
int Empty(XUserFunction* node);
int Str(XUserFunction* node);
int ToClipboard(XUserFunction* node);
// The direct forms (see XUserFunction::Direct) of Array, SizeOf, TypeOf and Str: what those give for
// a value, without the call's binding.
bool ArrayDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
// Array's refill form (see XUserFunction::RefillForm): target, an Array of the count asked for, all
// Nils.
bool ArrayRefill(const CType* const* arguments, CType& target);
// FVector's direct form (see XUserFunction::DirectOfSeveral): a count, then a start and a step that
// are Numbers or Reals.
bool FVectorDirect(XUserFunction& native, const CType* const* arguments, movalt::values::ValueRef<CType>& result);
bool SizeOfDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool TypeOfDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool StrDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
// The text form (see XUserFunction::TextForm) of Str: a Number's or a Real's digits.
bool StrText(const CType* const* arguments, movalt::functions::TextRoom& room, std::string_view& text);

// Strings. StrUpr, StrLwr and Left change the text of the String they are given as well as
// returning the result: a script variable changes with it only when passed with '*'.
int CharPos(XUserFunction* node);
int Left(XUserFunction* node);
int Right(XUserFunction* node);
int SubString(XUserFunction* node);
int StrUpr(XUserFunction* node);
int StrLwr(XUserFunction* node);
int AToL(XUserFunction* node);
int AToF(XUserFunction* node);
int Chr(XUserFunction* node);
int AsciiToByte(XUserFunction* node);
int ByteToAscii(XUserFunction* node);
// The direct forms of CharPos, SubString, AToL and AToF (see XUserFunction::Direct and
// DirectOfSeveral): what those give for their arguments.
bool CharPosDirect(XUserFunction& native, const CType* const* arguments, movalt::values::ValueRef<CType>& result);
bool SubStringDirect(XUserFunction& native, const CType* const* arguments, movalt::values::ValueRef<CType>& result);
bool SubStringText(const CType* const* arguments, movalt::functions::TextRoom& room, std::string_view& text);
bool AToLDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool AToFDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);

}  // namespace movalt::runtime::builtins
