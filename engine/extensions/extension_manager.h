#pragma once

class CArray;
class CalcPlus;

// The extension manager: the modules loaded into the process, in a table of 1024 slots. A slot's
// index is the module's handle in every query. Modules loaded by name (_InstallExtLibrary) are kept
// for the life of the process; those loaded by exact path (_LoadExtLibrary) can be closed one by
// one. A module reached again through another path (a link, a relative path) is the one already
// loaded. When a module is destroyed its functions are taken back from the built-ins.
extern "C" {
// Forgets every slot (nothing is freed): once, at host start-up.
void _InitExtension();
// Destroys every module loaded by exact path.
void _ResetExtension();
// Calls every module's _CloseLibrary; with unload, also destroys every module (which closes it once
// more) and frees its slot.
void _CloseExtension(bool unload);
// Loads the module of that exact path: its slot (the existing one when it is loaded already), or
// -1 when the file cannot be read, is no module or the table is full.
int _LoadExtLibrary(const char* path);
// Loads a module by name: a name with a folder as given, else from the program folder, its folder
// "extension", or the current folder, in that order; '\' separators are taken for '/'. Its slot or
// -1.
int _InstallExtLibrary(const char* name);
// Destroys a module loaded by exact path; false for a slot out of range, free or kept.
bool _CloseExtLibrary(int slot);

int _GetExtensionNumber();
// The occupied slots in increasing order, at most max of them; returns how many were written.
int _GetExtensionIndexe(int* out, int max);
// The path of the n-th occupied slot (from 0), empty when there are not that many.
const char* _GetLibraryFileName(int n);
// Its file name without folder, valid until the next call; a path of 2 characters or fewer as it is.
const char* _GetLibraryShortFileName(int n);
// The display name; empty for a free or out-of-range slot.
const char* _GetLibraryName(int slot);
// The module's help file; empty when it gave none or for a free or out-of-range slot.
const char* _GetHelpFile(int slot);
int _GetFunctionCount(int slot);
// Empties buffer (80 bytes), then copies the name of entry j of the module's table as it reports it
// now.
void _GetFunctionName(int slot, int j, char* buffer);
// Empties list and fills it with one String per entry name (usage text), in table order; a free or
// out-of-range slot leaves list as it is.
void _GetFunctionList(int slot, CArray& list);
void _GetFunctionDescription(int slot, CArray& list);
// True when a module's file name without folder and extension equals name, any case.
bool _IsLibraryLoaded(const char* name);

// Broadcasts to every module that takes it, in slot order: the current parser (CalcPlus::SetParser
// calls it), the host main window (an opaque handle), and the folder of the running script (handed
// on ending in '/'; null or a text shorter than 2 characters does nothing).
void _SetParserExtension(CalcPlus* parser);
void _SetParentExtension(void* window);
void _SetSourcePathToExtension(const char* folder);
}
