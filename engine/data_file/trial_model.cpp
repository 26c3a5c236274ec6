// The marker links of the current trial, and the model and cursor functions that this system does
// not have.
#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"
#include "engine/run_time_errors.h"
#include "platform/text.h"

using movalt::data_file::currentTrial;

namespace {

// Common answer of the model functions below: it raises the notice, which appears only while
// switched on, and returns 0. Output arguments are not touched.
int32_t notAvailable()
{
    ShowNotInThisVersion();
    return 0;
}

}  // namespace

// The buffer must hold linkBufferSize characters. It is emptied first, so without a trial the
// caller gets an empty text besides the notice.
void GetStructure(char* dst)
{
    if (!dst) return;
    *dst = '\0';
    if (currentTrial())
        movalt::platform::copyBounded(dst, movalt::data_file::linkBufferSize, currentTrial()->linkText);
    else
        ShowNotInThisVersion();
}

void SetStructure(const char* text)
{
    if (!currentTrial()) {
        ShowNotInThisVersion();
        return;
    }
    // A null text clears the links. The text is cut to one less than the buffer size, so
    // GetStructure can return it whole with its closing zero.
    currentTrial()->linkText =
        movalt::platform::boundedText(text ? text : "", movalt::data_file::linkBufferSize - 1);
}

int32_t GetCGData(double*, int32_t, int32_t, int32_t)
{
    return notAvailable();
}

int32_t SetCGData(double*, int32_t, int32_t, int32_t)
{
    return notAvailable();
}

int32_t GetCGForce(double*, int32_t, int32_t, int32_t)
{
    return notAvailable();
}

int32_t GetCGMoment(double*, int32_t, int32_t, int32_t)
{
    return notAvailable();
}

int32_t GetJointForce(double*, int32_t, int32_t, int32_t)
{
    return notAvailable();
}

int32_t GetJointMoment(double*, int32_t, int32_t, int32_t)
{
    return notAvailable();
}

int32_t GetCGWeight(int32_t, double&)
{
    return notAvailable();
}

int32_t GetCGMass(int32_t, double&)
{
    return notAvailable();
}

int32_t GetInertia(int32_t, double*)
{
    return notAvailable();
}

int32_t RotateCGData(int32_t, double, double, double, bool)
{
    return notAvailable();
}

int32_t TranslateCGData(int32_t, double*)
{
    return notAvailable();
}

int32_t GetSegmentName(int32_t, char*)
{
    return notAvailable();
}

int32_t GetJointName(int32_t, char*)
{
    return notAvailable();
}

// Answers 0 without the notice, so a loop over the segments simply does not run.
int32_t GetModelNbSeg()
{
    return 0;
}

int32_t GetModelNbJoints()
{
    return 0;
}

// Writes two values, both -1, since 0 could be taken for a segment index.
void GetModelJointSeg(int32_t, int32_t* pair)
{
    if (!pair) return;
    pair[0] = -1;
    pair[1] = -1;
}

int32_t GetDataCursorPos()
{
    return -1;
}

void SetDataCursorPos(int32_t)
{
}
