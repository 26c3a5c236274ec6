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

// A file of this process in the temporary folder, removed when the process ends.
class ScratchFile {
public:
    explicit ScratchFile(const char* suffix)
    {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder && *folder ? folder : "/tmp") + "/movalt-c3d-fuzz-" + std::to_string(getpid()) + suffix;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    const char* c_str() const { return path_.c_str(); }

private:
    std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile input(".c3d");
    static const ScratchFile output("-copy.c3d");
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
