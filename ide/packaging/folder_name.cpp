#include "ide/packaging/folder_name.h"

namespace movalt::ide {

std::string folderNameError(std::string_view name)
{
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return "The name " + quoted + " cannot name a folder.";
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F)
            return "The name " + quoted + " holds a control character.";
        if (c == '/' || c == '\\' || c == '"' || c == '\'' || c == ':')
            return "The name " + quoted + " cannot hold the character " + std::string(1, static_cast<char>(c)) + ".";
    }
    return {};
}

}  // namespace movalt::ide
