#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/little_endian.h"
#include "data/periods.h"
#include "data/processor_formats.h"
#include "data/trial_paths.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

namespace {

constexpr int64_t infRecordBytes = 783;
constexpr int32_t mostPlateFiles = 4;
// Per sample Fx, Fy, Fz, the centre of pressure x and y, and Tz, each a 6-byte real.
constexpr size_t sampleBytes = 6 * 6;

struct PlateRecord {
    int32_t rate = 0;
    int64_t samples = 0;
};

// Plate p's record of the plate description file (plate 0 reads record 0).
bool readPlateRecord(const std::string& infFile, int32_t plate, PlateRecord& record)
{
    const movalt::data::CFile in = movalt::data::openFile(infFile.c_str(), "rb");
    uint8_t bytes[10];
    if (!in || fseeko(in.get(), std::max(plate - 1, 0) * infRecordBytes, SEEK_SET) != 0 ||
        std::fread(bytes, 1, sizeof bytes, in.get()) != sizeof bytes)
        return false;
    record.rate = movalt::data::int16At(bytes + 6);
    const int32_t hundredths = movalt::data::int16At(bytes + 8);
    record.samples = int64_t{hundredths} * record.rate / 100;
    return true;
}

int64_t fileBytes(std::FILE* file)
{
    struct stat info {};
    return fstat(fileno(file), &info) == 0 ? int64_t{info.st_size} : 0;
}

}  // namespace

bool TDataFile::ReadPlFiles(const char* file)
{
    analog.reset();
    analogLabels = std::make_unique<TNameList>();
    const movalt::data::TrialPathParts parts = movalt::data::splitTrialPath(file ? file : "");
    bool read = true;
    for (int32_t plate = 1; plate <= mostPlateFiles && read; ++plate) {
        const std::string plateFile = parts.folder + parts.name + ".pl" + std::to_string(plate);
        read = ReadPlFile(movalt::data::companionFile(plateFile).c_str(), plate, true);
    }
    return read;
}

bool TDataFile::ReadPlFile(const char* file, int32_t plate, bool moments)
{
    if (!file) return false;
    PlateRecord record;
    const std::string infFile = movalt::data::companionFile(movalt::data::withExtension(file, ".inf"));
    if (!readPlateRecord(infFile, plate, record)) return false;
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    if (!movalt::data::usableRate(record.rate))
        return fail(dataFileMessage(DataFileText::badRate, infFile.c_str(), std::to_string(record.rate).c_str()));
    const int64_t samples = record.samples;
    if (samples <= 0) return fail(dataFileMessage(DataFileText::badSize, infFile.c_str(), "samples", static_cast<long>(samples)));
    if (fileBytes(in.get()) < samples * static_cast<int64_t>(sampleBytes)) return fail(dataFileMessage(DataFileText::truncated, file));

    // Plate p takes columns 6 (p - 1) .. 6 p - 1 beside the plates read before it.
    int32_t first = 0;
    auto plates = std::make_unique<TBMatrice>(static_cast<int32_t>(samples), 6);
    if (plate > 1 && analog) {
        first = 6 * (plate - 1);
        plates = std::make_unique<TBMatrice>(static_cast<int32_t>(samples), 6 * plate);
        const int32_t kept = std::min(analog->cols, first);
        for (int32_t row = 0; row < std::min(plates->rows, analog->rows); ++row)
            std::copy_n(analog->memory.get() + int64_t{row} * analog->cols, kept, plates->memory.get() + int64_t{row} * plates->cols);
    }
    analog = std::move(plates);
    if (!analogLabels) analogLabels = std::make_unique<TNameList>();
    for (int32_t k = 0; k < 6; ++k) {
        const std::string label = "Channel " + std::to_string(first + k + 1);
        analogLabels->insert(analogLabels->begin() + std::min<size_t>(first + k, analogLabels->size()),
                             TEvent(first + k + 1, label));
    }

    std::vector<uint8_t> sample(sampleBytes);
    float* values = analog->memory.get();
    for (int64_t s = 0; s < samples; ++s) {
        if (std::fread(sample.data(), 1, sample.size(), in.get()) != sample.size()) break;
        float* row = values + s * analog->cols + first;
        for (size_t k = 0; k < 6; ++k) row[k] = PascalToFloat(sample.data() + 6 * k);
        if (!moments) continue;
        // Forces at a centre of pressure (mm) and a free moment become moments about the origin.
        const float fx = row[0], fy = row[1], fz = row[2];
        const float px = row[3] * 0.001f, py = row[4] * 0.001f, tz = row[5] * 0.001f;
        row[3] = py * fz;
        row[4] = -(px * fz);
        row[5] = px * fy + tz - py * fx;
    }
    analogPeriod = 1.0f / static_cast<float>(record.rate) * 1000.0f;
    SetLabelAnalogName("Fx", first, "N", nullptr);
    SetLabelAnalogName("Fy", first + 1, "N", nullptr);
    SetLabelAnalogName("Fz", first + 2, "N", nullptr);
    if (moments) {
        SetLabelAnalogName("Mx", first + 3, "N.m", nullptr);
        SetLabelAnalogName("My", first + 4, "N.m", nullptr);
        SetLabelAnalogName("Mz", first + 5, "N.m", nullptr);
    } else {
        SetLabelAnalogName("Px", first + 3, "mm", "X Center of Pressure");
        SetLabelAnalogName("Py", first + 4, "mm", "Y Center of Pressure");
        SetLabelAnalogName("Tz", first + 5, "N.m", nullptr);
    }
    return true;
}
