#pragma once

#include <string>

class CArray;

// The engine's file and folder choosers and its folder listing, used by the hosts' built-ins. The
// dialogs are the user services' choosers (platform/ui_services.h), owned by the host main window
// when a host is attached; a cancelled dialog gives false or an empty list.

// The filter of the file list when none is given (the open and save choosers offer
// platform::kDataFileFilter).
extern const char* const kFileListFilter;

// One existing file (title "Ouvrir un fichier"); file is emptied first and holds the path on OK.
// A null filter offers the data files.
bool GetDataFileName(std::string& file, const char* filter);
// One file name to write (title "Sauvegarder un fichier"), asking before an existing file is
// replaced.
bool GetSaveFileNameA(std::string& file, const char* filter);
// Empties list, then gives it one String per chosen file, with its full path ("Select Files"; a
// null filter offers the data files).
void GetFileList(CArray& list, const char* filter);
// Empties list, then gives it one String per file chosen in the two-list file-selection dialog over
// the current folder: files matching mask ("*.*" when null), all chosen at the start with
// selectAll.
void GetFileList2(CArray& list, const char* mask, bool selectAll);
// Empties list, then gives it the names (without folder) of the visible regular files of folder
// that match pattern ('*' and '?', without regard to case; "*.*" matches every name), sorted by
// name. A folder that cannot be listed gives an empty list.
void GetDirList(CArray& list, const char* folder, const char* pattern);
// A folder chosen from the whole file system, with title as the prompt; folder is emptied first.
// False without a host.
bool GetSelectedDirectory(std::string& folder, const char* title);
