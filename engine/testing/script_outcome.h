#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace movalt::engine::testing {

// What running a script showed, in the fixed text form of the expected-output files (name.out) that
// sit beside the scripts (name.kzs):
//
//   ==> output      the text the script printed, line ends as LF (a missing final line end is not
//                   told apart)
//   ==> errors      one compile or link error per line: "file:line: message"
//   ==> boxes       one message box per line: "caption: text", the lines of the text joined by " | "
//   ==> stops       the lines a debugger session stopped at: "file:line"
//   ==> spies       the spied variables the host was told of: "name = value"
//   ==> result      0 when the script ran to its end, 1 after errors or a stop
//
// Files are named without their folder. A missing section is an empty one; the result is always
// written.
struct ScriptOutcome {
    std::string output;
    std::vector<std::string> errors;
    std::vector<std::string> boxes;
    std::vector<std::string> stops;
    std::vector<std::string> spies;
    int result = 0;

    std::string format() const;
    static ScriptOutcome parse(std::string_view text);
    bool operator==(const ScriptOutcome& other) const = default;
};

}  // namespace movalt::engine::testing
