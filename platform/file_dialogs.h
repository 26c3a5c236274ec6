#pragma once

#include <string>

namespace movalt::platform {

class HostApplication;

// The filter of the open and save choosers when none is given: the trial files.
extern const char* const kDataFileFilter;

// The open chooser for one existing file, through the user services. file is emptied first with
// clearFile, else proposed as the name; it holds the chosen path on OK. A null filter offers the
// trial files, a null title reads "Ouvrir un fichier" ("Open a file" in the English interface), a
// null folder lets the chooser decide. The chooser is owned by the host's main window when app is
// given.
bool MyGetOpenFileName(std::string& file, const char* filter, HostApplication* app, const char* initialFolder,
                       bool clearFile, const char* title);

// The save chooser, the same way, which asks before an existing file is replaced and gives a name
// typed without extension defaultExtension; a null title reads "Sauvegarder un fichier" ("Save a
// file" in English).
bool MyGetSaveFileName(std::string& file, const char* filter, HostApplication* app, const char* defaultExtension,
                       const char* initialFolder, bool clearFile, const char* title);

}  // namespace movalt::platform
