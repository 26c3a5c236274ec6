// The current trial: creating, opening, handing over, saving and closing it.
#include <memory>

#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"
#include "engine/sources/source_folders.h"
#include "platform/text.h"

namespace {

TDataFile* current = nullptr;
// A trial that a host handed over with AssignData may still be the host's to free when it hands over
// the next one; the trials the engine made are its own to free.
bool madeByEngine = false;

void replaceCurrent(TDataFile* trial, bool engineMade)
{
    if (current != trial) delete current;
    current = trial;
    madeByEngine = engineMade;
}

TTypeFile fileTypeOfCode(int32_t code)
{
    switch (code) {
    case 0: return TypeTrt;
    case 2: return TypeMatlab;
    case 3: return TypeC3D;
    default: return TypeText;
    }
}

}  // namespace

namespace movalt::data_file {

TDataFile* currentTrial()
{
    return current;
}

}  // namespace movalt::data_file

bool CreateData(int32_t markers, int32_t frames, double rate, int32_t channels, int32_t samplesPerFrame,
                int32_t dimension)
{
    CloseData();
    auto trial = std::make_unique<TDataFile>(markers, frames, static_cast<float>(rate), channels, samplesPerFrame,
                                             dimension);
    // The constructor leaves a trial without point matrix when the sizes or the rate are impossible.
    if (!trial->points) return false;
    // A new trial's frame range is the whole trial, as after reading one.
    trial->lastFrame = trial->GetNbFrames();
    replaceCurrent(trial.release(), true);
    return true;
}

bool OpenData(const char* path)
{
    if (!path) return false;
    CloseData();
    auto trial = std::make_unique<TDataFile>(movalt::sources::nativeSeparators(path).c_str(), true, true, true);
    if (trial->GetNbMarkers() == 0 || trial->GetNbFrames() == 0) return false;
    replaceCurrent(trial.release(), true);
    return true;
}

TDataFile* AssignData(TDataFile* trial)
{
    if (!madeByEngine) current = nullptr;
    replaceCurrent(trial, false);
    return trial;
}

void CloseData()
{
    replaceCurrent(nullptr, false);
}

bool SaveFile()
{
    return current && current->Save();
}

bool SaveCopyAs(const char* path, int32_t type)
{
    if (!current || !path) return false;
    return current->SaveCopyAs(movalt::sources::nativeSeparators(path).c_str(), fileTypeOfCode(type));
}

bool WriteDfn(const char* path)
{
    if (!current || !path) return false;
    return current->WriteDfn(movalt::sources::nativeSeparators(path).c_str());
}

void SetDFParams(int32_t dimension, float rate)
{
    if (current) current->SetDefaultParams(dimension, rate);
}

void _GetDataFileName(char* dst)
{
    if (current && dst)
        movalt::platform::copyBounded(dst, movalt::data_file::fileNameBufferSize, current->GetFileName());
}

void CutDataBorder(int32_t first, int32_t last)
{
    if (current) current->CutBorder(first, last);
}

void SetModelTotal(const char* name)
{
    if (!current || !name) return;
    current->Set_bm_name(name);
    current->Set_jnt_name(name);
    current->Set_in3_name(name);
}
