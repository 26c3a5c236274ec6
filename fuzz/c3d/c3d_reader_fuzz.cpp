// Feeds any bytes to the C3D reader as a file: it must refuse or read them without crashing,
// reading out of bounds or allocating beyond what the file can describe; what it reads must
// write back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/c3d_data.h"

namespace {

std::string scratchPath(const char* name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/movalt-c3d-fuzz-" + std::to_string(getpid()) + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = scratchPath(".c3d");
    static const std::string output = scratchPath("-copy.c3d");
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TC3DData trial;
    if (trial.ReadC3DFile(input.c_str(), false, true, true, true)) {
        TC3DData again;
        if (trial.WriteC3DFile(output.c_str(), "Fuzz", "Movalt", nullptr, true) &&
            !again.ReadC3DFile(output.c_str(), false, true, true, false))
            std::abort();
    } else if (trial.GetErrorText()[0] == '\0' && size > 0) {
        std::abort();  // every refusal of a file that exists says why
    }
    return 0;
}
