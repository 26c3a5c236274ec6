#include <sys/stat.h>

#include <bit>
#include <cstring>
#include <string_view>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/number_text.h"
#include "data/periods.h"
#include "platform/atomic_file.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

static_assert(std::endian::native == std::endian::little, "TRT values are read and written as they lie in memory");

namespace {

constexpr std::string_view trtMagic{"Fichier de Donn\x82" "es TRT\x1A", 23};
constexpr size_t headerBytes = 50;
constexpr int32_t mostColumns = 255;

template <typename T>
T valueAt(const uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
void append(std::string& out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

}  // namespace

bool TDataFile::ReadTrtFile(const char* file, bool toAnalog, bool readData)
{
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    uint8_t header[headerBytes];
    struct stat info {};
    if (std::fread(header, 1, sizeof header, in.get()) != sizeof header || fstat(fileno(in.get()), &info) != 0 ||
        std::memcmp(header, trtMagic.data(), trtMagic.size()) != 0)
        return fail(dataFileMessage(DataFileText::notTrt, file));
    const auto rows = valueAt<int32_t>(header + 23);
    const int32_t columns = header[27];
    const auto rate = valueAt<float>(header + 28);
    if (rows < 0) return fail(dataFileMessage(DataFileText::badSize, file, "rows", static_cast<long>(rows)));
    if (!movalt::data::usableRate(rate))
        return fail(dataFileMessage(DataFileText::badRate, file, movalt::data::formatGeneral(rate).c_str()));
    const int64_t valueBytes = int64_t{rows} * columns * 4;
    if (int64_t{info.st_size} < static_cast<int64_t>(headerBytes) + valueBytes)
        return fail(dataFileMessage(DataFileText::truncated, file));

    std::unique_ptr<TBMatrice>& target = toAnalog ? analog : points;
    target = std::make_unique<TBMatrice>(rows, columns);
    if (readData && valueBytes > 0 &&
        std::fread(target->memory.get(), 1, static_cast<size_t>(valueBytes), in.get()) != static_cast<size_t>(valueBytes))
        return fail(dataFileMessage(DataFileText::truncated, file));

    if (!toAnalog) {
        // The values per marker follow the column pairs; a file without that byte has one.
        uint8_t stored = 0;
        const bool present = fseeko(in.get(), static_cast<off_t>(headerBytes + valueBytes + columns * 8), SEEK_SET) == 0 &&
                             std::fread(&stored, 1, 1, in.get()) == 1;
        dimension = present && stored >= 1 && stored <= 10 ? stored : 1;
        framePeriod = 1000.0f / rate;
    } else {
        analogPeriod = 1000.0f / rate;
    }
    return true;
}

bool TDataFile::ReadTrtData(const char* file, bool readData)
{
    points.reset();
    if (!ReadTrtFile(file, false, readData)) return false;
    ReadDfn(file, false, 0);
    return true;
}

bool TDataFile::WriteTrtFile(const char* file)
{
    if (!file) return false;
    if (!points) return fail(dataFileMessage(DataFileText::noPoints, file));
    if (points->cols > mostColumns)
        return fail(dataFileMessage(DataFileText::tooManyColumns, file, static_cast<long>(points->cols),
                                    static_cast<long>(mostColumns)));
    movalt::platform::AtomicFileWriter out(file);
    const auto failed = [&] { return fail(dataFileMessage(DataFileText::writeFailed, file, out.error().c_str())); };
    if (!out.open()) return failed();
    const auto columns = static_cast<uint8_t>(points->cols);
    std::string header(trtMagic);
    append(header, points->rows);
    append(header, columns);
    append(header, 1000.0f / framePeriod);
    append(header, int32_t{0});
    append(header, int32_t{0});
    append(header, points->rows - 1);
    append(header, uint8_t{1});
    append(header, columns);
    append(header, 0.0f);
    std::string pairs;
    for (int32_t c = 0; c < points->cols; ++c) {
        append(pairs, 1.0f);
        append(pairs, 0.0f);
    }
    append(pairs, static_cast<uint8_t>(dimension));
    if (!out.write(header) || !out.write(points->memory.get(), static_cast<size_t>(points->count) * sizeof(float)) ||
        !out.write(pairs))
        return failed();
    if (!WriteDfn(file)) return false;
    return out.commit() || failed();
}
