#pragma once

// Test-only: runs the script tests of a module whose functions were registered through the
// stand-in skeleton, in the engine's test host.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/testing/script_outcome.h"

namespace movalt::extensions::testing {

// The scripts (name.kzs) of a folder, by name without extension, sorted.
std::vector<std::string> moduleScriptNames(const std::filesystem::path& folder);

// Runs the script as engine::testing::runScript does. The engine loads no module here (the
// functions are registered already), so the script's opening "#use" line is run as an empty line:
// the line numbers stay those of the file.
engine::testing::ScriptOutcome runModuleScript(const std::filesystem::path& script);

// Compares the outcome of folder/name.kzs with folder/name.out (an empty text when they agree, else
// both forms); with MOVALT_WRITE_OUTCOMES set writes the .out instead and says so.
std::string compareWithOutcomeFile(const std::filesystem::path& folder, const std::string& name);

// Runs a script made of one procedure Main that declares `variables` and runs `body`.
engine::testing::ScriptOutcome runMainBody(const std::string& variables, const std::string& body);
// Statements that make the variable `name` an FVector of these values (written exactly).
std::string vectorAssignment(const std::string& name, std::span<const double> values);
// What `expression` gives after `setup` (statements; the variables v, w, a, b and r exist, and those
// named in `variables`, separated by commas): its
// numbers with every digit of a double (an FVector's elements, an Array's elements in order, nested
// Arrays flattened, a Number or a Real itself), and the run's outcome.
struct Evaluation {
    std::vector<double> numbers;
    engine::testing::ScriptOutcome outcome;
};
Evaluation evaluate(const std::string& setup, const std::string& expression, const std::string& variables = "");

}  // namespace movalt::extensions::testing
