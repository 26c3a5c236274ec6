/*
 * Turns the words of a command line into an ordered list of steps, carrying out none of them
 * itself. Each word is taken as a switch, a project name or a document name, and actedOn records
 * whether anything was recognised.
 */
#include "ide/app/command_line.h"

#include <filesystem>

#include "platform/text.h"

namespace movalt::ide {

bool isProjectFile(const std::string& name)
{
    return platform::equalsNoCase(std::filesystem::path(name).extension().string(), ".kzp");
}

CommandLinePlan planCommandLine(const std::vector<std::string>& words, bool forwarded)
{
    using Kind = CommandLineStep::Kind;
    CommandLinePlan plan;
    bool documentOpened = false;
    for (const std::string& word : words) {
        // A lone "-" is too short for a switch and goes on as a name. Only the second character
        // counts, so "-run" acts as "-r".
        if (word.size() >= 2 && word.front() == '-') {
            if (forwarded) continue;
            switch (word[1]) {
            case 'r': plan.steps.push_back({Kind::NoRun, {}}); break;
            case 'x': plan.steps.push_back({Kind::AutoRun, {}}); break;
            case 'n': plan.steps.push_back({Kind::NewScript, {}}); break;
            default: continue;
            }
            plan.actedOn = true;
            continue;
        }
        const std::string name = platform::unquotedPath(word);
        if (name.empty()) continue;
        if (isProjectFile(name)) {
            plan.steps.push_back({Kind::LoadProject, name});
        } else if (!documentOpened) {
            plan.steps.push_back({Kind::OpenDocument, name});
            documentOpened = true;
        }
        // Set for an ignored second document too: "a.txt b.txt" gives one step.
        plan.actedOn = true;
    }
    return plan;
}

}  // namespace movalt::ide
