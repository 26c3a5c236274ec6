#include "ide/packaging/install_script.h"

#include "ide/packaging/folder_name.h"
#include "ide/packaging/stand_alone_folder.h"
#include "platform/atomic_file.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

class ScriptWriter {
public:
    void line(std::string_view text)
    {
        text_ += text;
        text_ += '\n';
    }
    void lines(std::initializer_list<std::string_view> texts)
    {
        for (std::string_view text : texts)
            line(text);
    }
    // A [Files] line; the name goes between double quotes, which it must not hold itself.
    void file(std::string_view name, std::string_view separator, std::string_view destination,
              std::string_view flags = {})
    {
        if (name.find('"') != std::string_view::npos || platform::holdsControlCharacter(name)) {
            if (error_.empty())
                error_ = "The file name \"" + std::string(name) + "\" cannot be written into an installer script.";
            return;
        }
        line("Source: \"" + std::string(name) + "\"" + std::string(separator) + "DestDir: \"" +
             std::string(destination) + "\"" + std::string(flags));
    }

    std::string text_;
    std::string error_;
};

bool fileExists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

std::string installSetupError(const InstallSetup& setup)
{
    if (std::string error = folderNameError(setup.applicationName); !error.empty())
        return error;
    if (setup.version.empty())
        return "The version is missing.";
    for (const std::string* value : {&setup.version, &setup.publisher, &setup.readMe})
        if (platform::holdsControlCharacter(*value))
            return "\"" + *value + "\" holds a control character.";
    return {};
}

InstallScript installScriptText(const InstallScriptInput& input)
{
    InstallScript result;
    if (result.error = installSetupError(input.setup); !result.error.empty())
        return result;
    if (platform::holdsControlCharacter(input.document.string())) {
        result.error = "The script's path holds a control character.";
        return result;
    }
    const InstallSetup& setup = input.setup;
    const std::string program = input.document.stem().string();
    const std::string package = input.document.stem().string() + ".kqx";
    const auto folder = input.document.parent_path();
    ScriptWriter out;
    out.lines({";", ";iss script", ";Create from " + input.document.string(), ";", "[Setup]",
               "AppName=" + setup.applicationName, "AppVersion=" + setup.version,
               "AppVerName=" + setup.applicationName + " version " + setup.version,
               "VersionInfoVersion=" + setup.version});
    if (setup.publisher.size() > 1)
        out.line("AppPublisher=" + setup.publisher);
    out.lines({"DefaultDirName={pf}\\" + setup.applicationName, "DefaultGroupName=" + setup.applicationName,
               "UninstallDisplayIcon={app}\\" + program, "OutputDir=SETUP", "Compression=lzma",
               "SolidCompression=yes", ";", "; File section", ";", "[Files]", ";", "; Bin files", ";"});
    out.file(program, " ; ", "{app}");
    out.file(package, " ; ", "{app}");
    if (setup.readMe.size() > 1 && fileExists(setup.readMe))
        out.file(setup.readMe, " ; ", "{app}", "; Flags: isreadme");
    if (!input.fileList.empty()) {
        out.lines({";", "; other files", ";"});
        for (const std::string& entry : input.fileList) {
            const auto name = std::filesystem::path(entry).filename();
            if (fileExists(folder / name))
                out.file(name.string(), " ; ", "{app}");
        }
    }
    out.lines({";", "; Dll", ";"});
    for (const std::string& library : runtimeLibraries())
        out.file(library, "; ", "{app}");
    out.lines({";", "; Extension", ";"});
    for (const std::string& module : input.modules)
        out.file("extension\\" + module, "; ", "{app}\\extension");
    if (input.includeSources) {
        out.lines({";", "; Movalt Source", ";"});
        for (const auto& file : input.scriptFiles) {
            std::error_code error;
            const bool isScript = std::filesystem::equivalent(file, input.document, error);
            out.file(file.string(), "; ", isScript ? "{app}\\source" : "{app}\\source\\include");
        }
        if (!input.fileList.empty()) {
            out.lines({";", "; other source", ";"});
            for (const std::string& entry : input.fileList)
                if (fileExists(entry))
                    out.file(entry, "; ", "{app}\\source\\other");
        }
    }
    out.lines({";", "; Icon section", ";", "[Icons]"});
    for (const char* place : {"{group}\\", "{userdesktop}\\"})
        out.line("Name: \"" + std::string(place) + setup.applicationName + "\"; Filename: \"{app}\\" + program + "\"");
    if (!out.error_.empty())
        result.error = out.error_;
    else
        result.text = std::move(out.text_);
    return result;
}

std::filesystem::path writeInstallScript(const InstallScriptInput& input, std::string& error)
{
    const InstallScript script = installScriptText(input);
    if (!script.error.empty()) {
        error = script.error;
        return {};
    }
    const auto target = input.document.parent_path() / input.setup.applicationName /
                        (input.document.stem().string() + ".iss");
    std::error_code fileError;
    if (std::filesystem::is_symlink(target.parent_path(), fileError)) {
        error = "\"" + target.parent_path().string() + "\" is a link; the script is only written in a folder of its own.";
        return {};
    }
    // A link left in the folder is replaced, never written through, even one planted meanwhile.
    if (std::filesystem::is_symlink(target, fileError))
        std::filesystem::remove(target, fileError);
    if (!platform::writeFileReplacing(target, script.text, platform::SymbolicLinks::Refuse)) {
        error = "Unable to write \"" + target.string() + "\".";
        return {};
    }
    return target;
}

}  // namespace movalt::ide
