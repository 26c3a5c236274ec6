#pragma once

#include "designer/core/dialog_document.h"

#include <string>

namespace movalt::designer {

// What the open and save boxes offer for dialog files.
inline constexpr const char* kDialogFileFilter = "Movalt Dialog|*.pnk|";

// The text of the document's dialog file, in the encoding its file was read in (UTF-8 for a new
// one, and when a text has a character that encoding has not).
std::string writeDialogFile(const DialogDocument& document);

// Saves the document to path without ever destroying the file that was there; on success the path
// becomes the document's and the modified flag is cleared. false with a message otherwise.
bool saveDialogFile(DialogDocument& document, const std::string& path, std::string& error);

// Reads a dialog file (a path between double quotes is taken bare) into an empty document, which
// keeps its views. On any fault false with a message, and the document is left as it was: nothing
// half-read is kept.
bool readDialogFile(const std::string& path, DialogDocument& document, std::string& error);

// The same for a file's text, the folder its images are looked for in given.
bool parseDialogFile(std::string_view text, const std::string& path, DialogDocument& document,
                     std::string& error);

}  // namespace movalt::designer
