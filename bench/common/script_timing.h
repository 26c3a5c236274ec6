#pragma once

// Runs a script in this process as the benchmarks of the language measure it: compile, link and
// run, with the debugger off and the output in a test host.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/debugger/debug_state.h"
#include "engine/output_window.h"
#include "engine/parser/calc_plus.h"
#include "engine/testing/test_host.h"
#include "engine/tree/expression.h"

namespace movalt::bench {

struct ScriptTiming {
    // -1 when the script did not compile or failed.
    double seconds = -1;
    std::string output;
};

// withHost runs once the test host is there, before the clock starts: a benchmark installs other
// user services there.
inline ScriptTiming timeScript(const std::filesystem::path& file, const std::function<void()>& withHost = {})
{
    engine::testing::TestHost host;
    if (withHost) withHost();
    _SetCurrentDebugState(0);
    Expression::Debug = 0;
    CreateOut(nullptr);
    const auto start = std::chrono::steady_clock::now();
    CalcPlus parser(file.c_str());
    TErrorReport reports[8];
    int count = 0;
    const int failed = parser.Run(reports, count, 8, nullptr);
    const auto end = std::chrono::steady_clock::now();
    ScriptTiming timing;
    timing.seconds = failed ? -1 : std::chrono::duration<double>(end - start).count();
    timing.output = host.allOutput();
    return timing;
}

}  // namespace movalt::bench
