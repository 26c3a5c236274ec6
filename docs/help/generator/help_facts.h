#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the programs' own tables say about the things the help book explains: the built-ins as the
// interpreter registers them, the functions that each module exports, and the commands of the
// programs' menus. The book is made from these, so that it lists what the programs really have.
namespace movalt::help {

struct FunctionFacts {
    std::string name;
    int32_t arguments = 0;
    bool procedure = false;
    std::string usage;  // a module's one-line usage text; empty for built-ins
};

struct ModuleFacts {
    std::string name;  // the module's file name without extension
    std::string displayName;
    std::string helpFile;  // the file that the module names as its help; may be empty
    std::vector<FunctionFacts> functions;
};

struct CommandFacts {
    int32_t id = 0;
    std::string menu;  // the menu that holds it, "File > New" for a submenu
    std::string english;
    std::string french;
    std::string shortcut;
    std::string hint;
};

// The built-ins in registration order, each name once (the first registration wins).
std::vector<FunctionFacts> builtinFacts();
// The module of that file, loaded through the extension manager; its name is empty when it cannot
// be loaded. The interpreter must be set up first.
ModuleFacts moduleFacts(const std::filesystem::path& file);
// The commands of the development environment's and of the designer's menus, in menu order, with
// their English texts (mnemonics removed). A QApplication must exist.
std::vector<CommandFacts> zelbrinCommands();
std::vector<CommandFacts> plinthCommands();

}  // namespace movalt::help
