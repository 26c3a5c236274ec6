#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/little_endian.h"
#include "data/periods.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

namespace {

constexpr size_t headerBytes = 512;
constexpr float ricMissing = -9999.0f;

bool isRicMissing(float value)
{
    return std::fabs(value) >= 9999.0f;
}

}  // namespace

bool TDataFile::ReadRicFile(const char* file, bool convert)
{
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    uint8_t header[headerBytes];
    struct stat info {};
    if (std::fread(header, 1, sizeof header, in.get()) != sizeof header || fstat(fileno(in.get()), &info) != 0)
        return fail(dataFileMessage(DataFileText::truncated, file));
    const int32_t frames = movalt::data::int16At(header + 278);
    const int32_t markers = movalt::data::int16At(header + 280);
    const int32_t rate = movalt::data::int16At(header + 430);
    if (frames <= 0 || markers <= 0)
        return fail(dataFileMessage(DataFileText::badSize, file, "frames x markers", static_cast<long>(frames) * markers));
    if (!movalt::data::usableRate(rate))
        return fail(dataFileMessage(DataFileText::badRate, file, std::to_string(rate).c_str()));
    const int32_t columns = markers * 4;
    const size_t valueBytes = static_cast<size_t>(frames) * columns * 4;
    if (static_cast<uint64_t>(info.st_size) < headerBytes + valueBytes) return fail(dataFileMessage(DataFileText::truncated, file));

    dimension = 4;
    framePeriod = 1000.0f / static_cast<float>(rate);
    missing = ricMissing;
    points = std::make_unique<TBMatrice>(frames, columns);
    std::vector<uint8_t> frame(static_cast<size_t>(columns) * 4);
    float* values = points->memory.get();
    for (int32_t f = 0; f < frames; ++f) {
        if (std::fread(frame.data(), 1, frame.size(), in.get()) != frame.size())
            return fail(dataFileMessage(DataFileText::truncated, file));
        float* row = values + int64_t{f} * columns;
        for (int32_t c = 0; c < columns; ++c) {
            const float value = movalt::data::float32At(frame.data() + 4 * c);
            row[c] = isRicMissing(value) ? ricMissing : value;
        }
        if (!convert) continue;
        // The file's y axis points down the lab's z: y becomes -z and z becomes y.
        for (int32_t m = 0; m < markers; ++m) {
            float* point = row + m * 4;
            if (isRicMissing(point[1]) || isRicMissing(point[2])) {
                point[0] = point[1] = point[2] = ricMissing;
            } else {
                const float y = point[1];
                point[1] = -point[2];
                point[2] = y;
            }
        }
    }
    if (!pointLabels) pointLabels = movalt::data::numberedLabels(DataFileText::markerLabel, markers);
    ReadInfoFromDfn(file, true, true, true);
    ReadPlFiles(file);
    return true;
}
