#pragma once

#include "designer/core/dialog_document.h"
#include "designer/core/messages.h"

#include <string>

namespace movalt::designer {

// A library name typed for the dialog must keep the library in the document's folder: false, with a
// box that says so, when it would not. An empty name stands for the default one, and the name the
// dialog has (which may be a path the user chose when the library was made) is kept as it is.
bool libraryNameAccepted(const DialogDocument& document, const std::string& name);

// A new name (not only in another letter case) of a file that exists asks whether to overwrite
// it; No empties the name, so that the next generation takes the default one.
void confirmLibraryOverwrite(const DialogDocument& document, std::string& name);

}  // namespace movalt::designer
