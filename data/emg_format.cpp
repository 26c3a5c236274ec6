#include <sys/stat.h>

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

constexpr size_t headerBytes = 1024;

}  // namespace

bool TDataFile::ReadEmgFile(const char* file)
{
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    uint8_t header[headerBytes];
    struct stat info {};
    if (std::fread(header, 1, sizeof header, in.get()) != sizeof header || fstat(fileno(in.get()), &info) != 0)
        return fail(dataFileMessage(DataFileText::truncated, file));
    const int64_t startMs = movalt::data::int16At(header + 2) * int64_t{1000} + movalt::data::int16At(header);
    const int64_t endMs = movalt::data::int16At(header + 6) * int64_t{1000} + movalt::data::int16At(header + 4);
    const int32_t channels = movalt::data::int16At(header + 8);
    const int32_t rate = movalt::data::int16At(header + 10);
    if (!movalt::data::usableRate(rate))
        return fail(dataFileMessage(DataFileText::badRate, file, std::to_string(rate).c_str()));
    // Whole milliseconds: (3 s 0 ms - 1 s 500 ms) at 1000 Hz is 1500 samples, less the last one.
    const int64_t samples = (endMs - startMs) * rate / 1000 - 1;
    if (channels <= 0) return fail(dataFileMessage(DataFileText::badSize, file, "channels", static_cast<long>(channels)));
    if (samples <= 0) return fail(dataFileMessage(DataFileText::badSize, file, "samples", static_cast<long>(samples)));
    const size_t rowBytes = static_cast<size_t>(channels) * 2;
    if (static_cast<uint64_t>(info.st_size) < headerBytes + static_cast<uint64_t>(samples) * rowBytes)
        return fail(dataFileMessage(DataFileText::truncated, file));

    analog = std::make_unique<TBMatrice>(static_cast<int32_t>(samples), channels);
    std::vector<uint8_t> row(rowBytes);
    float* values = analog->memory.get();
    for (int64_t s = 0; s < samples; ++s) {
        if (std::fread(row.data(), 1, row.size(), in.get()) != row.size()) {
            analog.reset();
            return fail(dataFileMessage(DataFileText::truncated, file));
        }
        for (int32_t c = 0; c < channels; ++c) values[s * channels + c] = movalt::data::int16At(row.data() + 2 * c);
    }
    analogPeriod = 1.0f / static_cast<float>(rate) * 1000.0f;
    return true;
}
