#include "data/c3d_kept_parameters.h"

#include <string_view>

#include "data/c3d_param.h"
#include "data/c3d_section_builder.h"
#include "platform/text.h"

namespace movalt::data {

namespace {

using platform::equalsNoCase;

// The number of items a group's USED counts in the file read, -1 when it gives none.
int32_t countRead(const C3DGroup& group)
{
    const C3DParam* used = group.GetParams("USED");
    return used && used->type != C3DParam::typeChar ? static_cast<int32_t>(used->numberAt(0, true)) : -1;
}

// How many markers, channels or plates the file written holds for a group that counts them; -1
// for a group that counts nothing.
int32_t countWritten(const C3DGroup& group, const C3DWrittenTrial& written)
{
    if (equalsNoCase(group.name, "POINT")) return written.markers;
    if (equalsNoCase(group.name, "ANALOG")) return written.channels;
    if (equalsNoCase(group.name, "FORCE_PLATFORM")) return written.plates;
    return -1;
}

// A frame number as the two words of a 32-bit count, low word first.
void frameField(C3DSectionBuilder& section, const C3DParam& parameter, int32_t frame)
{
    const auto value = static_cast<uint32_t>(frame);
    const int16_t words[2] = {static_cast<int16_t>(value & 0xFFFF), static_cast<int16_t>(value >> 16)};
    const uint8_t dims[1] = {2};
    section.integers(parameter.name, words, dims, parameter.flag);
}

}  // namespace

bool describesEachItem(const C3DParam& parameter, int32_t count)
{
    const int dimensions = parameter.dimCount;
    if (dimensions < 1 || (parameter.type == C3DParam::typeChar && dimensions == 1)) return false;
    return parameter.dimension(dimensions - 1) == count;
}

void writeKeptParameter(C3DSectionBuilder& section, const C3DGroup& group, const C3DParam& parameter,
                        const C3DWrittenTrial& written)
{
    const std::string_view name = parameter.name;
    if (equalsNoCase(group.name, "TRIAL")) {
        // The file written starts at frame 1, whatever frame the file read started at.
        if (equalsNoCase(name, "ACTUAL_START_FIELD")) return frameField(section, parameter, 1);
        if (equalsNoCase(name, "ACTUAL_END_FIELD")) return frameField(section, parameter, written.frames);
    }
    if (equalsNoCase(group.name, "POINT") && equalsNoCase(name, "LONG_FRAMES"))
        return section.real(name, static_cast<float>(written.frames), parameter.flag);
    if (equalsNoCase(group.name, "ANALOG") && equalsNoCase(name, "FORMAT")) return;
    const int32_t count = countWritten(group, written);
    const int32_t read = countRead(group);
    if (count >= 0 && read > 0 && count != read && describesEachItem(parameter, read)) return;
    section.kept(parameter);
}

void writeKeptGroup(C3DSectionBuilder& section, const C3DGroup& group, const C3DWrittenTrial& written)
{
    section.beginGroup(group.name);
    for (const auto& parameter : group.parameters)
        if (parameter->GetBuffer()) writeKeptParameter(section, group, *parameter, written);
}

}  // namespace movalt::data
