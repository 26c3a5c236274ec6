#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "data/c3d_data.h"
#include "data/c3d_event_group.h"
#include "data/c3d_frame_decoder.h"
#include "data/c3d_known_parameters.h"
#include "data/c3d_parameter_section.h"
#include "data/c3d_texts.h"
#include "data/name_trim.h"
#include "data/processor_formats.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace movalt::data {

namespace {

constexpr int64_t blockBytes = 512;
constexpr int32_t headerEvents = 18;
// Frames are read and decoded in pieces of about this size.
constexpr size_t readChunkBytes = size_t{1} << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool readAt(std::FILE* file, int64_t position, void* buffer, size_t size)
{
    return fseeko(file, position, SEEK_SET) == 0 && std::fread(buffer, 1, size, file) == size;
}

// The 512-byte header block, its words in the file's processor format.
class Header {
public:
    uint8_t bytes[blockBytes];
    int32_t processor = 0;

    uint32_t word(int i) const { return C3DToInt(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8), processor); }
    float real(int i) const { return C3DToFloat(bytes + 2 * i, processor); }
};

class C3DFileReader {
public:
    C3DFileReader(TC3DData& trial, bool camera, bool readFrames)
        : trial_(trial), camera_(camera), readFrames_(readFrames)
    {
    }

    bool read(const char* path);

private:
    bool fail(std::string message)
    {
        trial_.message = std::move(message);
        return false;
    }
    bool readHeaders();
    void readEvents();
    bool readParameters();
    bool keepParameters(const C3DParameterSection& section);
    // False, with the message, when the analog layout of the header, ANALOG:USED and the file's
    // length cannot be made to agree.
    bool checkAnalogLayout();
    bool makeMatrices();
    bool readFrames();
    void calibratePlates();
    void prepareAnalogScaling();

    TC3DData& trial_;
    bool camera_;
    bool readFrames_;
    std::string path_;
    File file_;
    int64_t fileSize_ = 0;
    Header header_;
    int64_t sectionPosition_ = 0;
    int32_t frames_ = 0;
    float rate_ = 0.0f;
    C3DReaderState state_;
    C3DFrameLayout layout_;
};

bool C3DFileReader::read(const char* path)
{
    path_ = path;
    trial_.path = path_;
    file_.reset(std::fopen(path, "rb"));
    struct stat info {};
    if (!file_ || fstat(fileno(file_.get()), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    fileSize_ = info.st_size;
    if (fileSize_ == 0) return fail(c3dMessage(C3DText::emptyFile, path));
    if (!readHeaders()) return false;
    readEvents();
    if (!readParameters()) return false;
    takeEventsRead(trial_, static_cast<int32_t>(header_.word(3)), rate_);
    if (!checkAnalogLayout()) return false;
    if (!makeMatrices()) return false;
    if (readFrames_ && !readFrames()) return false;
    calibratePlates();
    return true;
}

bool C3DFileReader::readHeaders()
{
    if (!readAt(file_.get(), 0, header_.bytes, sizeof(header_.bytes)))
        return fail(c3dMessage(C3DText::truncatedFile, path_.c_str()));
    const int32_t parameterBlock = header_.bytes[0];
    sectionPosition_ = parameterBlock > 1 ? (parameterBlock - 1) * blockBytes : blockBytes;
    uint8_t sectionHeader[4];
    if (!readAt(file_.get(), sectionPosition_, sectionHeader, sizeof(sectionHeader)))
        return fail(c3dMessage(C3DText::truncatedFile, path_.c_str()));
    const int32_t processor = sectionHeader[3] - 83;
    if (processor < processorIntel || processor > processorSgi) return fail(c3dText(C3DText::processorError));
    trial_.processor = header_.processor = processor;
    state_.parameterEndBlock = static_cast<int32_t>(sectionPosition_ / blockBytes) + 1 + sectionHeader[2];

    const auto points = static_cast<int32_t>(header_.word(1));
    const auto analogWords = static_cast<int32_t>(header_.word(2));
    frames_ = static_cast<int32_t>(header_.word(4)) - static_cast<int32_t>(header_.word(3)) + 1;
    const float pointScale = header_.real(6);
    rate_ = header_.real(10);
    trial_.frameRate = rate_;
    // A file of analog channels only is a trial too; one without frames or rate is not, nor one
    // whose rate is too close to 0 or to infinity to give a frame period and back.
    const float period = 1.0f / rate_ * 1000.0f;
    if (frames_ <= 0 || !(rate_ > 0.0f) || !std::isfinite(rate_) || !std::isnormal(period) ||
        !std::isfinite(1000.0f / period))
        return fail(c3dMessage(C3DText::emptyFile, path_.c_str()));

    trial_.ResetPointLabels(points);
    // Analog words without samples per frame are one sample per frame: reading none would take the
    // analog words of every frame for the points of the next.
    int32_t samples = static_cast<int32_t>(header_.word(9));
    if (analogWords != 0 && samples == 0) samples = 1;
    const int32_t channels = samples != 0 ? analogWords / samples : 0;
    if (channels != 0) trial_.ResetAnalogLabels(channels);
    trial_.integerData = pointScale >= 0.0f;

    layout_.processor = processor;
    layout_.integerData = trial_.integerData;
    layout_.pointsInFile = points;
    layout_.pointScale = pointScale;
    layout_.analogWords = analogWords;
    layout_.samplesPerFrame = channels != 0 ? samples : 0;
    layout_.channels = channels;

    const int64_t dataBytes = int64_t{frames_} * static_cast<int64_t>(layout_.frameBytes());
    const uint32_t dataBlock = header_.word(8);
    state_.dataStart = dataBlock > 0 ? (int64_t{dataBlock} - 1) * blockBytes : fileSize_ - dataBytes;
    if (state_.dataStart <= 0) return fail(c3dText(C3DText::dataOffsetError));
    return true;
}

void C3DFileReader::readEvents()
{
    // The header holds 18 events; a larger count cannot be taken from it.
    const int32_t count = std::min(static_cast<int32_t>(header_.word(150)), headerEvents);
    if (count == 0) return;
    trial_.events = std::make_unique<TNameList>();
    for (int32_t k = 0; k < count; ++k) {
        const float time = header_.real(152 + 2 * k);
        // Times are stored in single precision: the nearest frame, not the one below, is the
        // frame the event was written for.
        const int32_t frame = platform::roundToInt32(double{time} * rate_);
        // Labels are characters, not numbers: the 4 bytes in file order whatever the processor.
        const std::string_view label(reinterpret_cast<const char*>(header_.bytes) + 2 * (198 + 2 * k), 4);
        trial_.events->emplace_back(frame, trimNameEnd(label));
    }
    trial_.eventCount = count;
}

bool C3DFileReader::readParameters()
{
    const int64_t bound = state_.dataStart > sectionPosition_ ? std::min(state_.dataStart, fileSize_) : fileSize_;
    const int64_t size = bound - sectionPosition_;
    if (size < 4) return true;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!readAt(file_.get(), sectionPosition_, bytes.data(), bytes.size()))
        return fail(c3dMessage(C3DText::truncatedFile, path_.c_str()));
    const C3DParameterSection section = parseParameterSection(bytes, sectionPosition_, header_.processor);
    if (section.damagedAt >= 0)
        return fail(c3dMessage(C3DText::damagedParameters, path_.c_str(), static_cast<long>(section.damagedAt)));
    return keepParameters(section);
}

bool C3DFileReader::keepParameters(const C3DParameterSection& section)
{
    // Groups first: a parameter may come before its group in the section.
    for (const C3DRecord& record : section.records)
        if (record.isGroup()) trial_.AddGroupName(record.name.c_str(), record.groupNumber, record.locked);
    for (const C3DRecord& record : section.records) {
        if (record.isGroup() || record.data.empty()) continue;
        const std::string groupName = trial_.GetGroupName(record.groupNumber);
        C3DGroup* group = groupName == "NULL" ? nullptr : trial_.GetC3DGroupName(groupName);
        if (!group) continue;
        const std::string name = platform::upperAscii(record.name);
        // The parameters that the data depend on stay locked whatever the file says.
        static constexpr const char* guarded[] = {"FRAMES", "USED", "GEN_SCALE", "RATE", "SCALE", "OFFSET", "TYPE"};
        const bool guardedGroup = platform::equalsNoCase(groupName, "POINT") || platform::equalsNoCase(groupName, "ANALOG") ||
                                  platform::equalsNoCase(groupName, "FORCE_PLATFORM");
        const bool locked = record.locked || (guardedGroup && std::find(std::begin(guarded), std::end(guarded), name) !=
                                                                  std::end(guarded));
        group->AddParam(name.c_str(), record.type, record.dims.data(), record.dimCount, record.data.data(),
                        header_.processor, locked);
        applyKnownParameter(trial_, state_, groupName, *group->parameters.back());
    }
    if (state_.plateCount > TC3DData::mostPlates)
        return fail(c3dMessage(C3DText::badParameter, path_.c_str(), "FORCE_PLATFORM:USED",
                               static_cast<long>(state_.plateCount)));
    applyRememberedParameters(trial_, state_);
    return true;
}

bool C3DFileReader::checkAnalogLayout()
{
    const C3DGroup* analog = trial_.GetC3DGroupName("ANALOG");
    if (!analog || !analog->GetParams("USED")) return true;
    const int64_t used = trial_.analogUsed;
    const int32_t headerWords = layout_.analogWords;
    const auto headerSamples = static_cast<int32_t>(header_.word(9));
    const int32_t samples = headerWords != 0 && headerSamples == 0 ? 1 : headerSamples;
    if (used * samples == headerWords) return true;

    const auto take = [&](int32_t perFrame) {
        layout_.samplesPerFrame = used != 0 ? perFrame : 0;
        layout_.analogWords = static_cast<int32_t>(used * perFrame);
        layout_.channels = static_cast<int32_t>(used);
        if (!analog->GetParams("LABELS")) trial_.ResetAnalogLabels(layout_.channels);
        return true;
    };
    // Some writers put the channel count where the header wants channels x samples: the frames of
    // ANALOG:USED x samples then end where the file ends, and the header's leave blocks unread.
    const auto dataEnd = [&](int64_t words) {
        C3DFrameLayout candidate = layout_;
        candidate.analogWords = static_cast<int32_t>(std::min<int64_t>(words, INT32_MAX));
        return state_.dataStart + int64_t{frames_} * static_cast<int64_t>(candidate.frameBytes());
    };
    const auto endsTheFile = [&](int64_t end) { return end <= fileSize_ && fileSize_ - end < blockBytes; };
    if (header_.word(8) != 0 && samples > 0 && endsTheFile(dataEnd(used * samples)) &&
        !endsTheFile(dataEnd(headerWords)))
        return take(samples);
    if (layout_.channels >= used) {
        // More channels in the frames than ANALOG:USED names: nothing is lost by reading them all.
        return true;
    }
    // The header's split of its analog words gives fewer channels than ANALOG:USED. When its
    // samples per frame cannot be right (more of them than values), or ANALOG:RATE says they are
    // those of ANALOG:USED, the words are ANALOG:USED channels.
    if (used > 0 && headerWords >= used && headerWords % used == 0) {
        const auto perFrame = static_cast<int32_t>(headerWords / used);
        const C3DParam* analogRate = analog->GetParams("RATE");
        const bool rateAgrees =
            analogRate && std::lround(analogRate->numberAt(0) / double{rate_}) == static_cast<long>(perFrame);
        if (samples > headerWords || rateAgrees) return take(perFrame);
    }
    return fail(c3dMessage(C3DText::analogLayoutMismatch, path_.c_str(), static_cast<long>(headerWords),
                           static_cast<long>(headerSamples), static_cast<long>(used)));
}

bool C3DFileReader::makeMatrices()
{
    if (state_.dataStart + int64_t{frames_} * static_cast<int64_t>(layout_.frameBytes()) > fileSize_)
        return fail(c3dMessage(C3DText::truncatedFile, path_.c_str()));
    trial_.dimension = camera_ ? 5 : 4;
    trial_.framePeriod = 1.0f / rate_ * 1000.0f;
    const int32_t points = layout_.pointsInFile;
    trial_.keptMarkers = trial_.limitMarkers && trial_.keptMarkers != 0 && trial_.keptMarkers <= points
                             ? trial_.keptMarkers
                             : points;
    for (size_t p = 0, type4 = 0; p < trial_.plateTypes.size(); ++p)
        if (trial_.plateTypes[p] == 4) trial_.calibrationIndex[p] = static_cast<int32_t>(type4++);
    try {
        if (layout_.channels != 0) {
            trial_.analogPeriod = trial_.framePeriod / static_cast<float>(layout_.samplesPerFrame);
            const int64_t rows = int64_t{frames_} * layout_.samplesPerFrame;
            if (rows > INT32_MAX) throw std::bad_alloc();
            trial_.analog = std::make_unique<TBMatrice>(static_cast<int32_t>(rows), layout_.channels);
        }
        // A new matrix is all zeros, which is the missing value of a C3D read.
        trial_.missing = 0.0f;
        const int64_t columns = int64_t{trial_.keptMarkers} * trial_.dimension;
        if (columns > INT32_MAX) throw std::bad_alloc();
        trial_.points = std::make_unique<TBMatrice>(frames_, static_cast<int32_t>(columns));
    } catch (const std::bad_alloc&) {
        trial_.analog.reset();
        return fail(c3dMessage(C3DText::outOfMemory, path_.c_str()));
    }
    return true;
}

void C3DFileReader::prepareAnalogScaling()
{
    const auto channels = static_cast<size_t>(layout_.channels);
    layout_.analogOffsets.assign(channels, 0.0f);
    layout_.analogFactors.assign(channels, 1.0f);
    for (size_t c = 0; c < channels; ++c) {
        if (c < trial_.offsets.size()) layout_.analogOffsets[c] = trial_.offsets[c];
        const float scale = c < trial_.scales.size() ? trial_.scales[c] : 1.0f;
        layout_.analogFactors[c] = scale * state_.generalAnalogScale;
    }
}

bool C3DFileReader::readFrames()
{
    prepareAnalogScaling();
    layout_.keptMarkers = trial_.keptMarkers;
    layout_.dimension = trial_.dimension;
    layout_.missing = trial_.missing;
    layout_.analogUnsigned = state_.analogUnsigned;
    const size_t frameBytes = layout_.frameBytes();
    if (frameBytes == 0 || frames_ == 0) return true;
    const auto framesPerChunk = static_cast<int32_t>(std::max<size_t>(1, readChunkBytes / frameBytes));
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min(framesPerChunk, frames_)) * frameBytes);
    if (fseeko(file_.get(), state_.dataStart, SEEK_SET) != 0) return fail(c3dMessage(C3DText::truncatedFile, path_.c_str()));
    float* points = trial_.points->memory.get();
    float* analog = trial_.analog ? trial_.analog->memory.get() : nullptr;
    for (int32_t first = 0; first < frames_; first += framesPerChunk) {
        const int32_t frames = std::min(framesPerChunk, frames_ - first);
        const size_t bytes = static_cast<size_t>(frames) * frameBytes;
        if (std::fread(chunk.data(), 1, bytes, file_.get()) != bytes)
            return fail(c3dMessage(C3DText::truncatedFile, path_.c_str()));
        decodeC3DFrames(layout_, chunk.data(), first, frames, points, analog);
    }
    return true;
}

void C3DFileReader::calibratePlates()
{
    TBMatrice* analog = trial_.analog.get();
    for (int32_t p = 0; p < trial_.plateCount; ++p) {
        const float* matrix = trial_.calibrationOf(p);
        int32_t ch[8];
        int32_t n = 0;
        if (analog && readFrames_ && matrix && trial_.GetFPChannels(p, ch, n)) {
            const auto inside = [&](int32_t c) { return c >= 0 && c < analog->cols; };
            float* values = analog->memory.get();
            for (int32_t row = 0; row < analog->rows; ++row) {
                float* sample = values + int64_t{row} * analog->cols;
                float v[6];
                for (int i = 0; i < 6; ++i) v[i] = inside(ch[i]) ? sample[ch[i]] : 0.0f;
                // The inputs are in physical units already: each channel has its own scale, which
                // belongs to the signal before the matrix mixes the channels.
                for (int j = 0; j < 6; ++j) {
                    if (!inside(ch[j])) continue;
                    float out = 0.0f;
                    for (int i = 0; i < 6; ++i) out += v[i] * matrix[i * 6 + j];
                    sample[ch[j]] = out;
                }
            }
        }
        if (trial_.plateTypes[p] == 4) trial_.plateTypes[p] = 2;
    }
}

}  // namespace

}  // namespace movalt::data

bool TC3DData::ReadC3DFile(const char* path, bool /*ignored*/, bool camera, bool data, bool cutPrefixes)
{
    Clear();
    // A file describes its own plates: none are left over from an earlier trial.
    setPlateCount(0);
    if (!path) return false;
    if (!movalt::data::C3DFileReader(*this, camera, data).read(path)) return false;
    if (cutPrefixes && GetNbSubjects() < 2) ClearPrefix();
    return true;
}
