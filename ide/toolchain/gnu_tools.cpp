/*
 * Locates the three tools, tells whether they can be run, and words the message for those that
 * cannot. The paths from findGnuTools() are passed on to toolsPresent() and missingToolsText(),
 * which apply the same test and so agree on what is missing.
 */
#include "ide/toolchain/gnu_tools.h"

#include <QStandardPaths>
#include <QString>

#include <unistd.h>

namespace movalt::ide {

namespace {

// With a tool root set, only its bin folder is looked at; there is no fall back to the search
// path.
std::string findTool(const CppSettings& settings, const char* name)
{
    if (settings.toolRoot.empty())
        return QStandardPaths::findExecutable(QString::fromUtf8(name)).toStdString();
    const auto path = std::filesystem::path(settings.toolRoot) / "bin" / name;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

// Stricter than findTool(), which accepts a regular file under the root without execute
// permission. Such a tool has a path but still counts as missing.
bool runnable(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

GnuTools findGnuTools(const CppSettings& settings)
{
    return {findTool(settings, "g++"), findTool(settings, "ar"), findTool(settings, "make")};
}

bool toolsPresent(const GnuTools& tools)
{
    return runnable(tools.compiler) && runnable(tools.librarian) && runnable(tools.make);
}

std::string missingToolsText(const GnuTools& tools, const CppSettings& settings)
{
    std::string missing;
    const std::pair<const std::string*, const char*> named[] = {
        {&tools.compiler, "g++"}, {&tools.librarian, "ar"}, {&tools.make, "make"}};
    for (const auto& [path, name] : named) {
        if (runnable(*path))
            continue;
        // The separator goes in front of each name but the first: with g++ and make missing the
        // text reads "g++, make".
        missing += missing.empty() ? "" : ", ";
        missing += name;
    }
    const std::string where = settings.toolRoot.empty()
                                  ? std::string("on the search path")
                                  : "in \"" + (std::filesystem::path(settings.toolRoot) / "bin").string() + "\"";
    return "The C++ tools are missing " + where + ": " + missing + ".";
}

void setToolRoot(CppSettings& settings, const std::string& toolRoot, const std::filesystem::path& programFolder)
{
    const auto sdk = programFolder / "SDK";
    settings.toolRoot = toolRoot;
    settings.includePath = (sdk / "Include").string();
    // The library path is a list divided by semicolons: a program folder /opt/app gives
    // "/opt/app/SDK/Lib;/opt/app". Earlier values of these four paths are overwritten.
    settings.libraryPath = (sdk / "Lib").string() + ";" + programFolder.string();
    settings.intermediateFolder = (sdk / "tmp").string();
    settings.finalFolder = (sdk / "Ext").string();
}

}  // namespace movalt::ide
