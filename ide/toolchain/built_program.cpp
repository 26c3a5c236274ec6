#include "ide/toolchain/built_program.h"

#include <QProcess>
#include <QString>

#include <unistd.h>

#include "engine/messages.h"
#include "platform/text.h"
#include "platform/language.h"

namespace movalt::ide {

namespace {

enum Text { outOfMemory = 40, badFileFormat = 41, pathNotFound = 43 };

bool isLibrary(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    return platform::equalsNoCase(extension, ".so") || platform::equalsNoCase(extension, ".a");
}

}  // namespace

std::string startBuiltProgram(const std::filesystem::path& program, const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return _get_string(pathNotFound);
    if (!std::filesystem::exists(program, error))
        return "\"" + program.string() + std::string(platform::inInterfaceLanguage({"\" not found!", "\" introuvable !"}));
    if (isLibrary(program) || !std::filesystem::is_regular_file(program, error) || ::access(program.c_str(), X_OK) != 0)
        return _get_string(badFileFormat);
    // The system could not make the process: no room to run it.
    if (!QProcess::startDetached(QString::fromStdString(program.string()), {}, QString::fromStdString(folder.string())))
        return _get_string(outOfMemory);
    return {};
}

}  // namespace movalt::ide
