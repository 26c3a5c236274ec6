/*
 * Turns an include line of an edited source into the path of the file to open. The name is cut out
 * of the line as text, checked to stay below the folders it will be joined to, and then tried in
 * one search folder after another until a regular file is found. The check comes before any disk
 * access, so a refused name is never looked up. No state is kept between calls.
 */
#include "ide/editing/include_source.h"

#include "ide/script_document.h"

namespace movalt::ide {

namespace {

// For #include "a.h" the opening quote is at 9 and the closing one at 13, so three characters from
// 10 are taken. An opening character at 0 is refused because no directive can precede it, and an
// empty pair counts as no name.
std::optional<std::string> between(std::string_view line, char open, char close)
{
    const size_t start = line.find(open);
    if (start == std::string_view::npos || start == 0)
        return std::nullopt;
    const size_t end = line.find(close, start + 1);
    if (end == std::string_view::npos || end == start + 1)
        return std::nullopt;
    return std::string(line.substr(start + 1, end - start - 1));
}

// A name that stays below any folder it is joined to.
bool staysBelow(const std::filesystem::path& name)
{
    if (name.empty() || name.has_root_path())
        return false;
    // Normalizing first exposes a climb in the middle: "sub/../../secret.h" becomes "../secret.h"
    // and is refused, while "sub/../sub/gait.h" becomes "sub/gait.h" and passes.
    const auto normal = name.lexically_normal();
    return !normal.empty() && *normal.begin() != ".." && normal != ".";
}

std::vector<std::filesystem::path> splitFolders(const std::string& list)
{
    std::vector<std::filesystem::path> folders;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        // Empty parts are dropped, so "a;;b" gives two folders and an empty list gives none.
        if (end > start)
            folders.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

}  // namespace

std::optional<std::string> includedName(std::string_view line)
{
    if (auto name = between(line, '"', '"'))
        return name;
    return between(line, '<', '>');
}

std::vector<std::filesystem::path> includeSearchFolders(const std::filesystem::path& documentFolder,
                                                        const std::string& includedFile, const CppSettings& cpp)
{
    std::vector<std::filesystem::path> folders{documentFolder};
    // The kind is that of the included file's name, not of the including document.
    if (documentKindOf(includedFile) != DocumentKind::Cpp)
        return folders;
    for (auto& folder : splitFolders(cpp.includePath))
        folders.push_back(std::move(folder));
    if (cpp.wxUse && !cpp.wxPath.empty()) {
        const std::filesystem::path wx(cpp.wxPath);
        // Types 1 and 3 take bcc_dll, types 2 and up take mswd: type 3 gives lib/bcc_dll/mswd,
        // type 0 gives lib/bcc_lib/msw.
        const bool dynamic = cpp.wxType == 1 || cpp.wxType == 3;
        const bool debug = cpp.wxType >= 2;
        folders.push_back(wx / "include");
        folders.push_back(wx / "lib" / (dynamic ? "bcc_dll" : "bcc_lib") / (debug ? "mswd" : "msw"));
    }
    return folders;
}

IncludedFile findIncludedFile(std::string_view line, const std::filesystem::path& documentFolder,
                              const CppSettings& cpp)
{
    const auto name = includedName(line);
    if (!name)
        return {};
    const std::filesystem::path relative(*name);
    if (!staysBelow(relative))
        return {{}, "\"" + *name + "\" is not a name below the include folders; it is not opened."};
    std::error_code error;
    for (const auto& folder : includeSearchFolders(documentFolder, *name, cpp)) {
        // Joined to an empty folder, the name would be looked up in the process's current
        // directory.
        if (folder.empty())
            continue;
        const auto candidate = folder / relative;
        // With the error code, a folder that cannot be examined counts as not holding the file,
        // and the search goes on instead of throwing.
        if (std::filesystem::is_regular_file(candidate, error))
            return {candidate.lexically_normal(), {}};
    }
    return {};
}

}  // namespace movalt::ide
