#pragma once

#include "designer/core/dialog_document.h"
#include "designer/core/messages.h"

#include <ctime>
#include <string>

namespace movalt::designer {

struct LibraryOptions {
    // Adds a Main procedure that runs the dialog, for a test run.
    bool withTestMain = false;
    // The language of its comments: the designer's language at the moment it is made.
    Language language = Language::English;
    // The height a list's scroll bar adds to combo and list boxes.
    int32_t scrollBarWidth = 17;
    // The moment written in the header.
    std::tm moment{};
    // The document window's title, which names a library not yet named.
    std::string windowTitle;
};

// Fills the library name (the window's title and ".kzh") and the prefix (the library name's first
// two characters) when they are empty, as an edit of the document.
void fillLibraryDefaults(DialogDocument& document, const std::string& windowTitle);

// The script library that builds the document's dialog through the user-dialog functions, with
// the names made from the current prefix and places. False with a message that names the control
// and the field when a text that becomes part of a name is not one the script language accepts,
// or a radio's group names no group box.
bool generateLibrary(const DialogDocument& document, const LibraryOptions& options, std::string& text,
                     std::string& error);

// Whether a library of that name would lie in the document's folder: a relative name without a
// step out of it, or a full path into the folder of a document that has a file.
bool libraryNameStaysInFolder(const DialogDocument& document, const std::string& name);

// Where the dialog's library goes: its name taken in the document's folder. A name from the
// document that leads out of that folder is refused with a message, so that a document cannot
// have other files written; a full path the user chose for it (chosenByUser) is taken as it is.
bool resolveLibraryPath(const DialogDocument& document, bool chosenByUser, std::string& path,
                        std::string& error);

// Generates the library and writes it to path, the file there before kept on any failure. A
// symbolic link at path is refused, never written through.
bool writeLibrary(const DialogDocument& document, const std::string& path, const LibraryOptions& options,
                  std::string& error);

}  // namespace movalt::designer
