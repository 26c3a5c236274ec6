#pragma once

#include <string>
#include <vector>

namespace movalt::ide {

// What the words of a command line ask the development environment to do at its first idle
// moment, in their order.
struct CommandLineStep {
    enum class Kind {
        LoadProject,   // a .kzp name
        OpenDocument,  // the first other name; later ones are ignored
        NoRun,         // -r: nothing may run or step
        AutoRun,       // -x: minimise and run the next document opened
        NewScript,     // -n: no run, and a new empty script
    };
    Kind kind;
    std::string name;
};

struct CommandLinePlan {
    std::vector<CommandLineStep> steps;
    // Whether the line held anything acted on; without, pavok.ini serves as the project.
    bool actedOn = false;
};

// The plan of the words after the program's name. Names lose one leading and one trailing double
// quote. Options are "-" followed by a letter (case matters); unknown ones are ignored. A line
// forwarded by a second start carries names only: its switches are ignored, so that another
// process cannot make this one run a script.
CommandLinePlan planCommandLine(const std::vector<std::string>& words, bool forwarded = false);

bool isProjectFile(const std::string& name);

}  // namespace movalt::ide
