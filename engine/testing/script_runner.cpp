#include "engine/testing/script_runner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/mark_list.h"
#include "engine/output_window.h"
#include "engine/parser/calc_plus.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "engine/testing/test_host.h"
#include "engine/tree/expression.h"
#include "engine/lexer/source_path.h"

namespace movalt::engine::testing {

namespace {

int stateOfChoice(const std::string& word)
{
    if (word == "step") return 1;
    if (word == "run") return 0;
    if (word == "next") return 2;
    if (word == "cursor") return 3;
    if (word == "over") return 4;
    return movalt::debugger::abortState;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    if (what.empty()) return text;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) text.replace(at, what.size(), with);
    return text;
}

std::string withoutFolder(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string lfLineEnds(const std::string& text)
{
    return replaceAll(text, "\r\n", "\n");
}

// Paths in a box's text are named without the scripts' folder.
std::string boxLine(const platform::testing::ScriptedUi::Box& box, const std::filesystem::path& folder)
{
    std::string text = replaceAll(box.text, std::string(lexer::canonicalSourcePath(folder.string())) + "/", "");
    text = replaceAll(text, folder.string() + "/", "");
    return box.caption + ": " + replaceAll(text, "\n", " | ");
}

// Sets up the debugger's lists and state for one run, and takes them down again.
class DebuggerSetup {
public:
    DebuggerSetup(const DebugSession* session, const std::filesystem::path& script, TestHost& host)
    {
        _InitBreakList();
        _InitSpyList();
        _InitFuncList();
        const int state = session ? session->startState : 0;
        if (session) {
            const std::filesystem::path folder = script.parent_path();
            const auto fileOf = [&](const std::string& name) {
                return std::string(lexer::canonicalSourcePath((name.empty() ? script : folder / name).string()));
            };
            for (const auto& point : session->breakpoints)
                _GetBreakPoints()->AddItem("", fileOf(point.file).c_str(), point.line - 1);
            for (const std::string& spy : session->spies) _GetSpyList()->AddVariable(spy.c_str());
            for (const auto& choice : session->choices)
                host.debugChoices.push_back(
                    {choice.state, choice.cursorLine, choice.cursorLine > 0 ? fileOf(choice.cursorFile) : ""});
            _SetCurrentWait(1);
        }
        Expression::Debug = state;
        _SetCurrentDebugState(state);
    }
    ~DebuggerSetup()
    {
        Expression::Debug = 0;
        _SetCurrentDebugState(0);
        _SetCurrentWait(0);
        _DeleteBreakList();
        _DeleteSpyList();
        _DeleteFuncList();
    }
};

}  // namespace

DebugSession DebugSession::read(const std::filesystem::path& file)
{
    DebugSession session;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string directive;
        if (!(words >> directive)) continue;
        std::vector<std::string> rest;
        for (std::string word; words >> word;) rest.push_back(word);
        const auto place = [&rest](size_t from) -> std::pair<std::string, int> {
            if (rest.size() > from + 1) return {rest[from], std::stoi(rest[from + 1])};
            return {"", rest.size() > from ? std::stoi(rest[from]) : -1};
        };
        if (directive == "start") {
            session.startState = std::stoi(rest.at(0));
        } else if (directive == "break") {
            const auto [name, number] = place(0);
            session.breakpoints.push_back({name, number});
        } else if (directive == "spy") {
            session.spies.push_back(rest.at(0));
        } else if (directive == "stop") {
            Choice choice{stateOfChoice(rest.at(0)), {}, -1};
            if (rest.at(0) == "cursor") std::tie(choice.cursorFile, choice.cursorLine) = place(1);
            session.choices.push_back(choice);
        }
    }
    return session;
}

ScriptOutcome runScript(const std::filesystem::path& script, const DebugSession* session)
{
    registerTestNatives();
    // As in a fresh process: no position from an earlier run shows in this run's boxes.
    evaluationPosition = {};
    _SetCurrentFile(nullptr);
    TestHost host;
    const std::filesystem::path folder = script.parent_path();
    _SetIncludePath(folder.c_str());
    ScriptOutcome outcome;
    {
        DebuggerSetup debugger(session, script, host);
        CreateOut(nullptr);
        // What the engine reports on standard output duplicates the records and boxes kept here.
        std::ostringstream standardOutput;
        std::streambuf* previous = std::cout.rdbuf(standardOutput.rdbuf());
        CalcPlus parser(script.c_str());
        SetParser(&parser);
        std::vector<TErrorReport> reports(256);
        int count = 0;
        outcome.result = parser.Run(reports.data(), count, static_cast<int>(reports.size()), nullptr);
        SetParser(nullptr);
        std::cout.rdbuf(previous);
        for (int i = 0; i < count && i < static_cast<int>(reports.size()); ++i)
            outcome.errors.push_back(withoutFolder(reports[static_cast<size_t>(i)].file) + ":" +
                                     std::to_string(reports[static_cast<size_t>(i)].line) + ": " +
                                     reports[static_cast<size_t>(i)].message);
    }
    _SetIncludePath(nullptr);
    outcome.output = lfLineEnds(host.allOutput());
    for (const auto& box : host.ui.boxes) outcome.boxes.push_back(boxLine(box, folder));
    for (const auto& stop : host.stops) outcome.stops.push_back(withoutFolder(stop.file) + ":" + std::to_string(stop.line));
    for (const auto& spy : host.spies) outcome.spies.push_back(spy.name + " = " + spy.value);
    return outcome;
}

}  // namespace movalt::engine::testing
