/*
 * Turns script arguments into plain C++ values and puts C++ values into the call's kept result,
 * for the file built-ins. The argument readers ask argumentOf for a value of one type and report a
 * mismatch through their return value, without raising an error, so the caller decides how to
 * refuse the call. The result setters go through ResultAs, which hands back a value of the wanted
 * class to be changed in place.
 */
#include "runtime/builtins/files/arguments.h"

#include "engine/functions/native_function.h"
#include "engine/sources/source_folders.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/callback_contract.h"

namespace movalt::runtime::builtins::files {

const char* textArgument(const XUserFunction* node, int32_t i)
{
    const auto* text = static_cast<const CString*>(argumentOf(node, i, CType::StringCode));
    // The text ends at its first NUL, which the hidden terminator guarantees.
    return text ? static_cast<const char*>(text->data()) : nullptr;
}

std::string pathArgument(const XUserFunction* node, int32_t i)
{
    const auto* text = static_cast<const CString*>(argumentOf(node, i, CType::StringCode));
    // A mismatch gives an empty path, which looks the same as an empty String. Callers that must
    // tell them apart test textArgument first.
    return text ? movalt::sources::nativeSeparators(text->text()) : std::string();
}

bool numberArgument(const XUserFunction* node, int32_t i, int32_t& value)
{
    const auto* number = static_cast<const CLong*>(argumentOf(node, i, CType::NumberCode));
    // On a mismatch the caller's variable is left untouched.
    if (!number) return false;
    value = number->value();
    return true;
}

std::string withFinalSeparator(std::string folder)
{
    // Testing for empty first matters, since back() on an empty string is undefined. "/tmp"
    // becomes "/tmp/", "/tmp/" stays as it is, and an empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

void giveText(XUserFunction* node, std::string_view text)
{
    node->ResultAs<CString>(CType::StringCode, "").setText(text);
}

void giveBool(XUserFunction* node, bool value)
{
    node->ResultAs<CBool>(CType::BoolCode).setValue(value ? 1 : 0);
}

void giveNumber(XUserFunction* node, int32_t value)
{
    node->ResultAs<CLong>(CType::NumberCode).setValue(value);
}

CArray& giveEmptyArray(XUserFunction* node)
{
    auto& array = node->ResultAs<CArray>(CType::ArrayCode);
    // The kept array may still hold the items of an earlier call, so it is emptied before the
    // caller fills it.
    array.clear();
    return array;
}

}  // namespace movalt::runtime::builtins::files
