#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "data/data_file.h"
#include "platform/testing/temp_dir.h"

namespace movalt::toolkit::testing {

// The date of every test trial: 5 March 2024 at noon, local time.
inline std::time_t marchFifthNoon()
{
    std::tm noon{};
    noon.tm_year = 124;
    noon.tm_mon = 2;
    noon.tm_mday = 5;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return std::mktime(&noon);
}

// A C3D or text trial of that many markers and frames at 100 Hz (with analog channels at two
// samples a frame when asked), dated 5 March 2024 at noon.
inline std::filesystem::path writeTrial(const std::filesystem::path& file, int markers, int frames, int channels = 0)
{
    std::filesystem::create_directories(file.parent_path());
    TDataFile trial(markers, frames, 100.0f, channels, channels > 0 ? 2 : 1, 3);
    const bool c3d = file.extension() == ".c3d" || file.extension() == ".C3D";
    trial.SaveCopyAs(file.string().c_str(), c3d ? TypeC3D : TypeText);
    const timespec when{marchFifthNoon(), 0};
    const timespec times[2] = {when, when};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
    return file;
}

// root/a.c3d (3 markers, 10 frames), root/B.C3D (12 markers), root/ro.c3d (read-only),
// root/notes.txt (a text trial), root/.hidden.c3d, root/sub/c.c3d (with 4 analog channels),
// root/sub/deeper/ (empty).
inline void writeTrialTree(const std::filesystem::path& root)
{
    writeTrial(root / "a.c3d", 3, 10);
    writeTrial(root / "B.C3D", 12, 20);
    writeTrial(root / "ro.c3d", 2, 5);
    chmod((root / "ro.c3d").c_str(), 0444);
    writeTrial(root / "notes.txt", 2, 4);
    writeTrial(root / ".hidden.c3d", 1, 1);
    writeTrial(root / "sub" / "c.c3d", 5, 30, 4);
    std::filesystem::create_directories(root / "sub" / "deeper");
}

}  // namespace movalt::toolkit::testing
