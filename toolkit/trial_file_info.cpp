/*
 * Builds the information text of a trial file from its counts and file status. fileInfoText takes
 * the status first, then sends C3D names to c3dInfoText, which adds analog and force plate counts,
 * and other names through getfileinfo. Reader exceptions and refusals both end as error text. The
 * user's identity is looked up once and shared by later status checks.
 */
#include "toolkit/trial_file_info.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "data/c3d_data.h"
#include "data/data_file.h"
#include "platform/text.h"

namespace movalt::toolkit {

namespace {

// Periods are in milliseconds: 10 gives 100 Hz. A zero period gives 0 instead of a division by
// zero.
double rateOf(float period)
{
    return period != 0.0f ? 1000.0 / period : 0.0;
}

// A null or empty reason falls back to the general text for the path.
std::string errorOr(const char* reason, const std::string& path)
{
    return reason && *reason ? std::string(reason) : cannotReadText(path);
}

std::string c3dInfoText(const std::string& path, bool management, const std::optional<FileFacts>& facts)
{
    TC3DData trial;
    bool read = false;
    try {
        read = trial.ReadC3DFile(path.c_str(), false, false, false, true);
    } catch (const std::exception&) {
        return cannotReadText(path);
    }
    if (!read) return errorOr(trial.GetErrorText(), path);
    C3DCounts counts;
    counts.frames = trial.GetNbFrames();
    counts.markers = trial.GetNbMarkers();
    counts.pointRate = rateOf(trial.framePeriod);
    counts.analogChannels = trial.GetNbAnalogChannels();
    counts.analogRate = rateOf(trial.analogPeriod);
    counts.forcePlates = trial.GetNbForcePlates();
    std::string text = c3dCountsText(counts);
    if (management && facts) text += "\n" + fileDateText(*facts);
    return text;
}

}  // namespace

bool isC3DName(std::string_view name)
{
    // The size test comes first because size() - 4 would wrap round on a shorter name and make
    // substr throw.
    return name.size() >= 4 && platform::equalsNoCase(name.substr(name.size() - 4), ".c3d");
}

TrialCountsRead getfileinfo(const std::string& path)
{
    TrialCountsRead result;
    try {
        if (isC3DName(path)) {
            TC3DData trial;
            if (!trial.ReadC3DFile(path.c_str(), false, false, false, true)) {
                result.error = errorOr(trial.GetErrorText(), path);
                return result;
            }
            result.counts = TrialCounts{trial.GetNbMarkers(), trial.GetNbFrames(),
                                        static_cast<float>(rateOf(trial.framePeriod))};
            return result;
        }
        TDataFile trial(nullptr, true, true, false);
        if (!trial.ReadData(path.c_str(), false, TypeFromExtension, false)) {
            result.error = errorOr(trial.GetErrorText(), path);
            return result;
        }
        result.counts =
            TrialCounts{trial.GetNbMarkers(), trial.GetNbFrames(), static_cast<float>(rateOf(trial.framePeriod))};
    } catch (const std::exception&) {
        // Clearing the counts leaves a failed read with its error alone, which is how fileInfoText
        // tells the two apart.
        result.counts.reset();
        result.error = cannotReadText(path);
    }
    return result;
}

FileFacts factsFromStatus(const struct stat& status)
{
    static const uid_t user = geteuid();
    // The first getgroups call only asks for the number, the second fills the list; a failure (-1)
    // counts as 0. The effective group is added because getgroups may leave it out.
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> found(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
        found.resize(static_cast<size_t>(std::max(getgroups(static_cast<int>(found.size()), found.data()), 0)));
        found.push_back(getegid());
        return found;
    }();
    // One permission class decides, as in the system's own check: an owner facing mode 0464 gets
    // read-only, although the group may write.
    mode_t writeBits = S_IWOTH;
    if (user == 0)
        writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
    else if (status.st_uid == user)
        writeBits = S_IWUSR;
    else if (std::find(groups.begin(), groups.end(), status.st_gid) != groups.end())
        writeBits = S_IWGRP;
    return FileFacts{static_cast<int64_t>(status.st_size), status.st_mtime, (status.st_mode & writeBits) == 0};
}

std::optional<FileFacts> fileFacts(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return factsFromStatus(status);
}

std::string fileInfoText(const std::string& path, bool management)
{
    const std::optional<FileFacts> facts = fileFacts(path);
    if (isC3DName(path)) return c3dInfoText(path, management, facts);
    const TrialCountsRead read = getfileinfo(path);
    // In management mode the date line also follows an error text, provided the status could be
    // read.
    std::string text = read.counts ? trialCountsText(read.counts->frames, read.counts->markers, read.counts->rate)
                                   : read.error;
    if (management && facts) text += "\n" + fileDateText(*facts);
    return text;
}

}  // namespace movalt::toolkit
