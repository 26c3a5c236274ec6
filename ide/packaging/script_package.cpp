#include "ide/packaging/script_package.h"

#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/messages.h"
#include "engine/sources/include_expansion.h"
#include "engine/sources/package_file.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"

namespace movalt::ide {

namespace {

// A file in the private temporary folder, removed when it goes out of scope.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
    {
        if (const auto folder = platform::privateTemporaryFolder())
            path_ = *folder / (name + "." + std::to_string(::getpid()) + ".~mp");
    }
    ~ScratchFile()
    {
        std::error_code error;
        if (!path_.empty())
            std::filesystem::remove(path_, error);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::string noTemporaryFolder = "The private temporary folder cannot be created.";

}  // namespace

PackageResult makePackage(const std::filesystem::path& document, int32_t keyCode)
{
    PackageResult result;
    result.package = std::filesystem::path(document).replace_extension(".kqx");
    const ScratchFile expanded(document.stem().string());
    if (expanded.path().empty()) {
        result.error = noTemporaryFolder;
    } else if (!_MakeFull(document.c_str(), expanded.path().c_str())) {
        result.error = "Unable to read \"" + document.string() + "\" and the files it includes.";
    } else if (!_Crypte(expanded.path().c_str(), result.package.c_str(), keyCode)) {
        std::error_code error;
        result.error = std::filesystem::is_symlink(result.package, error)
                           ? platform::symbolicLinkRefusal(result.package) + "."
                           : "Unable to write \"" + result.package.string() + "\".";
    }
    return result;
}

ImportResult readPackage(const std::filesystem::path& package, int32_t keyCode)
{
    ImportResult result;
    const ScratchFile source(package.stem().string());
    if (source.path().empty()) {
        result.error = noTemporaryFolder;
        return result;
    }
    switch (_UnCrypte(package.c_str(), source.path().c_str(), keyCode, true)) {
    case 1: {
        std::ifstream input(source.path(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(input), {}};
        if (input.bad())
            result.error = "Unable to read the unpacked script.";
        else
            result.text = std::move(text);
        break;
    }
    case 0:
        result.error = engine::message(engine::Message::CannotImport);
        break;
    case -1:
        result.error = "Unable to write the unpacked script in the temporary folder.";
        break;
    default:
        result.error = "Unable to read \"" + package.string() + "\".";
        break;
    }
    return result;
}

bool saveWithIncludes(const std::filesystem::path& document, const std::filesystem::path& target)
{
    return _MakeFull(document.c_str(), target.c_str());
}

}  // namespace movalt::ide
