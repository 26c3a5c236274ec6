/*
 * Builds the bytes of a C3D parameter section in memory: a 4-byte header, then group and parameter
 * records appended in call order, numbers in little-endian form. beginGroup opens a group, and the
 * parameters that follow carry its number until the next one, so it has to come first. The typed
 * methods turn their values into bytes and pass them to record, which writes the framing. A name,
 * count or size that the format's fields cannot hold is reported through refuse, which keeps a
 * message in error_. finish comes last and returns the section padded to whole blocks.
 */
#include "data/c3d_section_builder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "data/c3d_param.h"
#include "data/c3d_texts.h"
#include "platform/text.h"

namespace movalt::data {

namespace {

constexpr size_t blockBytes = 512;
constexpr int32_t mostEntries = 255;  // one dimension byte
constexpr int32_t mostGroups = 127;  // group numbers are negative bytes
constexpr size_t mostBlocks = 255;  // one byte of the section header
// The reader subtracts 83 from this byte to get the processor number, here 1.
constexpr uint8_t processorIntelByte = 84;

void putWord(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

std::vector<uint8_t> littleEndian(std::span<const int16_t> values)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(values.size() * 2);
    for (const int16_t value : values) putWord(bytes, static_cast<uint16_t>(value));
    return bytes;
}

// The low word goes first, so 1.0f, pattern 0x3F800000, becomes 00 00 80 3F.
std::vector<uint8_t> littleEndian(std::span<const float> values)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(values.size() * 4);
    for (const float value : values) {
        const auto pattern = std::bit_cast<uint32_t>(value);
        putWord(bytes, static_cast<uint16_t>(pattern & 0xFFFF));
        putWord(bytes, static_cast<uint16_t>(pattern >> 16));
    }
    return bytes;
}

}  // namespace

// The third byte, the number of blocks, stays 0 until finish knows the size.
C3DSectionBuilder::C3DSectionBuilder() : bytes_{1, 0x50, 0, processorIntelByte} {}

void C3DSectionBuilder::beginGroup(std::string_view name)
{
    ++groupNumber_;
    groupName_ = name;
    // Parameter names need to be unique within one group only, so parameterWritten starts afresh
    // here, while groups_ covers the whole section.
    parameters_.clear();
    groups_.emplace_back(name);
    if (groupNumber_ > mostGroups && !refuse("groups", groupNumber_ - 1, mostGroups - 1)) return;
    if (name.size() > 127 && !refuse(name, static_cast<int64_t>(name.size()), 127)) return;
    bytes_.push_back(static_cast<uint8_t>(name.size()));
    // The sign tells the two kinds of record apart: group 3 is stored as -3 (0xFD) and its
    // parameters as 3.
    bytes_.push_back(static_cast<uint8_t>(-groupNumber_));
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    // The offset counts from its own first byte: two bytes for itself and one for the empty
    // description's length lead to the next record.
    putWord(bytes_, 3);
    bytes_.push_back(0);
}

bool C3DSectionBuilder::groupWritten(std::string_view name) const
{
    return std::any_of(groups_.begin(), groups_.end(),
                       [&](const std::string& group) { return platform::equalsNoCase(group, name); });
}

bool C3DSectionBuilder::parameterWritten(std::string_view name) const
{
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const std::string& parameter) { return platform::equalsNoCase(parameter, name); });
}

void C3DSectionBuilder::integer(std::string_view name, int32_t value, bool locked)
{
    // Keeps the low 16 bits, so a count above 32767 survives as an unsigned word: 40000 is stored
    // as 40 9C.
    const auto word = static_cast<int16_t>(static_cast<uint16_t>(value));
    integers(name, std::span(&word, 1), {}, locked);
}

void C3DSectionBuilder::integers(std::string_view name, std::span<const int16_t> values, std::span<const uint8_t> dims,
                                 bool locked)
{
    record(name, C3DParam::typeInt16, dims, littleEndian(values), locked);
}

void C3DSectionBuilder::real(std::string_view name, float value, bool locked)
{
    reals(name, std::span(&value, 1), {}, locked);
}

void C3DSectionBuilder::reals(std::string_view name, std::span<const float> values, std::span<const uint8_t> dims,
                              bool locked)
{
    record(name, C3DParam::typeFloat, dims, littleEndian(values), locked);
}

// The length has to fit one dimension byte, hence the bound of 255. An empty value writes no
// record, and parameterWritten does not report the name.
void C3DSectionBuilder::text(std::string_view name, std::string_view value, bool locked)
{
    value = platform::boundedText(value, mostEntries);
    if (value.empty()) return;
    const uint8_t dims[1] = {static_cast<uint8_t>(value.size())};
    record(name, C3DParam::typeChar, dims, std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size()),
           locked);
}

void C3DSectionBuilder::textList(std::string_view name, const TNameList* list, int32_t width)
{
    if (!list || list->empty()) return;
    std::vector<std::string_view> entries;
    entries.reserve(list->size());
    for (const TEvent& entry : *list) entries.emplace_back(entry.text);
    // Entries renamed since the file was read may be wider than it was.
    for (const std::string_view entry : entries) width = std::max(width, static_cast<int32_t>(entry.size()));
    // One dimension byte counts the entries, so a longer list continues in numbered parameters:
    // 300 entries under LABELS become 255 in LABELS and 45 in LABELS2. All parts share the width
    // of the longest entry.
    for (size_t first = 0, part = 1; first < entries.size(); first += mostEntries, ++part) {
        const size_t count = std::min(entries.size() - first, static_cast<size_t>(mostEntries));
        const std::string partName = part == 1 ? std::string(name) : std::string(name) + std::to_string(part);
        textColumns(partName, std::span(entries).subspan(first, count), width);
    }
}

// Unlike textList, this does not split: more than 255 entries are refused and nothing is written
// for the name.
void C3DSectionBuilder::texts(std::string_view name, std::span<const std::string> entries, int32_t width)
{
    const std::string qualified = groupName_ + ":" + std::string(name);
    if (entries.size() > static_cast<size_t>(mostEntries) &&
        !refuse(qualified, static_cast<int64_t>(entries.size()), mostEntries))
        return;
    std::vector<std::string_view> views(entries.begin(), entries.end());
    for (const std::string_view entry : views) width = std::max(width, static_cast<int32_t>(entry.size()));
    textColumns(name, views, width);
}

// Writes the entries as fixed-width columns padded with spaces: "LASI" and "C7" at width 4 become
// "LASIC7  " with dimensions 4 and 2. Callers pass at most 255 entries, since the count is cast to
// one byte.
void C3DSectionBuilder::textColumns(std::string_view name, std::span<const std::string_view> entries, int32_t width)
{
    // When all entries are empty the width may be 0; one column keeps the data from being empty,
    // and the reader skips records without data.
    width = std::clamp(width, 1, mostEntries);
    const auto columns = static_cast<size_t>(width);
    std::vector<uint8_t> data(columns * entries.size(), ' ');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = platform::boundedText(entries[i], columns);
        std::memcpy(data.data() + i * columns, entry.data(), entry.size());
    }
    const uint8_t dims[2] = {static_cast<uint8_t>(width), static_cast<uint8_t>(entries.size())};
    record(name, C3DParam::typeChar, dims, data, false);
}

// Writes back a parameter held in memory, with its own type, dimensions and lock. Its numbers are
// encoded again as little-endian, whatever processor format they were read from.
void C3DSectionBuilder::kept(const C3DParam& parameter)
{
    // A negative count stands for one dimension; the cap of 7 matters because the parser treats
    // more as damage.
    const int dimensions = parameter.dimCount < 0 ? 1 : std::min<int>(parameter.dimCount, 7);
    const std::span<const uint8_t> dims(parameter.dims.data(), static_cast<size_t>(dimensions));
    switch (parameter.type) {
    case C3DParam::typeChar:
        record(parameter.name, parameter.type, dims,
               std::span(reinterpret_cast<const uint8_t*>(parameter.charData.data()), parameter.charData.size()),
               parameter.flag);
        break;
    case C3DParam::typeByte:
        record(parameter.name, parameter.type, dims, parameter.byteData, parameter.flag);
        break;
    case C3DParam::typeInt16:
        record(parameter.name, parameter.type, dims, littleEndian(parameter.int16Data), parameter.flag);
        break;
    case C3DParam::typeFloat:
        record(parameter.name, parameter.type, dims, littleEndian(parameter.floatData), parameter.flag);
        break;
    default:
        break;
    }
}

// Appends one parameter record: name length, group number, name, offset, type, dimensions, data
// and an empty description. Both limits are checked before the first byte is appended, so a
// refused parameter leaves no partial record in bytes_.
void C3DSectionBuilder::record(std::string_view name, int8_t type, std::span<const uint8_t> dims,
                               std::span<const uint8_t> data, bool locked)
{
    // Noted before the checks, so parameterWritten also answers true for a refused name.
    parameters_.emplace_back(name);
    // The 5 covers the offset word, the type, the dimension count and the description length; a
    // single float without dimensions gives 0 + 4 + 5 = 9.
    const size_t offset = dims.size() + data.size() + 5;
    const std::string qualified = groupName_ + ":" + std::string(name);
    if (offset > 0xFFFF && !refuse(qualified, static_cast<int64_t>(offset), 0xFFFF)) return;
    if (name.size() > 127 && !refuse(qualified, static_cast<int64_t>(name.size()), 127)) return;
    const auto nameLength = static_cast<int8_t>(name.size());
    // A negative name length marks a locked parameter: a locked RATE has length -4, stored as
    // 0xFC.
    bytes_.push_back(static_cast<uint8_t>(locked ? -nameLength : nameLength));
    bytes_.push_back(static_cast<uint8_t>(groupNumber_));
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    putWord(bytes_, static_cast<uint16_t>(offset));
    bytes_.push_back(static_cast<uint8_t>(type));
    bytes_.push_back(static_cast<uint8_t>(dims.size()));
    bytes_.insert(bytes_.end(), dims.begin(), dims.end());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    bytes_.push_back(0);
}

// Keeps the first message only, so later refusals do not hide where the trouble began. The result
// is false every time, which lets callers report and leave in one condition.
bool C3DSectionBuilder::refuse(std::string_view what, int64_t value, int64_t most)
{
    if (error_.empty())
        error_ = c3dMessage(C3DText::tooLargeForC3D, std::string(what).c_str(), static_cast<long>(value),
                            static_cast<long>(most));
    return false;
}

std::vector<uint8_t> C3DSectionBuilder::finish()
{
    // The + 1 leaves at least one zero byte after the last record, which the parser takes as a
    // name length of 0 and so as the end: 511 bytes fill one block, 512 take two.
    const size_t blocks = bytes_.size() / blockBytes + 1;
    if (blocks > mostBlocks) refuse("parameter blocks", static_cast<int64_t>(blocks), mostBlocks);
    // Padding and block count go into a copy, so bytes_ still ends at its last record.
    std::vector<uint8_t> section = bytes_;
    section.resize(blocks * blockBytes, 0);
    section[2] = static_cast<uint8_t>(std::min(blocks, mostBlocks));
    return section;
}

}  // namespace movalt::data
