// Events of the current trial.
#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"

using movalt::data_file::currentTrial;

bool SetEventPos(int32_t frame, const char* name)
{
    if (!currentTrial()) return false;
    currentTrial()->AddEvent(frame, name);
    return true;
}

int32_t GetEventNb()
{
    return currentTrial() ? currentTrial()->eventCount : 0;
}

// The buffer is emptied before the trial is looked at, so after a failure the caller finds an
// empty text.
bool GetEventName(int32_t i, char* dst)
{
    if (!dst) return false;
    *dst = '\0';
    return currentTrial() && currentTrial()->GetEventName(dst, i);
}

bool GetEventNameFromFrame(int32_t frame, char* dst)
{
    return currentTrial() && currentTrial()->IsEvent(frame, dst);
}

int32_t GetEventPos(const char* name)
{
    return currentTrial() ? currentTrial()->GetEventPos(name) : -1;
}

// Gives the frame of the event at position i, counted from 0. A trial may have no event list at
// all, so the pointer is tested before it is dereferenced; -1 also answers a position outside the
// list.
int32_t GetEventPos(int32_t i)
{
    if (!currentTrial() || !currentTrial()->events) return -1;
    const TNameList& events = *currentTrial()->events;
    if (i < 0 || static_cast<size_t>(i) >= events.size()) return -1;
    return events[static_cast<size_t>(i)].number;
}

bool DeleteEvent(int32_t frame)
{
    return currentTrial() && currentTrial()->DeleteEvent(frame);
}
