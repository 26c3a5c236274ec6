// Runs each benchmark program in this engine, in Lua 5.4 and in Python 3, side by side, and prints
// the best of three times and the ratios. Every program prints its result, so that the three can be
// seen to compute the same thing; each times only its work (not the interpreter's start).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "bench/common/script_timing.h"
#include "engine/testing/script_runner.h"
#include "platform/testing/temp_dir.h"

namespace {

struct Program {
    const char* name;
    const char* script;
    const char* lua;
    const char* python;
};

const Program programs[] = {
    {"integer arithmetic, 10^7 iterations",
     R"(PROCEDURE Main()
  VAR i, s;
  s := 0;
  FOR i := 1 TO 10000000 DO s := s + i - (s + i) / 1000003 * 1000003; END;
  PRINT s;
END;
)",
     R"(local s = 0
for i = 1, 10000000 do s = (s + i) % 1000003 end
result = s)",
     R"(s = 0
for i in range(1, 10000001): s = (s + i) % 1000003
result = s)"},
    {"real arithmetic, 10^7 iterations",
     R"(PROCEDURE Main()
  VAR i, r;
  r := 0.0;
  FOR i := 1 TO 10000000 DO r := r + i * 0.5; END;
  PRINT r;
END;
)",
     R"(local r = 0.0
for i = 1, 10000000 do r = r + i * 0.5 end
result = string.format("%.5g", r))",
     R"(r = 0.0
for i in range(1, 10000001): r = r + i * 0.5
result = "%.5g" % r)"},
    {"recursive fib(27)",
     R"(FUNCTION fib(n)
  IF n < 2 THEN RETURN n; END;
  RETURN fib(n - 1) + fib(n - 2);
END;
PROCEDURE Main()
  PRINT fib(27);
END;
)",
     R"(local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
result = fib(27))",
     R"(def fib(n):
    if n < 2: return n
    return fib(n - 1) + fib(n - 2)
result = fib(27))"},
    {"string building, 10^6 appends",
     R"(PROCEDURE Main()
  VAR i, j, line, total;
  total := 0;
  FOR i := 1 TO 100000 DO
    line := "";
    FOR j := 1 TO 10 DO line := line + "ab"; END;
    total := total + SizeOf(line);
  END;
  PRINT total;
END;
)",
     R"(local total = 0
for i = 1, 100000 do
  local line = ""
  for j = 1, 10 do line = line .. "ab" end
  total = total + #line
end
result = total)",
     R"(total = 0
for i in range(100000):
    line = ""
    for j in range(10): line = line + "ab"
    total = total + len(line)
result = total)"},
    {"array of 10^6 elements, fill and sum",
     R"(PROCEDURE Main()
  VAR a, i, s;
  a := Array(1000000);
  FOR i := 0 TO 999999 DO a[i] := i; END;
  s := 0.0;
  FOR i := 0 TO 999999 DO s := s + a[i]; END;
  PRINT s;
END;
)",
     R"(local a = {}
for i = 0, 999999 do a[i + 1] = i end
local s = 0.0
for i = 0, 999999 do s = s + a[i + 1] end
result = string.format("%.5g", s))",
     R"(a = [None] * 1000000
for i in range(1000000): a[i] = i
s = 0.0
for i in range(1000000): s = s + a[i]
result = "%.5g" % s)"},
    {"vector of 10^6 reals, fill and sum",
     R"(PROCEDURE Main()
  VAR v, i, s;
  v := FVector(1000000, 0, 0);
  FOR i := 0 TO 999999 DO v[i] := i * 0.5; END;
  s := 0.0;
  FOR i := 0 TO 999999 DO s := s + v[i]; END;
  PRINT s;
END;
)",
     R"(local v = {}
for i = 0, 999999 do v[i + 1] = i * 0.5 end
local s = 0.0
for i = 0, 999999 do s = s + v[i + 1] end
result = string.format("%.5g", s))",
     R"(from array import array
v = array("d", bytes(8 * 1000000))
for i in range(1000000): v[i] = i * 0.5
s = 0.0
for i in range(1000000): s = s + v[i]
result = "%.5g" % s)"},
    {"10^6 calls of a small function",
     R"(FUNCTION add(a, b)
  RETURN a + b;
END;
PROCEDURE Main()
  VAR i, s;
  s := 0;
  FOR i := 1 TO 1000000 DO s := add(s, 1); END;
  PRINT s;
END;
)",
     R"(local function add(a, b) return a + b end
local s = 0
for i = 1, 1000000 do s = add(s, 1) end
result = s)",
     R"(def add(a, b): return a + b
s = 0
for i in range(1000000): s = add(s, 1)
result = s)"},
};

struct Timing {
    double seconds = -1;
    std::string result;
};

// Runs the script in this process: compile, link and run.
Timing runHere(const std::filesystem::path& file)
{
    movalt::engine::testing::registerTestNatives();
    const movalt::bench::ScriptTiming run = movalt::bench::timeScript(file);
    return {run.seconds, run.output};
}

// Runs a command whose standard output ends with "<seconds> <result>".
Timing runOutside(const std::string& command)
{
    Timing timing;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return timing;
    char line[512] = "";
    std::string last;
    while (std::fgets(line, sizeof line, pipe)) last = line;
    if (WEXITSTATUS(pclose(pipe)) != 0) return timing;
    const size_t blank = last.find(' ');
    if (blank == std::string::npos) return timing;
    timing.seconds = std::stod(last.substr(0, blank));
    timing.result = last.substr(blank + 1);
    if (!timing.result.empty() && timing.result.back() == '\n') timing.result.pop_back();
    return timing;
}

Timing best(const std::vector<Timing>& runs)
{
    Timing result = runs.front();
    for (const Timing& run : runs)
        if (run.seconds >= 0 && (result.seconds < 0 || run.seconds < result.seconds)) result = run;
    return result;
}

void write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    movalt::platform::testing::TempDir dir;
    std::printf("%-40s %10s %10s %10s %9s %9s\n", "program", "Movalt s", "Lua s", "Python s", "/Lua", "/Python");
    for (const Program& program : programs) {
        const auto script = dir / "bench.kzs";
        const auto lua = dir / "bench.lua";
        const auto python = dir / "bench.py";
        write(script, program.script);
        write(lua, std::string("local start = os.clock()\n") + program.lua +
                       "\nio.write(string.format(\"%.6f %s\\n\", os.clock() - start, tostring(result)))\n");
        write(python, std::string("import time\nstart = time.perf_counter()\n") + program.python +
                          "\nprint('%.6f %s' % (time.perf_counter() - start, result))\n");
        std::vector<Timing> here, inLua, inPython;
        for (int round = 0; round < rounds; ++round) {
            here.push_back(runHere(script));
            inLua.push_back(runOutside("lua5.4 " + lua.string()));
            inPython.push_back(runOutside("python3 " + python.string()));
        }
        const Timing a = best(here), b = best(inLua), c = best(inPython);
        std::printf("%-40s %10.3f %10.3f %10.3f %9.2f %9.2f   results: %s | %s | %s\n", program.name, a.seconds,
                    b.seconds, c.seconds, a.seconds / b.seconds, a.seconds / c.seconds, a.result.c_str(),
                    b.result.c_str(), c.result.c_str());
        std::fflush(stdout);
    }
    return 0;
}
