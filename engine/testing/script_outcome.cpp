#include "engine/testing/script_outcome.h"

#include <sstream>

namespace movalt::engine::testing {

namespace {

constexpr std::string_view marker = "==> ";

void writeLines(std::string& text, const char* section, const std::vector<std::string>& lines)
{
    if (lines.empty()) return;
    text += std::string(marker) + section + "\n";
    for (const std::string& line : lines) text += line + "\n";
}

}  // namespace

std::string ScriptOutcome::format() const
{
    std::string text;
    if (!output.empty()) {
        text += std::string(marker) + "output\n" + output;
        if (output.back() != '\n') text += '\n';
    }
    writeLines(text, "errors", errors);
    writeLines(text, "boxes", boxes);
    writeLines(text, "stops", stops);
    writeLines(text, "spies", spies);
    text += std::string(marker) + "result\n" + std::to_string(result) + "\n";
    return text;
}

ScriptOutcome ScriptOutcome::parse(std::string_view text)
{
    ScriptOutcome outcome;
    std::string section;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(marker, 0) == 0) {
            section = line.substr(marker.size());
            continue;
        }
        if (section == "output") outcome.output += line + "\n";
        else if (section == "errors") outcome.errors.push_back(line);
        else if (section == "boxes") outcome.boxes.push_back(line);
        else if (section == "stops") outcome.stops.push_back(line);
        else if (section == "spies") outcome.spies.push_back(line);
        else if (section == "result") outcome.result = std::stoi(line);
    }
    return outcome;
}

}  // namespace movalt::engine::testing
