// Times a loop of calls into the workbook server (a property get, a method without arguments and a
// method with arguments and a result) against the same loop calling a script function of the same
// shape, and prints the best of three times and their ratio. The time of the same number of bare
// invocations from C++ (identifier found once, arguments made once) shows what the server itself
// takes. Run from build/bin, where the build registers the server.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/script_timing.h"
#include "engine/automation/automation_object.h"
#include "engine/values/carray.h"
#include "platform/automation/create_object.h"
#include "platform/testing/temp_dir.h"
#include "runtime/builtin_table.h"

namespace {

constexpr const char* iterations = "200000";
constexpr int iterationCount = 200000;

using namespace movalt::automation;

// The setup every program shares: an application, a workbook and its empty sheet.
const std::string setup = R"(
  VAR app, books, book, sheet, args, i, s;
  app := OleCreateObject("Movalt.Workbook", TRUE);
  books := OleGetObjectProp(app, "Workbooks");
  book := OleMethodObject(books, "Add", {}, 0);
  sheet := OleGetObjectProp(book, "ActiveSheet");
  args := {1, 0, 0};
  s := 0;
)";

struct Pair {
    const char* name;
    std::string server;
    std::string script;
    // The member called, its kind and its arguments, for the bare invocations.
    const char* member;
    uint16_t kind;
    int arguments;
};

std::string program(const std::string& functions, const std::string& body)
{
    return functions + "PROCEDURE Main()\n" + setup + "  FOR i := 1 TO " + iterations + " DO " + body +
           " END;\n  PRINT s;\nEND;\n";
}

const std::vector<Pair> pairs = {
    {"property get (OleGetLongProp)", program("", "s := s + OleGetLongProp(books, \"Count\");"),
     program("FUNCTION count(o, name)\n  RETURN 1;\nEND;\n", "s := s + count(books, \"Count\");"), "Count",
     DISPATCH_PROPERTYGET, 0},
    {"method, no arguments (OleMethodVoid)", program("", "OleMethodVoid(sheet, \"Activate\", NIL, 0);"),
     program("PROCEDURE activate(o, name, a, n)\nEND;\n", "activate(sheet, \"Activate\", NIL, 0);"), "Activate",
     DISPATCH_METHOD, 0},
    {"method, 3 arguments (OleMethodBool)",
     program("", "IF !OleMethodBool(sheet, \"Find\", args, 3) THEN s := s + 1; END;"),
     program("FUNCTION find(o, name, a, n)\n  RETURN FALSE;\nEND;\n",
             "IF !find(sheet, \"Find\", args, 3) THEN s := s + 1; END;"),
     "Find", DISPATCH_METHOD, 3},
};

double best(const std::filesystem::path& file, const std::string& text, std::string& output)
{
    std::ofstream(file) << text;
    double result = -1;
    for (int round = 0; round < 3; ++round) {
        const movalt::bench::ScriptTiming run = movalt::bench::timeScript(file);
        output = run.output;
        const double seconds = run.seconds;
        if (seconds >= 0 && (result < 0 || seconds < result)) result = seconds;
    }
    return result;
}

// The bare invocations of the pair's member on the application's workbooks (Count) or on a new
// workbook's sheet.
double bareInvocations(const Pair& pair)
{
    Ref<IDispatch> application;
    if (failed(createObject("Movalt.Workbook", application))) return -1;
    TautoObj app, books, book, sheet;
    app.Bind(application);
    app.GetObjectProp("Workbooks", books);
    auto none = movalt::values::makeValue<CArray>();
    books.GetObjectFunc("Add", book, *none, 0);
    book.GetObjectProp("ActiveSheet", sheet);
    IDispatch* target = pair.arguments == 0 && pair.kind == DISPATCH_PROPERTYGET ? books.dispatch() : sheet.dispatch();
    DispId id = 0;
    const std::string_view names[] = {pair.member};
    if (!target || failed(target->GetIDsOfNames(names, LOCALE_ENGLISH_US, {&id, 1}))) return -1;
    Variant values[3] = {Variant::fromI4(0), Variant::fromI4(0), Variant::fromI4(1)};
    Variant arguments[3] = {Variant::byReference(values[0]), Variant::byReference(values[1]),
                            Variant::byReference(values[2])};
    DispatchParameters parameters;
    parameters.arguments = std::span(arguments, static_cast<size_t>(pair.arguments));
    double result = -1;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < iterationCount; ++i) {
            Variant answer;
            target->Invoke(id, LOCALE_ENGLISH_US, pair.kind, parameters, &answer, nullptr, nullptr);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result < 0 || seconds < result) result = seconds;
    }
    return result;
}

}  // namespace

int main()
{
    RegisterBuiltins();
    movalt::platform::testing::TempDir dir;
    std::printf("%-40s %10s %10s %8s %10s   (%s calls)\n", "call", "server s", "script s", "ratio", "bare s",
                iterations);
    for (const Pair& pair : pairs) {
        std::string serverOutput, scriptOutput;
        const double server = best(dir / "server.kzs", pair.server, serverOutput);
        const double script = best(dir / "script.kzs", pair.script, scriptOutput);
        std::printf("%-40s %10.3f %10.3f %8.2f %10.3f   results: %s | %s\n", pair.name, server, script,
                    server / script, bareInvocations(pair), serverOutput.c_str(), scriptOutput.c_str());
    }
    return 0;
}
