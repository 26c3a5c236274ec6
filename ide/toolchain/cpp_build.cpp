#include "ide/toolchain/cpp_build.h"

#include "ide/toolchain/build_commands.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

bool hasExtension(const std::filesystem::path& path, std::initializer_list<const char*> extensions)
{
    const std::string extension = path.extension().string();
    for (const char* wanted : extensions)
        if (platform::equalsNoCase(extension, wanted))
            return true;
    return false;
}

void show(const CppBuildContext& context, std::string_view text)
{
    if (context.showMessage)
        context.showMessage(text);
}

// Runs one tool, echoing its command line and output to the message window, and adds what it
// reported to the report. False when the tool did not succeed.
bool runStep(const BuildCommand& step, const CppBuildContext& context, CppBuildReport& report)
{
    if (!step.error.empty()) {
        report.failure = step.error;
        return false;
    }
    show(context, commandLineText(step.command) + "\n");
    const ToolOutcome outcome = runTool(step.command, context.limits, context.showMessage);
    auto messages = parseCompilerOutput(outcome.output, step.command.workingFolder);
    const bool reportedErrors = errorCount(messages) > 0;
    for (auto& message : messages)
        if (report.messages.size() < maximumCompilerMessages)
            report.messages.push_back(std::move(message));
    if (outcome.status != ToolOutcome::Status::Finished) {
        report.failure = outcome.failure;
        show(context, "\n" + outcome.failure + "\n");
        return false;
    }
    if (outcome.exitCode != 0 && !reportedErrors) {
        // A tool that fails without saying why still fails the build.
        report.messages.push_back({"", 0, CompilerMessage::Kind::Error, outcome.failure});
        show(context, "\n" + outcome.failure + "\n");
    }
    return outcome.exitCode == 0 && !reportedErrors;
}

bool checkTools(const CppBuildContext& context, CppBuildReport& report)
{
    if (toolsPresent(context.tools))
        return true;
    report.failure = missingToolsText(context.tools, context.settings);
    show(context, report.failure + "\n");
    return false;
}

bool ensureFolder(const std::filesystem::path& folder, CppBuildReport& report)
{
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error) || std::filesystem::create_directories(folder, error))
        return true;
    report.failure = "Unable to create the folder \"" + folder.string() + "\".";
    return false;
}

bool compileOne(const std::filesystem::path& source, const CppBuildContext& context, CppBuildReport& report)
{
    if (!ensureFolder(objectPath(source, context.settings).parent_path(), report))
        return false;
    return runStep(compileCommand(source, context.settings, context.tools), context, report);
}

}  // namespace

CppBuildReport compileCppFile(const std::filesystem::path& source, const CppBuildContext& context)
{
    CppBuildReport report;
    if (!hasExtension(source, {".cpp", ".c"})) {
        report.failure = hasExtension(source, {".rc"})
                             ? "Resource files have no compiler here: \"" + source.string() + "\" is left out."
                             : "\"" + source.string() + "\" is no C or C++ source.";
        show(context, report.failure + "\n");
        return report;
    }
    if (!checkTools(context, report))
        return report;
    report.succeeded = compileOne(source, context, report);
    if (report.succeeded)
        show(context, "\n*** Success\n");
    return report;
}

CppBuildReport buildProject(const std::filesystem::path& document, const std::vector<std::string>& fileList,
                            const CppBuildContext& context)
{
    CppBuildReport report;
    if (!checkTools(context, report))
        return report;
    std::vector<std::filesystem::path> sources;
    std::vector<std::filesystem::path> listedObjects;
    std::vector<std::filesystem::path> libraries;
    if (hasExtension(document, {".cpp", ".c"}))
        sources.push_back(document);
    for (const std::string& entry : fileList) {
        const std::filesystem::path file(entry);
        if (hasExtension(file, {".cpp", ".c"}))
            sources.push_back(file);
        else if (hasExtension(file, {".o", ".obj"}))
            listedObjects.push_back(file);
        else if (hasExtension(file, {".a", ".so", ".lib"}))
            libraries.push_back(file);
        else if (hasExtension(file, {".rc"}))
            show(context, "Resource files have no compiler here: \"" + file.string() + "\" is left out.\n");
    }

    // The objects of the sources first, the document's leading, then those of the list.
    std::vector<std::filesystem::path> objects;
    for (const auto& source : sources)
        objects.push_back(objectPath(source, context.settings));
    objects.insert(objects.end(), listedObjects.begin(), listedObjects.end());

    bool compiled = true;
    for (const auto& source : sources) {
        if (isOlder(source, objectPath(source, context.settings)))
            continue;
        if (!compileOne(source, context, report)) {
            compiled = false;
            if (!report.failure.empty())
                return report;
        }
    }
    // Errors in the sources end the build before the link.
    if (!compiled)
        return report;

    const auto output = buildOutputPath(document, context.settings);
    if (!ensureFolder(output.parent_path(), report))
        return report;
    std::error_code error;
    // A static library would otherwise keep the members of an earlier build.
    if (context.settings.target == static_cast<int32_t>(CppTarget::StaticLibrary))
        std::filesystem::remove(output, error);
    const bool linked = runStep(linkCommand(document, objects, libraries, context.settings, context.tools), context, report);
    if (linked && std::filesystem::exists(output, error)) {
        show(context, "Creating : " + output.string() + "\n*** Success\n");
        report.output = output;
        report.succeeded = true;
    } else {
        show(context, "Unable to create : " + output.string() + "\n*** Error\n");
    }
    return report;
}

bool isOlder(const std::filesystem::path& first, const std::filesystem::path& second)
{
    std::error_code error;
    const auto firstTime = std::filesystem::last_write_time(first, error);
    if (error)
        return false;
    const auto secondTime = std::filesystem::last_write_time(second, error);
    return !error && firstTime < secondTime;
}

}  // namespace movalt::ide
