#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/testing/script_outcome.h"

// Small scripts that call a loaded module's functions, run in the engine's test host.
namespace movalt::extensions::testing {

// Runs a script made of one procedure Main that declares `variables` and runs `body`.
engine::testing::ScriptOutcome runMainBody(const std::string& variables, const std::string& body);

// The box of a script that declares `variables`, runs `setup` and stops at the argument checks of
// `call` before printing anything: the box's text, or the whole outcome when the run did
// otherwise (so that a test's look for the message fails and shows why).
std::string boxOfFailingCall(const std::string& variables, const std::string& setup, const std::string& call);

// Statements that make the variable `name` an FVector of these values (written exactly).
std::string vectorAssignment(const std::string& name, std::span<const double> values);

// What `expression` gives after `setup` (statements; the variables v, w, a, b and r exist, and those
// named in `variables`, separated by commas): its numbers with every digit of a double (an
// FVector's elements, an Array's elements in order, nested Arrays flattened, a Number or a Real
// itself), and the run's outcome.
struct Evaluation {
    std::vector<double> numbers;
    engine::testing::ScriptOutcome outcome;
};
Evaluation evaluate(const std::string& setup, const std::string& expression, const std::string& variables = "");

}  // namespace movalt::extensions::testing
