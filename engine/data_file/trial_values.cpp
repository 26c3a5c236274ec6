// Sizes, rates, frame range and the point and analog values of the current trial.
#include <algorithm>

#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"
#include "engine/sources/source_folders.h"

using movalt::data_file::currentTrial;

namespace {

// Null without a trial as well as without a matrix, so the helpers below need just one test for
// both.
TBMatrice* pointMatrix()
{
    return currentTrial() ? currentTrial()->points.get() : nullptr;
}

TBMatrice* analogMatrix()
{
    return currentTrial() ? currentTrial()->analog.get() : nullptr;
}

// Turns a period in milliseconds into Hz: 10 ms gives 1000 / 10 = 100. A period of 0 means no rate
// and gives 0 instead of a division by zero.
double rateOfPeriod(float periodMs)
{
    return periodMs == 0.0f ? 0.0 : 1000.0 / periodMs;
}

bool isColumn(const TBMatrice* m, int32_t col)
{
    return m && col >= 0 && col < m->cols;
}

// Locks the matrix for the time of one access when nobody holds it locked.
class MatrixAccess {
public:
    // The lock state is noted in the initializer list, before Lock in the body changes it.
    explicit MatrixAccess(TBMatrice& m) : m_(m), wasLocked_(m.locked) { m_.Lock(); }
    ~MatrixAccess()
    {
        // A matrix that was locked on entry stays locked, so pointers its holder took remain
        // usable.
        if (!wasLocked_) m_.UnLock();
    }
    // A copy would run the destructor's unlocking a second time.
    MatrixAccess(const MatrixAccess&) = delete;
    MatrixAccess& operator=(const MatrixAccess&) = delete;
    float* data() const { return m_.data; }

private:
    TBMatrice& m_;
    bool wasLocked_;
};

double element(TBMatrice* m, int32_t row, int32_t col)
{
    if (!m || row < 0 || row >= m->rows || !isColumn(m, col)) return 0.0;
    MatrixAccess access(*m);
    // Values lie row by row: in a 5 x 6 matrix, row 4, column 5 is at 4 * 6 + 5 = 29. The row is
    // widened to 64 bits first so that the product cannot overflow 32 bits.
    return access.data() ? access.data()[int64_t{row} * m->cols + col] : 0.0;
}

// Row and column are left to SetValue, which ignores a cell outside the matrix.
void store(TBMatrice* m, float value, int32_t row, int32_t col)
{
    if (m) m->SetValue(value, row, col);
}

bool readColumn(TBMatrice* m, double* values, int32_t col, int32_t n)
{
    if (!isColumn(m, col)) return false;
    // Asking for more rows than there are reads those that exist, and a negative n reads none.
    // Both still return true, so the caller must know the frame count to tell how many values were
    // filled.
    const int32_t rows = std::clamp(n, 0, m->rows);
    if (rows > 0 && !values) return false;
    MatrixAccess access(*m);
    if (!access.data()) return rows == 0;
    for (int32_t row = 0; row < rows; ++row) values[row] = access.data()[int64_t{row} * m->cols + col];
    return true;
}

bool writeColumn(TBMatrice* m, const double* values, int32_t col, int32_t n)
{
    // Unlike a read, a write with too many values is refused before anything changes, so a column
    // is never partly overwritten by such a call.
    if (!isColumn(m, col) || n < 0 || n > m->rows || (n > 0 && !values)) return false;
    MatrixAccess access(*m);
    if (!access.data()) return n == 0;
    for (int32_t row = 0; row < n; ++row)
        access.data()[int64_t{row} * m->cols + col] = static_cast<float>(values[row]);
    return true;
}

}  // namespace

int32_t GetNbFrames()
{
    return currentTrial() ? currentTrial()->GetNbFrames() : 0;
}

int32_t GetNbMarkers()
{
    return currentTrial() ? currentTrial()->GetNbMarkers() : 0;
}

int32_t GetNbCols()
{
    return currentTrial() ? currentTrial()->GetNbCols() : 0;
}

int32_t GetDimension()
{
    return currentTrial() ? currentTrial()->dimension : 0;
}

double GetRate()
{
    return currentTrial() ? rateOfPeriod(currentTrial()->framePeriod) : 0.0;
}

int32_t GetANbLigs()
{
    return analogMatrix() ? analogMatrix()->rows : 0;
}

int32_t GetANbCols()
{
    return analogMatrix() ? analogMatrix()->cols : 0;
}

double GetARate()
{
    // An analog matrix exists only within a trial, so this one test also covers the missing trial.
    return analogMatrix() ? rateOfPeriod(currentTrial()->analogPeriod) : 0.0;
}

int32_t GetDataFirstFrame()
{
    return currentTrial() ? currentTrial()->firstFrame : 0;
}

int32_t GetDataLastFrame()
{
    return currentTrial() ? currentTrial()->lastFrame : 0;
}

int32_t SetDataFirstFrame(int32_t f)
{
    TDataFile* trial = currentTrial();
    if (trial && f >= 0 && f < trial->lastFrame) trial->firstFrame = f;
    // Returns the requested frame even when it was refused; GetDataFirstFrame tells what is in
    // force.
    return f;
}

int32_t SetDataLastFrame(int32_t f)
{
    TDataFile* trial = currentTrial();
    if (!trial) return 0;
    // The frame count itself is not accepted: with 10 frames the largest value taken is 9,
    // although a new trial starts with 10.
    if (f >= 0 && f > trial->firstFrame && f < trial->GetNbFrames()) trial->lastFrame = f;
    return trial->lastFrame;
}

double GetData(int32_t row, int32_t col)
{
    return element(pointMatrix(), row, col);
}

double GetAData(int32_t row, int32_t col)
{
    return element(analogMatrix(), row, col);
}

void PutData(float value, int32_t row, int32_t col)
{
    store(pointMatrix(), value, row, col);
}

void PutAData(float value, int32_t row, int32_t col)
{
    store(analogMatrix(), value, row, col);
}

bool GetDataCol(double* values, int32_t col, int32_t n)
{
    return readColumn(pointMatrix(), values, col, n);
}

bool GetADataCol(double* values, int32_t col, int32_t n)
{
    return readColumn(analogMatrix(), values, col, n);
}

bool PutDataCol(const double* values, int32_t col, int32_t n)
{
    return writeColumn(pointMatrix(), values, col, n);
}

bool PutADataCol(const double* values, int32_t col, int32_t n)
{
    return writeColumn(analogMatrix(), values, col, n);
}

// The current column is column 0 here, for reading and writing alike.
bool GetCurrentDataCol(double* values, int32_t n)
{
    return GetDataCol(values, 0, n);
}

bool PutCurrentDataCol(const double* values, int32_t n)
{
    return PutDataCol(values, 0, n);
}

bool AddAnalogData(const TBMatrice* m)
{
    return currentTrial() && m && currentTrial()->SetAnalogData(m);
}

// Path separators are converted to those of the system before the trial reads the file.
bool AddAnalogDataFile(const char* path)
{
    return currentTrial() && path && currentTrial()->ReadAnalogData(movalt::sources::nativeSeparators(path).c_str());
}

void DeleteAnalogData()
{
    if (currentTrial()) currentTrial()->DeleteAnalogData();
}
