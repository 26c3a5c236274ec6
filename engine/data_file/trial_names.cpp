// Names of the current trial: markers, analog channels and the six lists of other names.
#include <memory>

#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"

using movalt::data_file::currentTrial;

namespace {

using OtherList = std::unique_ptr<TNameList> TC3DData::*;
using OtherAdder = int32_t (TC3DData::*)(const char*, const char*, const char*);

// The member pointer picks which of the six lists receives the name. The adder's result is
// dropped, so callers do not learn whether the name was taken; they can compare the count before
// and after.
void addOther(OtherAdder add, const char* name, const char* unit, const char* description)
{
    if (currentTrial() && name) (currentTrial()->*add)(name, unit, description);
}

// Reads entry i, counted from 0, of the list that the member pointer selects. Without a trial or a
// list the buffer stays as it was; with a list but no such entry it is emptied. Both cases return
// false.
bool otherName(OtherList list, char* dst, int32_t i)
{
    if (!currentTrial() || !dst) return false;
    const TNameList* names = (currentTrial()->*list).get();
    if (!names) return false;
    if (i < 0 || i >= TC3DData::ListCount(names)) {
        *dst = '\0';
        return false;
    }
    // The result is an index, or negative on failure, so it is compared with 0: entry 0 is a valid
    // success and must not be read as false.
    return TC3DData::GetNameInList(names, dst, i, false) >= 0;
}

// The list pointer may be null when no name of that kind was ever added; such a list counts as 0.
int32_t otherCount(OtherList list)
{
    return currentTrial() ? TC3DData::ListCount((currentTrial()->*list).get()) : 0;
}

}  // namespace

// Valid indices run from 0 to the marker count less one, and an index outside leaves the buffer
// alone. A result of 0 or more from GetMarkerName means success.
bool GetMarker(char* dst, int32_t m)
{
    if (!currentTrial() || !dst || m < 0 || m >= currentTrial()->GetNbMarkers()) return false;
    return currentTrial()->GetMarkerName(dst, m) >= 0;
}

// Returns -1 for no match, because 0 is the first marker.
int32_t GetMarkerNum(const char* name)
{
    return currentTrial() && name ? currentTrial()->GetNameOrder(name) : -1;
}

bool NewMarker(const char* label, const char* unit, const char* description)
{
    return currentTrial() && label && currentTrial()->AddMarkerEx(label, unit, description);
}

// The index is checked here because RenameMarker of the trial gives no result that could report a
// wrong one; true therefore means the arguments were accepted.
bool RenameMarker(int32_t m, const char* label, const char* unit, const char* description)
{
    if (!currentTrial() || !label || m < 0 || m >= currentTrial()->GetNbMarkers()) return false;
    currentTrial()->RenameMarker(m, label, unit, description);
    return true;
}

// Later markers move down by one, so indices a caller has kept must be looked up again.
bool DeleteMarkerNum(int32_t m)
{
    return currentTrial() && currentTrial()->DeleteMarker(m);
}

// Counts channels from 1, unlike RenameAnalogChannel, which counts from 0: the channel renamed as
// 1 is read here as 2.
bool GetChannelName(char* dst, int32_t channel)
{
    return currentTrial() && dst && currentTrial()->GetAnalogPointName(dst, channel);
}

bool RenameAnalogChannel(int32_t channel, const char* label, const char* unit, const char* description)
{
    if (!currentTrial() || !label || channel < 0 || channel >= currentTrial()->GetNbAnalogChannels()) return false;
    currentTrial()->SetLabelAnalogName(label, channel, unit, description);
    return true;
}

// This and the next five functions differ only in the adder they pass on; a null name or a missing
// trial makes them do nothing.
void AddScalarName(const char* name, const char* unit, const char* description)
{
    addOther(&TC3DData::AddC3DScalar, name, unit, description);
}

void AddAngleName(const char* name, const char* unit, const char* description)
{
    addOther(&TC3DData::AddC3DAngle, name, unit, description);
}

void AddForceName(const char* name, const char* unit, const char* description)
{
    addOther(&TC3DData::AddC3DForce, name, unit, description);
}

void AddMomentName(const char* name, const char* unit, const char* description)
{
    addOther(&TC3DData::AddC3DMoment, name, unit, description);
}

void AddPowerName(const char* name, const char* unit, const char* description)
{
    addOther(&TC3DData::AddC3DPower, name, unit, description);
}

void AddReactionName(const char* name, const char* unit, const char* description)
{
    addOther(&TC3DData::AddC3DReaction, name, unit, description);
}

// The six readers share otherName, so they agree on when the buffer is kept and when it is
// emptied.
bool GetScalarName(char* dst, int32_t i)
{
    return otherName(&TC3DData::scalars, dst, i);
}

bool GetAngleName(char* dst, int32_t i)
{
    return otherName(&TC3DData::angles, dst, i);
}

bool GetForceName(char* dst, int32_t i)
{
    return otherName(&TC3DData::forces, dst, i);
}

bool GetMomentName(char* dst, int32_t i)
{
    return otherName(&TC3DData::moments, dst, i);
}

bool GetPowerName(char* dst, int32_t i)
{
    return otherName(&TC3DData::powers, dst, i);
}

bool GetReactionName(char* dst, int32_t i)
{
    return otherName(&TC3DData::reactions, dst, i);
}

int32_t GetNbScalars()
{
    return otherCount(&TC3DData::scalars);
}

int32_t GetNbAngles()
{
    return otherCount(&TC3DData::angles);
}

int32_t GetNbForces()
{
    return otherCount(&TC3DData::forces);
}

int32_t GetNbMoments()
{
    return otherCount(&TC3DData::moments);
}

int32_t GetNbPowers()
{
    return otherCount(&TC3DData::powers);
}

int32_t GetNbReactions()
{
    return otherCount(&TC3DData::reactions);
}

// Taken from the trial's own counter, not added up from the six lists.
int32_t GetNbOthers()
{
    return currentTrial() ? currentTrial()->othersCount : 0;
}
