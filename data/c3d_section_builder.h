#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tevent.h"

class C3DParam;

namespace movalt::data {

// Builds the parameter section of an Intel C3D file in memory: its 4-byte header, then group and
// parameter records. Groups are numbered from 2 in the order they are begun. A record that the
// format cannot hold (a count over its byte or word, too many groups) is not written and leaves
// the reason in error(); the caller then writes no file.
class C3DSectionBuilder {
public:
    C3DSectionBuilder();

    // Starts a group; the parameters that follow belong to it until the next one.
    void beginGroup(std::string_view name);
    bool groupWritten(std::string_view name) const;
    bool parameterWritten(std::string_view name) const;

    void integer(std::string_view name, int32_t value, bool locked);
    void integers(std::string_view name, std::span<const int16_t> values, std::span<const uint8_t> dims, bool locked);
    void real(std::string_view name, float value, bool locked);
    void reals(std::string_view name, std::span<const float> values, std::span<const uint8_t> dims, bool locked);
    // A text of one dimension, cut to 255 bytes; nothing for an empty text.
    void text(std::string_view name, std::string_view value, bool locked);
    // The entries as parameters of at most 255: name, name2, name3 ...; each of width x entries
    // characters, the width widened to the longest entry, every entry padded with spaces.
    // Nothing for an empty list.
    void textList(std::string_view name, const TNameList* list, int32_t width);
    // The entries as one parameter of width x entries characters, the width widened to the longest
    // entry and every entry padded with spaces; refused beyond 255 entries.
    void texts(std::string_view name, std::span<const std::string> entries, int32_t width);
    // A parameter kept from a file read, with its own type, dimensions, data and lock.
    void kept(const C3DParam& parameter);

    // The section padded with zero bytes to whole 512-byte blocks (at least one zero byte after the
    // last record, where readers stop), its header giving the block count.
    std::vector<uint8_t> finish();
    // Empty while everything fitted.
    const std::string& error() const { return error_; }

private:
    void record(std::string_view name, int8_t type, std::span<const uint8_t> dims, std::span<const uint8_t> data,
                bool locked);
    bool refuse(std::string_view what, int64_t value, int64_t most);
    // One parameter of width x entries characters, at most 255 entries of a width that fits them.
    void textColumns(std::string_view name, std::span<const std::string_view> entries, int32_t width);

    std::vector<uint8_t> bytes_;
    int32_t groupNumber_ = 1;
    std::vector<std::string> groups_;
    std::vector<std::string> parameters_;
    std::string groupName_;
    std::string error_;
};

}  // namespace movalt::data
