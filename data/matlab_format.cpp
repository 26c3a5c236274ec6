#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "platform/atomic_file.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

static_assert(std::endian::native == std::endian::little, "level-4 matrices are written as they lie in memory");

namespace {

// Level-4 type code: little-endian IEEE, 32-bit floats, full real matrix.
constexpr int32_t littleEndianFloatMatrix = 10;

// One matrix: a time column (0, then the previous time plus the period, in floats as they add up)
// and the columns of values, column by column.
bool writeMatrix(movalt::platform::AtomicFileWriter& out, const char* name, const TBMatrice& values, float periodMs)
{
    const int32_t header[5] = {littleEndianFloatMatrix, values.rows, values.cols + 1, 0,
                               static_cast<int32_t>(std::strlen(name) + 1)};
    if (!out.write(header, sizeof header) || !out.write(name, std::strlen(name) + 1)) return false;
    std::vector<float> column(static_cast<size_t>(values.rows));
    float time = 0.0f;
    for (size_t row = 0; row < column.size(); ++row) {
        column[row] = time;
        time += periodMs * 0.001f;
    }
    if (!out.write(column.data(), column.size() * sizeof(float))) return false;
    const float* data = values.memory.get();
    for (int32_t c = 0; c < values.cols; ++c) {
        for (size_t row = 0; row < column.size(); ++row) column[row] = data[static_cast<int64_t>(row) * values.cols + c];
        if (!out.write(column.data(), column.size() * sizeof(float))) return false;
    }
    return true;
}

}  // namespace

bool TDataFile::WriteMat(const char* file)
{
    if (!file) return false;
    if (!points) return fail(dataFileMessage(DataFileText::noPoints, file));
    movalt::platform::AtomicFileWriter out(file);
    const auto failed = [&] { return fail(dataFileMessage(DataFileText::writeFailed, file, out.error().c_str())); };
    if (!out.open() || !writeMatrix(out, "MATMVT_K", *points, framePeriod)) return failed();
    if (analog && !writeMatrix(out, "MATMVT_A", *analog, analogPeriod)) return failed();
    return out.commit() || failed();
}
