/*
 * Turns a file name from a script into a readable path and loads the picture found there.
 * ImageFile::load searches through findControlFile and replaces its picture only after decoding
 * succeeds.
 */
#include "extensions/skorva/image_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace movalt::skorva {

namespace {

bool readable(const std::filesystem::path& path)
{
    std::error_code error;
    // The error code keeps a failed check from throwing, and the regular file test rules out
    // folders.
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

}  // namespace

std::string findControlFile(const std::string& name, const std::string& sourceFolder)
{
    if (name.empty()) return {};
    std::string given = name;
    std::replace(given.begin(), given.end(), '\\', '/');
    if (readable(given)) return given;
    // Only the last part is searched for elsewhere: "art\a.png" becomes "art/a.png", then "a.png".
    // A name ending in a separator leaves nothing to look for.
    const std::filesystem::path fileName = std::filesystem::path(given).filename();
    if (fileName.empty()) return {};
    std::error_code error;
    const std::filesystem::path inCurrent = std::filesystem::current_path(error) / fileName;
    if (!error && readable(inCurrent)) return inCurrent.string();
    if (sourceFolder.empty()) return {};
    const std::filesystem::path inSource = std::filesystem::path(sourceFolder) / fileName;
    return readable(inSource) ? inSource.string() : std::string();
}

bool ImageFile::load(const std::string& name)
{
    const std::string path = findControlFile(name, sourceFolder_);
    if (path.empty()) return false;
    QImage loaded;
    // A file that is there but is no picture Qt can read keeps the previous one.
    if (!loaded.load(QString::fromStdString(path))) return false;
    image_ = std::move(loaded);
    return true;
}

}  // namespace movalt::skorva
