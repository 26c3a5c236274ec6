#pragma once

#include <cstdint>
#include <vector>

#include "data/tevent.h"

class TC3DData;

namespace movalt::data {

class C3DSectionBuilder;
struct C3DWrittenTrial;

// The events a C3D read gave the trial, by which a save tells whether the EVENT group kept from the
// file still describes the trial's events, and which of its entries describes an event.
struct C3DEventsRead {
    TNameList events;
    std::vector<int32_t> entries;  // per event its entry of the EVENT group, -1 for a header event
    // The frame that the EVENT group's times give the trial's first frame: the file's first frame,
    // moved on by the frames cut off since.
    int32_t firstFrame = 1;
    float rate = 0.0f;  // Hz, of the file read

    // The trial lost its frames before frame first: the events read move back with the others.
    void cutBefore(int32_t first);
};

// Once the header and the parameters of a C3D file are read: when the header holds no events the
// trial takes those of the EVENT group (its label, and the frame of its time as a row of the point
// matrix); when it holds the group's events, under the four letters it has room for, their labels
// whole; then the events are remembered as read.
void takeEventsRead(TC3DData& trial, int32_t firstFrame, float rate);

// The time in seconds of an event at a frame (a row of the point matrix) of a file that starts at
// frame 1.
double eventSeconds(int32_t frame, float rate);

// The EVENT group of the file written: the kept group as it was read while the trial's events, rate
// and first frame are those read; else, when the trial has events, a group made of them (with the
// context, description and time of each event unchanged since the read); else none.
void writeEventGroup(C3DSectionBuilder& section, const TC3DData& trial, const C3DWrittenTrial& written, bool keep);

}  // namespace movalt::data
