/*
 * Lists a module's test scripts, runs one in the engine's test host and compares what it gave with
 * a stored outcome. compareWithOutcomeFile runs the script through runModuleScript, then either
 * writes the outcome or checks it.
 */
#include "extensions/skeleton_stand_in/module_script_runner.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/testing/script_runner.h"
#include "platform/testing/temp_dir.h"

namespace movalt::extensions::testing {

std::vector<std::string> moduleScriptNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".kzs") names.push_back(entry.path().stem().string());
    // directory_iterator gives entries in no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

engine::testing::ScriptOutcome runModuleScript(const std::filesystem::path& script)
{
    std::string text = platform::testing::readFile(script);
    // The newline itself stays. A "#use" line without one is erased to the end, since find then
    // gives npos.
    if (text.rfind("#use", 0) == 0) text.erase(0, text.find('\n'));
    // A named local, so that it outlives the run of the script written into it.
    const platform::testing::TempDir folder;
    return engine::testing::runScript(folder.write(script.filename().string(), text));
}

std::string compareWithOutcomeFile(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path expected = folder / (name + ".out");
    const engine::testing::ScriptOutcome outcome = runModuleScript(folder / (name + ".kzs"));
    if (std::getenv("MOVALT_WRITE_OUTCOMES")) {
        std::ofstream(expected, std::ios::binary) << outcome.format();
        return {};
    }
    if (!std::filesystem::exists(expected)) return expected.string() + " is missing";
    // Parsed and formatted again, so that both sides are compared in the form format() writes.
    const std::string wanted =
        engine::testing::ScriptOutcome::parse(platform::testing::readFile(expected)).format();
    if (outcome.format() == wanted) return {};
    return "expected:\n" + wanted + "\nshown:\n" + outcome.format();
}

}  // namespace movalt::extensions::testing
