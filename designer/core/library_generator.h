#pragma once

#include "designer/core/dialog_document.h"
#include "designer/core/messages.h"

#include <ctime>
#include <string>

namespace movalt::designer {

struct LibraryOptions {
    // Adds a Main procedure that runs the dialog, for a test run.
    bool withTestMain = false;
    Language language = Language::English;
    // The height a list's scroll bar adds to combo and list boxes.
    int32_t scrollBarWidth = 17;
    // The moment written in the header.
    std::tm moment{};
    // The document window's title, which names a library not yet named.
    std::string windowTitle;
};

// Fills the library name and the prefix when they are empty and remakes every control's name and
// every radio's reference to its group box.
void fillLibraryDefaults(DialogDocument& document, const std::string& windowTitle);

// The script library that builds the document's dialog through the user-dialog functions; false
// with a message when a name of the document is not one the script language accepts.
bool generateLibrary(DialogDocument& document, const LibraryOptions& options, std::string& text,
                     std::string& error);

// Whether a library of that name would lie in the document's folder: a relative name without a
// step out of it, or a full path into the folder of a document that has a file.
bool libraryNameStaysInFolder(const DialogDocument& document, const std::string& name);

// Where the dialog's library goes: its name taken in the document's folder. A name that leads out
// of that folder is refused with a message, so that a document cannot overwrite other files.
bool resolveLibraryPath(const DialogDocument& document, std::string& path, std::string& error);

// Generates the library and writes it to path, the file there before kept on any failure. A
// symbolic link at path is refused, never written through.
bool writeLibrary(DialogDocument& document, const std::string& path, const LibraryOptions& options,
                  std::string& error);

}  // namespace movalt::designer
