#include "engine/sources/include_expansion.h"

#include <filesystem>
#include <vector>

#include "platform/file_exists.h"
#include "engine/sources/include_list.h"
#include "engine/sources/source_folders.h"
#include "engine/sources/source_lines.h"
#include "platform/atomic_file.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace movalt::sources {

std::optional<std::string> includedFile(std::string_view line)
{
    const size_t wordStart = line.find_first_not_of(' ');
    if (wordStart == std::string_view::npos) return std::nullopt;
    const size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
    if (!platform::equalsNoCase(line.substr(wordStart, wordEnd - wordStart), "#include")) return std::nullopt;

    // The rest after the separating space, up to a double quote, its leading quotes skipped.
    std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string_view();
    const size_t nameStart = rest.find_first_not_of('"');
    if (nameStart == std::string_view::npos) return std::string();
    rest.remove_prefix(nameStart);
    const std::string name = nativeSeparators(rest.substr(0, rest.find('"')));
    if (platform::FileExists(name)) return name;
    return std::string(_GetIncludePath()) + "/" + name;
}

}  // namespace movalt::sources

namespace {

const std::string bannerRule = "// " + std::string(48, '-') + "\n";

class Expansion {
public:
    std::string text;
    std::vector<fs::path> filesRead;

    void expand(const std::string& file)
    {
        const auto lines = movalt::sources::readSourceLines(file);
        if (!lines) return;
        filesRead.emplace_back(file);
        for (const auto& line : *lines) {
            const auto include = movalt::sources::includedFile(line);
            if (!include) {
                text += line + "\n";
                continue;
            }
            // A file enters the list before its own expansion: each is expanded once, cycles end.
            if (include->empty() || included_.Contains(include->c_str())) continue;
            included_.Add(include->c_str());
            text += bannerRule + "//  Start of : " + line + "\n" + bannerRule;
            expand(*include);
            text += bannerRule + "//  End of : " + line + "\n" + bannerRule;
        }
    }

private:
    TIncludeList included_;
};

bool isOneOf(const fs::path& file, const std::vector<fs::path>& files)
{
    std::error_code error;
    for (const auto& other : files)
        if (fs::equivalent(file, other, error)) return true;
    return false;
}

}  // namespace

bool _MakeFull(const char* source, const char* destination)
{
    if (!source || !destination) return false;
    Expansion expansion;
    expansion.expand(source);
    if (expansion.filesRead.empty()) return false;
    const fs::path target(destination);
    if (isOneOf(target, expansion.filesRead)) return false;
    return movalt::platform::writeFileReplacing(target, expansion.text);
}
