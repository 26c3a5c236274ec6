#include "data/c3d_parameter_section.h"

#include <cstdlib>

#include "data/processor_formats.h"

namespace movalt::data {

namespace {

constexpr size_t sectionHeaderBytes = 4;
constexpr int maxDimensions = 7;

// Reads the section's bytes front to back; every read is checked against the end.
class RecordCursor {
public:
    RecordCursor(std::span<const uint8_t> bytes, int32_t processor) : bytes_(bytes), processor_(processor) {}

    bool has(size_t position, size_t n) const { return position <= bytes_.size() && n <= bytes_.size() - position; }
    int8_t signedByte(size_t position) const { return static_cast<int8_t>(bytes_[position]); }
    uint8_t byte(size_t position) const { return bytes_[position]; }
    uint32_t word(size_t position) const
    {
        return C3DToInt(static_cast<uint16_t>(bytes_[position] | bytes_[position + 1] << 8), processor_);
    }
    std::span<const uint8_t> span(size_t position, size_t n) const { return bytes_.subspan(position, n); }
    size_t size() const { return bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    int32_t processor_;
};

// Reads the parameter fields that follow the offset; false when they do not fit before end. The
// position after the data is left in position.
bool readParameterFields(const RecordCursor& cursor, size_t& position, size_t end, C3DRecord& record)
{
    if (!cursor.has(position, 2) || position + 2 > end) return false;
    record.type = cursor.signedByte(position);
    record.dimCount = cursor.signedByte(position + 1);
    if (record.dimCount < 0 || record.dimCount > maxDimensions) return false;
    position += 2;
    if (position + static_cast<size_t>(record.dimCount) > end) return false;
    uint64_t size = static_cast<uint64_t>(std::abs(record.type));
    for (int k = 0; k < record.dimCount; ++k) {
        record.dims[k] = cursor.byte(position + k);
        size *= record.dims[k];
    }
    position += static_cast<size_t>(record.dimCount);
    if (size > end - position) return false;
    record.data = cursor.span(position, static_cast<size_t>(size));
    position += static_cast<size_t>(size);
    return true;
}

// Where the record after a parameter starts. A parameter's description follows its data, so the
// next record is found without the offset, which some writers damage; an offset that agrees with
// the record (past its data, inside the section) is still followed, as it may skip extra bytes.
// Zero when the description does not fit the section either.
size_t nextAfterParameter(const RecordCursor& cursor, size_t dataEnd, size_t linked)
{
    if (linked >= dataEnd && linked <= cursor.size()) return linked;
    if (!cursor.has(dataEnd, 1)) return 0;
    const size_t described = dataEnd + 1 + cursor.byte(dataEnd);
    return described <= cursor.size() ? described : 0;
}

}  // namespace

C3DParameterSection parseParameterSection(std::span<const uint8_t> bytes, int64_t sectionPosition, int32_t processor)
{
    C3DParameterSection section;
    const RecordCursor cursor(bytes, processor);
    size_t position = sectionHeaderBytes;
    const auto damaged = [&](size_t at) {
        section.damagedAt = sectionPosition + static_cast<int64_t>(at);
        return section;
    };
    while (cursor.has(position, 1) && cursor.signedByte(position) != 0) {
        if (!cursor.has(position, 2)) return damaged(position);
        C3DRecord record;
        const int nameLength = cursor.signedByte(position);
        record.locked = nameLength < 0;
        record.groupNumber = cursor.signedByte(position + 1);
        const auto nameBytes = static_cast<size_t>(std::abs(nameLength));
        const size_t offsetPosition = position + 2 + nameBytes;
        if (!cursor.has(offsetPosition, 2)) return damaged(position);
        const auto name = cursor.span(position + 2, nameBytes);
        record.name.assign(name.begin(), name.end());
        const uint32_t offset = cursor.word(offsetPosition);
        size_t next = offsetPosition + offset;
        if (record.isGroup()) {
            if (offset != 0 && next > cursor.size()) return damaged(position);
        } else {
            size_t dataEnd = offsetPosition + 2;
            if (!readParameterFields(cursor, dataEnd, cursor.size(), record)) return damaged(position);
            if (offset != 0 && (next = nextAfterParameter(cursor, dataEnd, next)) == 0) return damaged(position);
        }
        section.records.push_back(std::move(record));
        if (offset == 0) break;
        position = next;
    }
    return section;
}

}  // namespace movalt::data
