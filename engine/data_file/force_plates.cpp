// Force plates of the current trial and their dynamic data.
#include <array>
#include <memory>

#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"

using movalt::data_file::currentTrial;

// The arrays go on to the trial unchecked, so the caller must give them the lengths that the type
// calls for.
bool AddForcePlateInfo(int32_t type, const int32_t* channels, const double* corners, const double* origin)
{
    return currentTrial() && currentTrial()->NewForcePlate(type, channels, corners, origin);
}

bool SetForcePlateInfo(int32_t plate, int32_t type, const int32_t* channels, const double* corners,
                       const double* origin)
{
    return currentTrial() && currentTrial()->SetForcePlateInfo(plate, type, channels, corners, origin);
}

// Without a trial the outputs stay untouched, so they are to be read only after true.
bool GetForcePlateInfo(int32_t plate, int32_t& type, int32_t* channels, double* corners, double* origin)
{
    return currentTrial() && currentTrial()->GetForcePlateInfo(plate, type, channels, corners, origin);
}

int32_t GetNbForcePlates()
{
    return currentTrial() ? currentTrial()->GetNbForcePlates() : 0;
}

TBMatrice* GetForcePlateDynamics(int32_t plate, bool atFrameRate)
{
    const TDataFile* trial = currentTrial();
    if (!trial || plate < 0 || plate >= trial->GetNbForcePlates()) return nullptr;
    int32_t rows = trial->analog->rows;
    int32_t step = 1;
    if (atFrameRate) {
        rows = trial->GetNbFrames();
        const double frameRate = GetRate();
        // An analog rate of 1000 with a frame rate of 120 gives 8.33, cut to 8, so row 3 reads
        // sample 24.
        if (frameRate != 0.0) step = static_cast<int32_t>(GetARate() / frameRate);
    }
    // Held by a unique_ptr until the end, so an exception on the way frees the matrix; release
    // then hands it to the caller.
    auto dynamics = std::make_unique<TBMatrice>(rows, 8);
    // The matrix's data is written only between Lock and UnLock.
    dynamics->Lock();
    // The analysis gives a ninth value, the height of the centre of pressure, which the matrix leaves out.
    std::array<float, 9> values{};
    for (int32_t row = 0; row < rows; ++row) {
        // The product is formed in 64 bits, so it cannot overflow before the cast.
        trial->GetDynamicData(plate, static_cast<int32_t>(int64_t{row} * step), values.data(), 10.0f);
        // Rows lie one after another, eight values each: row 2, column 6 is element 22.
        for (int32_t k = 0; k < 8; ++k) dynamics->data[int64_t{row} * 8 + k] = values[static_cast<size_t>(k)];
    }
    dynamics->UnLock();
    return dynamics.release();
}
