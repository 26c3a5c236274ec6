/*
 * Tells whether a file may be read as settings or a project, answering with a sentence for the
 * user or an empty string. The checks go from cheap to costly (kind, size, then content), so an
 * oversized file is turned down before its bytes are loaded.
 */
#include "ide/project/settings_text_check.h"

#include <fstream>
#include <iterator>

namespace movalt::ide {

std::string settingsFileProblem(const std::filesystem::path& file)
{
    std::error_code error;
    // With an error_code, a failed lookup does not throw; a result other than not_found goes on to
    // the regular-file test.
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    const std::string name = file.string();
    if (!std::filesystem::is_regular_file(status))
        return "\"" + name + "\" is not a file.";
    const auto size = std::filesystem::file_size(file, error);
    // Must precede the size comparison, since a failed file_size returns the largest uintmax_t
    // value.
    if (error)
        return "\"" + name + "\" cannot be read: " + error.message() + ".";
    if (size > maximumSettingsFileSize)
        return "\"" + name + "\" is too large (" + std::to_string(size / (1024 * 1024)) +
               " MB) to be a settings or project file.";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "\"" + name + "\" cannot be read.";
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return "\"" + name + "\" cannot be read.";
    // Settings are text: a zero byte means a binary file was given, whose "lines" would be
    // garbage, and whose rewrite would destroy it.
    if (content.find('\0') != std::string::npos)
        return "\"" + name + "\" is not a text file, so it is not a settings or project file.";
    return {};
}

}  // namespace movalt::ide
