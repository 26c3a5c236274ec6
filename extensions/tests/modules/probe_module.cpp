// A module made with the skeleton, as module authors make theirs: a few functions that show what
// scripts can do with a module and what the host handed it.
#include <string>

#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "extensions/skeleton/extension_skeleton.h"

const int32_t kModuleCapacity = 32;

namespace {

// What the skeleton asked of the module, in order.
std::string hookCalls;

int wrongNumber()
{
    _RunTimeError("Wrong number of argument");
    return 1;
}

int wrongType(XUserFunction* node)
{
    _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
    return 1;
}

// ProbeAdd(a, b): the sum of two Numbers.
int probeAdd(XUserFunction* node)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < 2; ++i) {
        if (node->ArgCount() <= i) return wrongNumber();
        const CType* argument = node->Arg(i);
        if (!argument || argument->TypeCode() != CType::NumberCode) return wrongType(node);
        sum += static_cast<const CLong*>(argument)->value();
    }
    node->ResultAs<CLong>(CType::NumberCode).setValue(sum);
    return 0;
}

// ProbeCall(name): runs the script procedure of that name.
int probeCall(XUserFunction* node)
{
    if (!node->Result()) node->SetResult(movalt::values::makeValue<CNil>());
    if (node->ArgCount() <= 0) return wrongNumber();
    const CType* name = node->Arg(0);
    if (!name || name->TypeCode() != CType::StringCode) return wrongType(node);
    CallScriptProcedure(std::string(static_cast<const CString*>(name)->text()).c_str());
    return 0;
}

int setText(XUserFunction* node, std::string_view text)
{
    node->ResultAs<CString>(CType::StringCode, "").setText(text);
    return 0;
}

// ProbeSourceFolder(), ProbeHookCalls(): texts the module keeps.
int probeSourceFolder(XUserFunction* node)
{
    return setText(node, ExtSourcePath());
}

int probeHookCalls(XUserFunction* node)
{
    return setText(node, hookCalls);
}

// ProbeHasParser(): whether a parser was handed in; ProbeWindow(): the window handle as a Number.
int probeHasParser(XUserFunction* node)
{
    node->ResultAs<CBool>(CType::BoolCode, 0).setValue(ExtParser() != nullptr);
    return 0;
}

int probeWindow(XUserFunction* node)
{
    node->ResultAs<CLong>(CType::NumberCode, 0).setValue(static_cast<int32_t>(reinterpret_cast<intptr_t>(ExtParentWindow())));
    return 0;
}

}  // namespace

void ModuleInitLibrary()
{
    hookCalls += "init;";
    AddExtFunction("ProbeAdd", "ProbeAdd(a, b): the sum of two numbers", probeAdd, 2, 0);
    AddExtProcedure("ProbeCall", "ProbeCall(name): runs a script procedure", probeCall, 1);
    AddExtFunction("ProbeSourceFolder", "ProbeSourceFolder(): the running script's folder", probeSourceFolder, 0, 0);
    AddExtFunction("ProbeHasParser", "", probeHasParser, 0, 0);
    AddExtFunction("ProbeWindow", "", probeWindow, 0, 0);
    AddExtFunction("ProbeHookCalls", "", probeHookCalls, 0, 0);
}

void ModuleCloseLibrary()
{
    hookCalls += "close;";
}

const char* ModuleDisplayName()
{
    return "Probe extension";
}

const char* ModuleHelpFile()
{
    return "probe.html";
}
