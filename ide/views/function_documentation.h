#pragma once

#include <filesystem>
#include <string>

namespace movalt::ide {

class OutputPanes;

// The documentation of a script function as its source gives it: "name  : file", its FUNCTION or
// PROCEDURE line (the line given, or the next one when the given line is not a heading), then the
// text of the comment lines that follow ("// text" gives "text"). Empty when the file cannot be
// read or has no such line.
std::string functionDocumentation(const std::string& name, const std::filesystem::path& file, int line);

// Shows the documentation of function i of the engine's function list in the message window, its
// heading formatted.
void showFunctionDocumentation(int functionIndex, OutputPanes& panes);

// Opens the help file of the module at position p of the loaded modules, from the folder
// "extension" of the program folder; a missing file is reported. False when the module names none.
bool showExtensionHelp(int position);

}  // namespace movalt::ide
