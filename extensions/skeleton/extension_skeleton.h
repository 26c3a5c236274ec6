#pragma once

#include <cstdint>

#include "engine/extensions/extension_interface.h"
#include "engine/functions/native_function.h"

// The code every extension module shares. The skeleton library defines the module's exported entry
// points (_GetExportFunctions, _InitLibrary, _CloseLibrary, _GetName, _GetHelpFile, _SetExtParser,
// _SetParentWindow, _SetSourcePath), keeps its export table and its copy of the host state, and
// calls the hooks below, which each module defines once (C++ linkage, outside any namespace; the
// module is built with hidden visibility, so they stay its own):
//
//   const int32_t kModuleCapacity = 32;      // entries the export table holds
//   void ModuleInitLibrary();                 // reset the module's objects, then add its entries
//   void ModuleCloseLibrary();                // free what the module holds for scripts; may run twice
//   const char* ModuleDisplayName();          // shown by the hosts
//   const char* ModuleHelpFile();             // at most 259 characters
//
// The engine calls a module in this order: _GetName, _SetExtParser (the parser current then, maybe
// null), _GetHelpFile, _InitLibrary, _GetExportFunctions, then registers every entry as a built-in.
// Later it broadcasts the parser (before and after each run), the host main window and the folder
// of the running script, asks for the table again whenever a host lists the module's functions,
// and calls _CloseLibrary at shut-down or before unloading the module.
//
// Script callbacks follow the contract of engine/functions/native_function.h: a procedure first
// keeps a Nil result; arguments are checked in order, only as far as they are read ("Wrong number
// of argument" with _RunTimeError when the registered count is reached, "Wrong type or number of
// argument" with _RunTimeErrorFunction for a missing or mistyped one); the result is set in place
// (XUserFunction::ResultAs); the callback returns 0, or 1 after an error. The argument checks and
// FVector results in that form are in extensions/skeleton/module_arguments.h.

void ModuleInitLibrary();
void ModuleCloseLibrary();
const char* ModuleDisplayName();
const char* ModuleHelpFile();
extern const int32_t kModuleCapacity;

// Adds an entry at the end of the export table, in the order the module wants its functions
// registered; called from ModuleInitLibrary. A full table drops the entry. A name of more than 79
// characters is refused and a usage text of more than 255 is cut, each with a message box, since
// neither fits the record.
void AddExtFunction(const char* name, const char* usage, XUserFunction::Callback callback,
                    int32_t argumentCount, int32_t procedure);
// The same for a procedure (procedure flag 1).
void AddExtProcedure(const char* name, const char* usage, XUserFunction::Callback callback,
                     int32_t argumentCount);

// Runs the script procedure of that name (any case) without arguments on the parser the host handed
// in last; its failures do not stop the caller. Nothing happens while no parser is handed in.
void CallScriptProcedure(const char* name);

// The host state as last handed in: the running script's parser (null between runs), the host main
// window (an opaque handle, null before any), and the folder of the running script, ending in '/'
// (empty before any).
CalcPlus* ExtParser();
void* ExtParentWindow();
const char* ExtSourcePath();
