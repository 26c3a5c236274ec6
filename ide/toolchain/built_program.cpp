/*
 * Checks the folder, then the program file, and only then starts it as a detached process; the
 * first check that fails gives the message for the user.
 */
#include "ide/toolchain/built_program.h"

#include <QProcess>
#include <QString>

#include <unistd.h>

#include "engine/messages.h"
#include "platform/text.h"
#include "platform/language.h"

namespace movalt::ide {

namespace {

bool isLibrary(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    return platform::equalsNoCase(extension, ".so") || platform::equalsNoCase(extension, ".a");
}

}  // namespace

std::string startBuiltProgram(const std::filesystem::path& program, const std::filesystem::path& folder)
{
    std::error_code error;
    // With an error_code these calls do not throw: a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_directory(folder, error))
        return engine::message(engine::Message::PathNotFound);
    if (!std::filesystem::exists(program, error))
        return "\"" + program.string() + std::string(platform::inInterfaceLanguage({"\" not found!", "\" introuvable !"}));
    // The name is tested because a .so can have its execute bit set, and the file type because
    // folders carry that bit too.
    if (isLibrary(program) || !std::filesystem::is_regular_file(program, error) || ::access(program.c_str(), X_OK) != 0)
        return engine::message(engine::Message::BadFileFormat);
    // The system could not make the process: no room to run it.
    if (!QProcess::startDetached(QString::fromStdString(program.string()), {}, QString::fromStdString(folder.string())))
        return engine::message(engine::Message::OutOfMemory);
    return {};
}

}  // namespace movalt::ide
