#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/c3d_data.h"
#include "data/c3d_event_group.h"
#include "data/c3d_kept_parameters.h"
#include "data/c3d_rates.h"
#include "data/c3d_section_builder.h"
#include "data/c3d_texts.h"
#include "platform/atomic_file.h"
#include "platform/text.h"

namespace movalt::data {

namespace {

constexpr size_t blockBytes = 512;
constexpr float writtenPointScale = -0.0625f;
constexpr float residualStep = 0.0625f;
constexpr int32_t headerEvents = 18;
constexpr int32_t mostWord = 0xFFFF;
constexpr int32_t mostEntries = 255;
// Frames are converted and written in pieces of about this size.
constexpr size_t writeChunkBytes = size_t{1} << 20;

// A kept parameter that a generated one replaces: one written, one that the group generates
// whenever the trial has what it describes, or a continuation of one (LABELS2 after LABELS), which
// would otherwise come back with stale entries.
bool replacedByGenerated(std::string_view name, const C3DSectionBuilder& section,
                         std::initializer_list<std::string_view> generated)
{
    if (section.parameterWritten(name)) return true;
    for (const std::string_view list : generated) {
        if (name.size() < list.size() || !platform::equalsNoCase(name.substr(0, list.size()), list)) continue;
        const std::string_view suffix = name.substr(list.size());
        if (std::all_of(suffix.begin(), suffix.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return true;
    }
    return false;
}

class C3DFileWriter {
public:
    C3DFileWriter(TC3DData& trial, const char* company, const char* software, const int32_t* version, bool keep)
        : trial_(trial), company_(company), software_(software), version_(version), keep_(keep)
    {
    }

    bool write(const char* path);

private:
    bool fail(std::string message)
    {
        trial_.message = std::move(message);
        return false;
    }
    bool checkSizes();
    C3DSectionBuilder buildSection(int32_t dataBlock) const;
    void writePoint(C3DSectionBuilder& section, int32_t dataBlock) const;
    void writeAnalog(C3DSectionBuilder& section) const;
    void writeForcePlatform(C3DSectionBuilder& section) const;
    void writeManufacturer(C3DSectionBuilder& section) const;
    void writeModelNames(C3DSectionBuilder& section) const;
    void writeKeptGroup(C3DSectionBuilder& section, std::string_view name) const;
    void writeKeptParameters(C3DSectionBuilder& section, std::string_view group,
                             std::initializer_list<std::string_view> generated) const;
    std::vector<uint8_t> header(int32_t dataBlock) const;
    size_t frameBytes() const { return (static_cast<size_t>(markers_) * 4 + static_cast<size_t>(channels_) * samples_) * 4; }
    void encodeFrames(int32_t first, int32_t frames, std::vector<uint8_t>& out) const;

    TC3DData& trial_;
    const char* company_;
    const char* software_;
    const int32_t* version_;
    bool keep_;
    int32_t markers_ = 0;
    int32_t frames_ = 0;
    int32_t channels_ = 0;
    int32_t samples_ = 0;
    int32_t plates_ = 0;
    int32_t events_ = 0;
    C3DWrittenTrial written_;
};

bool C3DFileWriter::checkSizes()
{
    markers_ = trial_.GetNbMarkers();
    frames_ = trial_.GetNbFrames();
    channels_ = trial_.GetNbAnalogChannels();
    samples_ = trial_.analog && frames_ > 0 ? trial_.analog->rows / frames_ : 0;
    while (plates_ < trial_.GetNbForcePlates() && trial_.hasPlate(plates_)) ++plates_;
    written_ = {frames_, markers_, channels_, plates_, writtenFrameRate(trial_)};
    events_ = trial_.events ? std::min(trial_.eventCount, TC3DData::ListCount(trial_.events.get())) : 0;
    const struct {
        const char* what;
        int64_t value;
        int64_t most;
    } limits[] = {
        {"POINT:USED", markers_, mostWord},
        {"POINT:FRAMES", frames_, mostWord},
        {"ANALOG:USED", channels_, mostEntries},
        {"ANALOG:USED x samples per frame", int64_t{channels_} * samples_, mostWord},
        {"FORCE_PLATFORM:USED", plates_, TC3DData::mostPlates},
        {"EVENT:USED", events_, mostEntries},
    };
    for (const auto& limit : limits)
        if (limit.value > limit.most)
            return fail(c3dMessage(C3DText::tooLargeForC3D, limit.what, static_cast<long>(limit.value),
                                   static_cast<long>(limit.most)));
    return true;
}

void C3DFileWriter::writeKeptParameters(C3DSectionBuilder& section, std::string_view group,
                                        std::initializer_list<std::string_view> generated) const
{
    const C3DGroup* kept = keep_ ? trial_.GetC3DGroupName(group) : nullptr;
    if (!kept) return;
    // Chosen before any is written: a name kept twice is not taken for a generated one.
    std::vector<const C3DParam*> chosen;
    for (const auto& parameter : kept->parameters)
        if (parameter->GetBuffer() && !replacedByGenerated(parameter->name, section, generated))
            chosen.push_back(parameter.get());
    for (const C3DParam* parameter : chosen) writeKeptParameter(section, *kept, *parameter, written_);
}

void C3DFileWriter::writePoint(C3DSectionBuilder& section, int32_t dataBlock) const
{
    section.beginGroup("POINT");
    section.integer("USED", markers_, true);
    section.integer("DATA_START", dataBlock, true);
    section.integer("FRAMES", frames_, true);
    section.real("SCALE", writtenPointScale, true);
    section.real("RATE", written_.frameRate, true);
    section.textList("LABELS", trial_.pointLabels.get(), trial_.labelWidth);
    section.textList("DESCRIPTIONS", trial_.pointDescriptions.get(), trial_.descriptionWidth);
    section.textList("UNITS", trial_.pointUnits.get(), trial_.unitWidth);
    section.textList("SCALARS", trial_.scalars.get(), trial_.otherWidth);
    section.textList("ANGLES", trial_.angles.get(), trial_.otherWidth);
    section.textList("POWERS", trial_.powers.get(), trial_.otherWidth);
    section.textList("FORCES", trial_.forces.get(), trial_.otherWidth);
    section.textList("MOMENTS", trial_.moments.get(), trial_.otherWidth);
    section.textList("REACTIONS", trial_.reactions.get(), trial_.otherWidth);
    writeKeptParameters(section, "POINT",
                        {"LABELS", "DESCRIPTIONS", "UNITS", "SCALARS", "ANGLES", "POWERS", "FORCES", "MOMENTS",
                         "REACTIONS"});
}

void C3DFileWriter::writeAnalog(C3DSectionBuilder& section) const
{
    section.beginGroup("ANALOG");
    section.integer("USED", channels_, true);
    if (channels_ > 0) {
        const uint8_t dims[1] = {static_cast<uint8_t>(channels_)};
        section.real("GEN_SCALE", 1.0f, true);
        section.real("RATE", writtenAnalogRate(trial_, written_.frameRate, samples_), true);
        section.integers("OFFSET", std::vector<int16_t>(static_cast<size_t>(channels_), 0), dims, false);
        section.reals("SCALE", std::vector<float>(static_cast<size_t>(channels_), 1.0f), dims, false);
        section.textList("LABELS", trial_.analogLabels.get(), trial_.labelWidth);
        section.textList("DESCRIPTIONS", trial_.analogDescriptions.get(), trial_.descriptionWidth);
        section.textList("UNITS", trial_.analogUnits.get(), trial_.unitWidth);
    }
    writeKeptParameters(section, "ANALOG",
                        {"USED", "GEN_SCALE", "RATE", "LABELS", "DESCRIPTIONS", "UNITS", "OFFSET", "SCALE"});
}

void C3DFileWriter::writeForcePlatform(C3DSectionBuilder& section) const
{
    section.beginGroup("FORCE_PLATFORM");
    section.integer("USED", plates_, true);
    if (plates_ > 0) {
        const auto plates = static_cast<uint8_t>(plates_);
        std::vector<int16_t> types;
        std::vector<float> corners;
        std::vector<float> origins;
        std::vector<const std::vector<float>*> matrices;
        bool anyType3 = false;
        for (int32_t p = 0; p < plates_; ++p) {
            types.push_back(static_cast<int16_t>(trial_.plateTypes[p]));
            anyType3 = anyType3 || trial_.plateTypes[p] == 3;
            corners.insert(corners.end(), trial_.corners[p].begin(), trial_.corners[p].end());
            origins.insert(origins.end(), trial_.origins[p].begin(), trial_.origins[p].end());
            if (static_cast<size_t>(p) < trial_.calibrations.size() && trial_.calibrations[p].size() == 36)
                matrices.push_back(&trial_.calibrations[p]);
        }
        const size_t width = anyType3 ? 8 : 6;
        std::vector<int16_t> channels;
        for (int32_t p = 0; p < plates_; ++p)
            for (size_t k = 0; k < width; ++k)
                channels.push_back(static_cast<int16_t>(k < trial_.channels[p].size() ? trial_.channels[p][k] : 0));
        const uint8_t typeDims[1] = {plates};
        const uint8_t cornerDims[3] = {3, 4, plates};
        const uint8_t originDims[2] = {3, plates};
        const uint8_t channelDims[2] = {static_cast<uint8_t>(width), plates};
        const int16_t zero[2] = {static_cast<int16_t>(trial_.zeroFirst), static_cast<int16_t>(trial_.zeroLast)};
        const uint8_t zeroDims[1] = {2};
        section.integers("TYPE", types, typeDims, false);
        section.reals("CORNERS", corners, cornerDims, false);
        section.reals("ORIGIN", origins, originDims, false);
        section.integers("CHANNEL", channels, channelDims, false);
        section.integers("ZERO", zero, zeroDims, false);
        if (!matrices.empty()) {
            std::vector<float> values;
            for (const auto* matrix : matrices) values.insert(values.end(), matrix->begin(), matrix->end());
            const uint8_t matrixDims[3] = {6, 6, static_cast<uint8_t>(matrices.size())};
            section.reals("CAL_MATRIX", values, matrixDims, false);
        }
    }
    writeKeptParameters(section, "FORCE_PLATFORM",
                        {"USED", "TYPE", "CORNERS", "ORIGIN", "CHANNEL", "ZERO", "CAL_MATRIX"});
}

void C3DFileWriter::writeManufacturer(C3DSectionBuilder& section) const
{
    section.beginGroup("MANUFACTURER");
    if (company_) section.text("COMPANY", company_, true);
    if (software_) section.text("SOFTWARE", software_, true);
    if (version_) {
        std::vector<int16_t> numbers;
        for (int k = 0; k < 3; ++k) numbers.push_back(static_cast<int16_t>(std::clamp(version_[k], -32768, 32767)));
        const uint8_t dims[1] = {3};
        section.integers("VERSION", numbers, dims, true);
    }
}

void C3DFileWriter::writeModelNames(C3DSectionBuilder& section) const
{
    section.beginGroup("DFN");
    const std::string absent(31, ' ');
    const auto name = [&](const std::string& value) { return value.empty() ? absent : value; };
    section.text("PRE_SCRIPT", name(trial_.preScriptName), false);
    section.text("MODEL", name(trial_.modelName), false);
    section.text("JOINT", name(trial_.jointName), false);
    section.text("IN3", name(trial_.inertiaName), false);
    section.text("POST_SCRIPT", name(trial_.postScriptName), false);
}

void C3DFileWriter::writeKeptGroup(C3DSectionBuilder& section, std::string_view name) const
{
    if (const C3DGroup* group = trial_.GetC3DGroupName(name)) movalt::data::writeKeptGroup(section, *group, written_);
}

C3DSectionBuilder C3DFileWriter::buildSection(int32_t dataBlock) const
{
    C3DSectionBuilder section;
    writePoint(section, dataBlock);
    writeAnalog(section);
    writeForcePlatform(section);
    writeManufacturer(section);
    writeKeptGroup(section, "SUBJECTS");
    writeKeptGroup(section, "SUBJECT");
    writeModelNames(section);
    if (keep_)
        for (const auto& group : trial_.groups) {
            if (section.groupWritten(group->name)) continue;
            if (platform::equalsNoCase(group->name, "EVENT"))
                writeEventGroup(section, trial_, written_, keep_);
            else
                writeKeptGroup(section, group->name);
        }
    // Other programs take the events from this group, not from the header.
    if (!section.groupWritten("EVENT")) writeEventGroup(section, trial_, written_, keep_);
    return section;
}

void putWord(std::vector<uint8_t>& bytes, int word, uint16_t value)
{
    bytes[2 * static_cast<size_t>(word)] = static_cast<uint8_t>(value & 0xFF);
    bytes[2 * static_cast<size_t>(word) + 1] = static_cast<uint8_t>(value >> 8);
}

void putReal(std::vector<uint8_t>& bytes, int word, float value)
{
    const auto pattern = std::bit_cast<uint32_t>(value);
    putWord(bytes, word, static_cast<uint16_t>(pattern & 0xFFFF));
    putWord(bytes, word + 1, static_cast<uint16_t>(pattern >> 16));
}

std::vector<uint8_t> C3DFileWriter::header(int32_t dataBlock) const
{
    std::vector<uint8_t> bytes(blockBytes, 0);
    bytes[0] = 2;
    bytes[1] = 0x50;
    putWord(bytes, 1, static_cast<uint16_t>(markers_));
    putWord(bytes, 2, static_cast<uint16_t>(channels_ * samples_));
    putWord(bytes, 3, 1);
    putWord(bytes, 4, static_cast<uint16_t>(frames_));
    putWord(bytes, 5, 10);
    putReal(bytes, 6, writtenPointScale);
    putWord(bytes, 8, static_cast<uint16_t>(dataBlock));
    putWord(bytes, 9, static_cast<uint16_t>(samples_));
    putReal(bytes, 10, written_.frameRate);
    putWord(bytes, 149, 12345);
    if (events_ < 1 || events_ > headerEvents) return bytes;
    putWord(bytes, 150, static_cast<uint16_t>(events_));
    for (int32_t k = 0; k < events_; ++k) {
        const TEvent& event = (*trial_.events)[static_cast<size_t>(k)];
        if (event.number < 0) continue;
        putReal(bytes, 152 + 2 * k, static_cast<float>(eventSeconds(event.number, written_.frameRate)));
        // Four characters in upper case, padded with spaces as readers expect.
        char label[4] = {' ', ' ', ' ', ' '};
        for (size_t i = 0; i < 4 && event.text[i] != '\0'; ++i) label[i] = platform::toUpperAscii(event.text[i]);
        std::memcpy(bytes.data() + 2 * (198 + 2 * k), label, 4);
    }
    return bytes;
}

void C3DFileWriter::encodeFrames(int32_t first, int32_t frames, std::vector<uint8_t>& out) const
{
    const int32_t dimension = trial_.dimension;
    const float missing = trial_.missing;
    const float* points = trial_.points ? trial_.points->memory.get() : nullptr;
    const float* analog = trial_.analog ? trial_.analog->memory.get() : nullptr;
    const int32_t pointColumns = trial_.GetNbCols();
    out.resize(static_cast<size_t>(frames) * frameBytes());
    uint8_t* cursor = out.data();
    const auto put = [&cursor](float value) {
        const auto pattern = std::bit_cast<uint32_t>(value);
        cursor[0] = static_cast<uint8_t>(pattern);
        cursor[1] = static_cast<uint8_t>(pattern >> 8);
        cursor[2] = static_cast<uint8_t>(pattern >> 16);
        cursor[3] = static_cast<uint8_t>(pattern >> 24);
        cursor += 4;
    };
    for (int32_t f = first; f < first + frames; ++f) {
        const float* row = points + int64_t{f} * pointColumns;
        for (int32_t m = 0; m < markers_; ++m) {
            const float* sample = row + int64_t{m} * dimension;
            if (sample[0] == missing && sample[1] == missing && sample[2] == missing) {
                // A missing sample is an invalid point for every reader.
                put(0.0f);
                put(0.0f);
                put(0.0f);
                put(-1.0f);
                continue;
            }
            put(sample[0]);
            put(sample[1]);
            put(sample[2]);
            float fourth = 768.0f;
            if (dimension >= 4) {
                // The residual in its byte without wrapping into the camera mask or the sign.
                const float steps = std::trunc(sample[3] / residualStep);
                const float residual = steps > 0.0f ? std::min(steps, 127.0f) : 0.0f;
                const float camera = dimension >= 5 && sample[4] > 0.0f ? std::min(std::trunc(sample[4]), 255.0f) : 0.0f;
                fourth = (dimension >= 5 ? camera : 3.0f) * 256.0f + residual;
            }
            put(fourth);
        }
        for (int32_t s = 0; s < samples_; ++s) {
            const float* values = analog + (int64_t{f} * samples_ + s) * channels_;
            for (int32_t c = 0; c < channels_; ++c) put(values[c]);
        }
    }
}

bool C3DFileWriter::write(const char* path)
{
    if (!checkSizes()) return false;
    // The parameter section has the same size whatever the data block it names.
    const auto blocksOf = [](const std::vector<uint8_t>& section) { return static_cast<int32_t>(section.size() / blockBytes); };
    C3DSectionBuilder provisional = buildSection(3);
    const int32_t dataBlock = 2 + blocksOf(provisional.finish());
    C3DSectionBuilder section = buildSection(dataBlock);
    const std::vector<uint8_t> sectionBytes = section.finish();
    if (!section.error().empty()) return fail(section.error());
    trial_.processor = 1;

    platform::AtomicFileWriter file(path);
    const auto failed = [&] { return fail(c3dMessage(C3DText::writeFailed, path, file.error().c_str())); };
    if (!file.open()) return failed();
    const std::vector<uint8_t> headerBytes = header(dataBlock);
    if (!file.write(headerBytes.data(), headerBytes.size()) || !file.write(sectionBytes.data(), sectionBytes.size()))
        return failed();
    const auto framesPerChunk = static_cast<int32_t>(std::max<size_t>(1, writeChunkBytes / std::max<size_t>(frameBytes(), 1)));
    std::vector<uint8_t> chunk;
    for (int32_t first = 0; first < frames_; first += framesPerChunk) {
        encodeFrames(first, std::min(framesPerChunk, frames_ - first), chunk);
        if (!file.write(chunk.data(), chunk.size())) return failed();
    }
    if (!file.commit()) return failed();
    return true;
}

}  // namespace

}  // namespace movalt::data

bool TC3DData::WriteC3DFile(const char* path, const char* company, const char* software, const int32_t* version,
                            bool keep)
{
    if (!path || dimension < 3) return false;
    return movalt::data::C3DFileWriter(*this, company, software, version, keep).write(path);
}
