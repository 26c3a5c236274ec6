/*
 * Builds script texts around the caller's statements, writes each to a temporary file and runs it
 * in the engine's test host. evaluate has the script print its result as plain text and reads the
 * numbers back from the output, so printing precision and parsing must match. The other helpers
 * wrap a body in Main, pick out the box of a failing call, or write a vector as assignments.
 */
#include "extensions/testing/module_scripts.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/run_time_errors.h"
#include "engine/testing/script_runner.h"
#include "platform/testing/temp_dir.h"

namespace movalt::extensions::testing {

namespace {

// Every number written in the text, in order.
std::vector<double> numbersIn(std::string_view text)
{
    std::vector<double> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        // A minus counts as a sign only directly before a digit, so "a - 3 -4" gives 3 and -4.
        const bool starts = (*at >= '0' && *at <= '9') || (*at == '-' && at + 1 < end && at[1] >= '0' && at[1] <= '9');
        if (!starts) {
            ++at;
            continue;
        }
        double value = 0.0;
        const auto [next, error] = std::from_chars(at, end, value);
        // A number outside the range of double ends the scan; those read before it are kept.
        if (error != std::errc()) break;
        numbers.push_back(value);
        at = next;
    }
    return numbers;
}

}  // namespace

engine::testing::ScriptOutcome runMainBody(const std::string& variables, const std::string& body)
{
    // Must outlive the run, since the script file lies in it.
    const platform::testing::TempDir folder;
    const std::string text = "PROCEDURE Main()\n  VAR " + variables + ";\n" + body + "\nEND;\n";
    return engine::testing::runScript(folder.write("main.kzs", text));
}

std::string boxOfFailingCall(const std::string& variables, const std::string& setup, const std::string& call)
{
    const auto outcome = runMainBody(variables, setup + "\nPRINT " + call + ", ENDL;");
    // Empty output shows that the call stopped the script before PRINT wrote anything.
    if (outcome.result == 1 && outcome.output.empty() && outcome.boxes.size() == 1) return outcome.boxes[0];
    return outcome.format();
}

std::string vectorAssignment(const std::string& name, std::span<const double> values)
{
    std::string text = name + " := FVector(" + std::to_string(values.size()) + ", 0, 0);\n";
    char number[40];
    for (size_t i = 0; i < values.size(); ++i) {
        // 17 significant digits bring every finite double back exactly; 0.1 is written as
        // 0.10000000000000001.
        std::snprintf(number, sizeof number, "%.17g", values[i]);
        std::string written = number;
        // A whole number written without a point would be a Number, and 1e5 is a Real either way.
        if (written.find_first_of(".en") == std::string::npos) written += ".0";
        text += name + "[" + std::to_string(i) + "] := " + written + ";\n";
    }
    return text;
}

Evaluation evaluate(const std::string& setup, const std::string& expression, const std::string& variables)
{
    // Calls itself for each element of an array, so [1, [2, 3]] prints "1 2 3 " and numbersIn
    // returns 1, 2, 3.
    static const std::string show = R"(PROCEDURE show(x)
  VAR i;
  IF TypeOf(x) = "Array" OR TypeOf(x) = "FVector" THEN
    FOR i := 0 TO SizeOf(x) - 1 DO
      show(x[i]);
    END;
  ELSE
    PRINT x, " ";
  END;
END;
)";
    const platform::testing::TempDir folder;
    const std::string text = show + "PROCEDURE Main()\n  VAR v, w, a, b, r" + (variables.empty() ? "" : ", " + variables) +
                             ";\n" + setup + "\nr := " + expression + ";\nshow(r);\nEND;\n";
    // The print format outlives the run, so the previous digits are put back afterwards.
    const int digits = _GetFormat();
    _SetFormat(17);
    Evaluation evaluation;
    evaluation.outcome = engine::testing::runScript(folder.write("evaluate.kzs", text));
    _SetFormat(digits);
    evaluation.numbers = numbersIn(evaluation.outcome.output);
    return evaluation;
}

}  // namespace movalt::extensions::testing
