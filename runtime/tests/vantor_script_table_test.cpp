// Every script under tests/builtins (name.kzs, in any family folder) runs in the real run-time
// program, on the console, from a copy of its folder (the trials and error lists that scripts write
// stay out of the sources), and must show what name.out holds: standard output
// as the output, the .err list as the errors, each box on standard error as a box, and the exit
// status (0, else 1) as the result. The bundled examples (examples/name.kzs) run the same way; their
// name.out and name.actions lie in tests/examples, out of the users' sight. MOVALT_FIXTURES_DIR names the outside fixtures to the scripts;
// one that uses it is skipped when they are absent. A name.actions file beside the script answers
// its dialogs (the test actions of docs/skorva-test-actions.md). With MOVALT_WRITE_OUTCOMES=1 the
// outcomes are written to the .out files instead (for a new script; read what was written before
// keeping it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/testing/script_outcome.h"
#include "runtime/tests/vantor_process.h"

using movalt::engine::testing::ScriptOutcome;
using movalt::platform::testing::readFile;
namespace rt = movalt::runtime::testing;

namespace {

const std::filesystem::path builtins = std::filesystem::path(MOVALT_SOURCE_DIR) / "tests" / "builtins";
const std::filesystem::path examples = std::filesystem::path(MOVALT_SOURCE_DIR) / "examples";
const std::filesystem::path exampleOutcomes = std::filesystem::path(MOVALT_SOURCE_DIR) / "tests" / "examples";
const std::string examplePrefix = "examples/";

bool isExample(const std::string& name)
{
    return name.rfind(examplePrefix, 0) == 0;
}

// Where a script of the table lies, and where its outcome (.out) and answers (.actions) lie.
std::filesystem::path sourceOf(const std::string& name)
{
    return isExample(name) ? examples / (name.substr(examplePrefix.size()) + ".kzs") : builtins / (name + ".kzs");
}
std::filesystem::path besideOutcome(const std::string& name, const char* extension)
{
    if (isExample(name)) return exampleOutcomes / (name.substr(examplePrefix.size()) + extension);
    return builtins / (name + extension);
}

// True when every module the script loads with #use is one that this build makes (a build without
// the GUI makes no dialog or image module, and its scripts are not part of it).
bool modulesBuilt(const std::filesystem::path& script)
{
    const std::string built = "," MOVALT_BUILT_MODULES ",";
    std::ifstream source(script);
    for (std::string line; std::getline(source, line);) {
        if (line.rfind("#use", 0) != 0) continue;
        std::string name = line.substr(4);
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '"' || c == ' ' || c == '\r'; }),
                   name.end());
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (built.find("," + name + ",") == std::string::npos) return false;
    }
    return true;
}

// Family/name of every script of the modules this build makes.
std::vector<std::string> scriptNames()
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(builtins)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(builtins))
        if (entry.path().extension() == ".kzs" && modulesBuilt(entry.path()))
            names.push_back(std::filesystem::relative(entry.path(), builtins).replace_extension().string());
    for (const auto& entry : std::filesystem::directory_iterator(examples))
        if (entry.path().extension() == ".kzs" && modulesBuilt(entry.path()))
            names.push_back(examplePrefix + entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) text.replace(at, what.size(), with);
    return text;
}

// Boxes on standard error: "caption: text", the text's further lines indented by four blanks.
std::vector<std::string> boxesOf(const std::string& errors, const std::filesystem::path& folder)
{
    std::vector<std::string> boxes;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("    ", 0) == 0 && !boxes.empty())
            boxes.back() += " | " + line.substr(4);
        else
            boxes.push_back(line);
    }
    for (std::string& box : boxes) box = replaceAll(box, folder.string() + "/", "");
    return boxes;
}

// The .err list, "n : file  message  Line l", as "file:l: message" with the file's name alone.
std::vector<std::string> errorsOf(const std::filesystem::path& list)
{
    std::vector<std::string> errors;
    std::istringstream lines(readFile(list));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t fileStart = line.find(" : ") + 3;
        const size_t messageStart = line.find("  ", fileStart) + 2;
        const size_t lineStart = line.rfind("  Line ");
        const std::string file = std::filesystem::path(line.substr(fileStart, messageStart - 2 - fileStart)).filename();
        errors.push_back(file + ":" + line.substr(lineStart + 7) + ": " +
                         line.substr(messageStart, lineStart - messageStart));
    }
    return errors;
}

class VantorScriptTable : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(VantorScriptTable, ShowsWhatItsOutcomeFileHolds)
{
    const std::filesystem::path source = sourceOf(GetParam());
    // Scripts may read the real trials of the outside fixtures, named in their environment.
    const std::filesystem::path fixtures = MOVALT_FIXTURES_DIR;
    if (readFile(source).find("MOVALT_FIXTURES_DIR") != std::string::npos && !std::filesystem::is_directory(fixtures))
        GTEST_SKIP() << "the outside fixtures are not in " << fixtures;
    const std::filesystem::path expected = besideOutcome(GetParam(), ".out");
    movalt::platform::testing::TempDir work;
    const std::filesystem::path folder = std::filesystem::canonical(work.path()) / "scripts";
    std::filesystem::copy(source.parent_path(), folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path script = folder / source.filename();
    std::filesystem::path errorList = script;
    errorList.replace_extension(".err");
    std::filesystem::remove(errorList);

    rt::IsolatedHome home;
    auto environment = home.environment();
    environment.emplace_back("MOVALT_FIXTURES_DIR", fixtures.string());
    // name.actions answers the script's dialogs (the user-dialog module's test actions).
    const std::filesystem::path actions = besideOutcome(GetParam(), ".actions");
    environment.emplace_back("MOVALT_SKORVA_ACTIONS", std::filesystem::exists(actions) ? "@" + actions.string() : "");
    const rt::ProgramRun run =
        rt::runProgram(rt::vantorProgram(), {{"--console", script.filename().string()}, folder, environment});

    ScriptOutcome outcome;
    outcome.output = replaceAll(run.output, "\r\n", "\n");
    outcome.boxes = boxesOf(run.errors, folder);
    if (std::filesystem::exists(errorList)) outcome.errors = errorsOf(errorList);
    outcome.result = run.exitStatus == 0 ? 0 : 1;

    if (std::getenv("MOVALT_WRITE_OUTCOMES")) {
        std::ofstream(expected, std::ios::binary) << outcome.format();
        GTEST_SKIP() << "written " << expected;
    }
    ASSERT_TRUE(std::filesystem::exists(expected)) << expected << " is missing";
    EXPECT_EQ(outcome.format(), ScriptOutcome::parse(readFile(expected)).format());
}

INSTANTIATE_TEST_SUITE_P(Builtins, VantorScriptTable, ::testing::ValuesIn(scriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });
