#include "designer/app/program_launcher.h"

#include <unistd.h>

#include <QProcess>
#include <QString>

namespace movalt::designer {

std::optional<Text> DetachedLauncher::start(const std::filesystem::path& program, const std::string& argument)
{
    std::error_code error;
    if (!std::filesystem::is_directory(program.parent_path(), error)) return Text::PathNotFound;
    if (!std::filesystem::is_regular_file(program, error)) return Text::RunTimeNotFound;
    if (::access(program.c_str(), X_OK) != 0) return Text::BadFileFormat;
    // The path travels as one argument of its own: no shell sees it, blanks and quotes included.
    const bool started = QProcess::startDetached(QString::fromStdString(program.string()),
                                                 {QString::fromStdString(argument)});
    if (!started) return Text::OutOfMemory;
    return std::nullopt;
}

}  // namespace movalt::designer
