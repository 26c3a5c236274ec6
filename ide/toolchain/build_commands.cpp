/*
 * Turns the C++ settings and a set of paths into argument lists for the GNU compiler, linker and
 * archiver, without running them. compileCommand and linkCommand first pass the settings through
 * checkRanges, because the target number is then cast to CppTarget, and they give back an error
 * text when no command can be made. Source, object and output paths are made absolute, since the
 * tools run in a folder other than the current one.
 */
#include "ide/toolchain/build_commands.h"

#include <algorithm>

#include "platform/text.h"

namespace movalt::ide {

namespace {

// Splits at ';', strips the spaces around a piece and drops pieces that are then empty: " /a ;;/b
// c" gives "/a" and "/b c". After the last piece start lies past the end of the text, which ends
// the loop, for an empty text too.
std::vector<std::string> pathList(const std::string& text)
{
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string folder = text.substr(start, end - start);
        while (!folder.empty() && folder.back() == ' ')
            folder.pop_back();
        while (!folder.empty() && folder.front() == ' ')
            folder.erase(0, 1);
        if (!folder.empty())
            folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

bool isMacroName(std::string_view name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    // A plain char may be negative, which isalnum does not accept, hence the cast.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Each macro becomes one -D word: whatever its value holds, it stays that macro's value.
std::string addDefines(const std::string& define, std::vector<std::string>& arguments)
{
    for (const std::string& macro : pathList(define)) {
        // Only the part before the first '=' is checked, or the whole macro when there is none:
        // "TEXT=a b" passes with the name TEXT, "A-B=1" is refused.
        const std::string name = macro.substr(0, macro.find('='));
        if (!isMacroName(name))
            return "The define \"" + macro + "\" is not a macro name (NAME or NAME=value).";
        arguments.push_back("-D" + macro);
    }
    return {};
}

bool dynamicBuild(const CppSettings& settings)
{
    // The build types pair up: 0 and 1 are release, 2 and 3 debug, and the odd ones are dynamic.
    return settings.buildType == 1 || settings.buildType == 3;
}

bool debugBuild(const CppSettings& settings)
{
    return settings.buildType >= 2;
}

bool sharedTarget(CppTarget target)
{
    // Decides -fPIC in the compile and -shared in the link; the two must agree, as a shared object
    // needs position-independent code.
    return target == CppTarget::ExtensionModule || target == CppTarget::DynamicLibrary ||
           target == CppTarget::ConsoleLibrary;
}

std::string checkRanges(const CppSettings& settings)
{
    if (settings.target < 0 || settings.target > 5)
        return "The C++ target " + std::to_string(settings.target) + " is unknown.";
    if (settings.buildType < 0 || settings.buildType > 3)
        return "The C++ build type " + std::to_string(settings.buildType) + " is unknown.";
    if (settings.wxUse)
        return "wxWidgets builds are not available with the GNU tool chain.";
    return {};
}

}  // namespace

std::filesystem::path objectPath(const std::filesystem::path& source, const CppSettings& settings)
{
    const std::filesystem::path folder =
        settings.intermediateFolder.empty() ? source.parent_path() : std::filesystem::path(settings.intermediateFolder);
    return folder / (source.stem().string() + ".o");
}

std::filesystem::path buildOutputPath(const std::filesystem::path& document, const CppSettings& settings)
{
    const std::filesystem::path folder =
        settings.finalFolder.empty() ? document.parent_path() : std::filesystem::path(settings.finalFolder);
    const std::string name = document.stem().string();
    switch (static_cast<CppTarget>(settings.target)) {
    case CppTarget::Application:
    case CppTarget::ConsoleApplication:
        return folder / name;
    case CppTarget::StaticLibrary:
        return folder / ("lib" + name + ".a");
    default:
        // Reached by the three shared targets, and by a number out of range, as checkRanges is not
        // called here.
        return folder / (name + ".so");
    }
}

BuildCommand compileCommand(const std::filesystem::path& source, const CppSettings& settings, const GnuTools& tools)
{
    BuildCommand result;
    if (result.error = checkRanges(settings); !result.error.empty())
        return result;
    const auto target = static_cast<CppTarget>(settings.target);
    auto& arguments = result.command.arguments;
    arguments.push_back("-c");
    // -x c must stand before the source, because it holds for the files after it; g++ would
    // otherwise compile a .c file as C++.
    if (platform::equalsNoCase(source.extension().string(), ".c"))
        arguments.insert(arguments.end(), {"-x", "c", "-std=c11"});
    else
        arguments.push_back("-std=c++20");
    if (sharedTarget(target))
        arguments.push_back("-fPIC");
    // A module keeps its own functions, as the modules built with the system do.
    if (target == CppTarget::ExtensionModule)
        arguments.insert(arguments.end(), {"-fvisibility=hidden", "-fvisibility-inlines-hidden"});
    if (debugBuild(settings))
        arguments.insert(arguments.end(), {"-g", "-O0"});
    else
        arguments.push_back("-O2");
    if (result.error = addDefines(settings.define, arguments); !result.error.empty())
        return result;
    // The compiler runs in the source's folder, so a relative entry is read from there.
    for (const std::string& folder : pathList(settings.includePath))
        arguments.push_back("-I" + folder);
    arguments.push_back("-o");
    arguments.push_back(std::filesystem::absolute(objectPath(source, settings)).string());
    // An absolute path never reads as an option, whatever the file is called.
    arguments.push_back(std::filesystem::absolute(source).string());
    result.command.program = tools.compiler;
    result.command.workingFolder = source.parent_path();
    return result;
}

BuildCommand linkCommand(const std::filesystem::path& document, const std::vector<std::filesystem::path>& objects,
                         const std::vector<std::filesystem::path>& libraries, const CppSettings& settings,
                         const GnuTools& tools)
{
    BuildCommand result;
    if (result.error = checkRanges(settings); !result.error.empty())
        return result;
    const auto target = static_cast<CppTarget>(settings.target);
    const auto output = std::filesystem::absolute(buildOutputPath(document, settings));
    result.command.workingFolder = output.parent_path();
    auto& arguments = result.command.arguments;
    // An archive only collects objects, so the libraries and the library path play no part. In
    // "rcs", r replaces members, c creates the file quietly and s writes the symbol index.
    if (target == CppTarget::StaticLibrary) {
        result.command.program = tools.librarian;
        arguments.insert(arguments.end(), {"rcs", output.string()});
        for (const auto& object : objects)
            arguments.push_back(std::filesystem::absolute(object).string());
        return result;
    }
    result.command.program = tools.compiler;
    if (sharedTarget(target))
        arguments.push_back("-shared");
    arguments.insert(arguments.end(), {"-o", output.string()});
    arguments.push_back("-Wl,-Map=" + linkMapPath(document, settings).string());
    // Objects come before libraries because the linker takes from an archive only what is still
    // undefined when it gets there.
    for (const auto& object : objects)
        arguments.push_back(std::filesystem::absolute(object).string());
    for (const std::string& folder : pathList(settings.libraryPath))
        arguments.push_back("-L" + folder);
    for (const auto& library : libraries)
        arguments.push_back(std::filesystem::absolute(library).string());
    // --no-whole-archive ends the whole inclusion before the libraries that follow. -z defs turns
    // a symbol that nothing defines into a link error instead of a failure at load, and -Bsymbolic
    // ties the module's references to its own definitions.
    if (target == CppTarget::ExtensionModule) {
        // The skeleton defines the entry points, which nothing in the module refers to.
        arguments.insert(arguments.end(), {"-Wl,--whole-archive", "-lmovalt_ext_skeleton", "-Wl,--no-whole-archive",
                                           "-lpavok", "-ltrellum", "-Wl,-Bsymbolic", "-Wl,-z,defs"});
    }
    // Programs of build types 0 and 2 carry the C++ runtime in themselves; types 1 and 3 and the
    // shared targets use the shared one.
    if (!dynamicBuild(settings) && !sharedTarget(target))
        arguments.insert(arguments.end(), {"-static-libstdc++", "-static-libgcc"});
    return result;
}

std::string responseFileText(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        text += '"';
        for (char c : argument) {
            // The argument -DT="a b" becomes "-DT=\"a b\"", so its space and quotes reach the tool
            // inside one argument.
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += "\"\n";
    }
    return text;
}

std::filesystem::path responseFilePath(const std::filesystem::path& document, const CppSettings& settings)
{
    const std::filesystem::path folder =
        settings.intermediateFolder.empty() ? document.parent_path() : std::filesystem::path(settings.intermediateFolder);
    // Absolute, because the link runs in the output's folder, where a relative path would lead
    // somewhere else.
    return std::filesystem::absolute(folder / "lk.rsp");
}

std::filesystem::path linkMapPath(const std::filesystem::path& document, const CppSettings& settings)
{
    return responseFilePath(document, settings).replace_filename("lk.map");
}

}  // namespace movalt::ide
