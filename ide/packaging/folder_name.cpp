#include "ide/packaging/folder_name.h"

#include "platform/text.h"

namespace movalt::ide {

std::string folderNameError(std::string_view name)
{
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return "The name " + quoted + " cannot name a folder.";
    if (platform::holdsControlCharacter(name))
        return "The name " + quoted + " holds a control character.";
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c == '"' || c == '\'' || c == ':')
            return "The name " + quoted + " cannot hold the character " + std::string(1, static_cast<char>(c)) + ".";
    }
    return {};
}

}  // namespace movalt::ide
