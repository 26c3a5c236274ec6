// Compiles and links any bytes as a script source: lexing, preprocessing (includes of its own folder
// among them), parsing and linking must end in compile errors or success, never in a crash, a hang
// or a huge allocation. The script is not run (a script may loop for ever on purpose).
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/parser/calc_plus.h"
#include "engine/sources/source_folders.h"
#include "engine/tree/expression.h"
#include "platform/testing/scripted_ui.h"

namespace {

// A folder of this process with the source and two files it may include.
struct Sandbox {
    Sandbox()
    {
        char pattern[] = "/tmp/movalt-fuzz-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        source = folder + "/fuzz.kzs";
        write(folder + "/a.kzh", "#define A 1\nFUNCTION fa(x)\n  RETURN x + A;\nEND;\n");
        write(folder + "/b.kzh", "#include \"a.kzh\"\n#ifdef A\nVAR b := A;\n#endif\n");
        _SetIncludePath(folder.c_str());
    }
    static void write(const std::string& path, const std::string& text)
    {
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }
    std::string folder;
    std::string source;
    movalt::platform::testing::ScriptedUi ui;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Sandbox sandbox;
    sandbox.ui.boxes.clear();
    if (FILE* file = std::fopen(sandbox.source.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    CalcPlus parser(sandbox.source.c_str());
    TErrorReport reports[16];
    int count = 0;
    if (parser.Compile(reports, count, 16) == 0) parser.Link(reports, count, 16);
    return 0;
}
