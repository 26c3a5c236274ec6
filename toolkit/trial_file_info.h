#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "toolkit/data_base_texts.h"

// What the data-file browser reads of a trial file: its counts, without its frames.
namespace movalt::toolkit {

struct TrialCounts {
    int32_t markers = 0;
    int32_t frames = 0;
    float rate = 0;  // Hz, 0 without a frame period
};

// True for a name ending in ".c3d" in any case.
bool isC3DName(std::string_view name);

// The counts of a trial file, or the reason it could not be read. C3D files are read as a bare
// trial record (the trial model would also look for marker-link files and make the trial's folder
// the current one); other formats through the trial model without data.
struct TrialCountsRead {
    std::optional<TrialCounts> counts;
    std::string error;
};
TrialCountsRead getfileinfo(const std::string& path);

// The size, date and read-only state of a file from its status: read-only when its mode gives
// the user no write permission (for the super-user: when nobody may write it).
FileFacts factsFromStatus(const struct stat& status);
// The same for a path; nullopt when it cannot be examined.
std::optional<FileFacts> fileFacts(const std::string& path);

// The information line of a selected file: its counts (C3D files with their analog side), then in
// management mode its date and size; the reader's reason when it cannot be read.
std::string fileInfoText(const std::string& path, bool management);

}  // namespace movalt::toolkit
