#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace movalt::data {

// One group or parameter record of a C3D parameter section, its data still in the file's bytes.
struct C3DRecord {
    bool locked = false;
    int32_t groupNumber = 0;  // negative for a group record
    std::string name;  // as written
    int8_t type = 0;
    int8_t dimCount = 0;
    std::array<uint8_t, 8> dims{};
    std::span<const uint8_t> data;

    bool isGroup() const { return groupNumber < 0; }
};

struct C3DParameterSection {
    std::vector<C3DRecord> records;
    // File position of the first record that does not fit the section, or -1 when all did.
    int64_t damagedAt = -1;
};

// The records of a parameter section, bytes starting with its 4-byte header and ending where the
// section must end (the data, or the end of the file). A group is followed by its offset to the
// next record; a parameter by that offset when it agrees with the record, else by the end of its
// description. The walk ends at a name length of 0, an offset of 0 or the end of the bytes. A
// record whose fields or next record reach past the end, or that gives more than 7 dimensions,
// stops the walk as damaged. sectionPosition places the bytes in the file for the report.
C3DParameterSection parseParameterSection(std::span<const uint8_t> bytes, int64_t sectionPosition,
                                          int32_t processor);

}  // namespace movalt::data
