#include <algorithm>
#include <cstdio>

#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/name_trim.h"
#include "data/trial_paths.h"
#include "platform/text.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

namespace {

std::string fileNameOf(std::string_view path)
{
    const movalt::data::TrialPathParts parts = movalt::data::splitTrialPath(path);
    return parts.name + parts.extension;
}

}  // namespace

void TDataFile::SetFileName(const char* newPath)
{
    if (newPath) path = newPath;
}

std::string TDataFile::GetName() const
{
    return fileNameOf(path);
}

std::string TDataFile::GetAnalogName() const
{
    return analogFileName.empty() ? GetName() : fileNameOf(analogFileName);
}

std::string TDataFile::GetVideoName() const
{
    return videoFileName.empty() ? std::string() : fileNameOf(videoFileName);
}

int32_t TDataFile::GetSegmentName(char* dst, int32_t i) const
{
    return GetNameInList(segmentNames.get(), dst, i, false);
}

int32_t TDataFile::GetJointName(char* dst, int32_t i) const
{
    return GetNameInList(jointNames.get(), dst, i, false);
}

int32_t TDataFile::GetNbSegs() const
{
    return modelMatrices[0] ? modelMatrices[0]->cols / 16 : 0;
}

int32_t TDataFile::GetNbJoints() const
{
    return modelMatrices[3] ? modelMatrices[3]->cols / 3 : 0;
}

std::string TDataFile::GetPointName(int32_t column, std::string* unit) const
{
    const auto unlabelled = [&] {
        if (unit) *unit = "ua";
        return dataFileMessage(DataFileText::channelLabel, column + 1);
    };
    if (!pointLabels) return unlabelled();
    const int32_t d = std::max(dimension, 1);
    int32_t k = column / d;
    int32_t j = d;
    if (column % d != 0) {
        k = column / d + 1;
        j = column % d;
    }
    if (k < 1 || k > ListCount(pointLabels.get())) return unlabelled();
    const std::string_view label = (*pointLabels)[static_cast<size_t>(k - 1)].text;
    const size_t comma = label.find(',');
    std::string name(label.substr(0, comma));
    if (unit && comma != std::string_view::npos) *unit = label.substr(comma + 1);
    static constexpr std::string_view components = "xyzuvwijk";
    if (d >= 2 && j >= 1 && static_cast<size_t>(j) <= components.size()) {
        name += '.';
        name += components[static_cast<size_t>(j - 1)];
    }
    return name;
}

int32_t TDataFile::GetNameOrder(const char* name) const
{
    if (!name) return -1;
    const std::string trimmed(movalt::data::trimName(movalt::platform::boundedText(name, TEvent::textSize - 1)));
    return GetNameIdx(trimmed.c_str(), pointLabels.get());
}

int32_t TDataFile::GetColOrder(const char* name, int32_t& position) const
{
    if (!name) return -1;
    const std::string_view wanted = name;
    position = 1;
    if (!pointLabels) return -1;
    // A label is the column name's marker only when the name goes on with its component or ends
    // there: LASI is not the marker of LASIS.x.
    int32_t marker = -1;
    for (size_t i = 0; i < pointLabels->size(); ++i, ++position) {
        const std::string_view label = (*pointLabels)[i].text;
        if (wanted.size() < label.size() || !movalt::platform::equalsNoCase(wanted.substr(0, label.size()), label)) continue;
        if (wanted.size() == label.size() || wanted[label.size()] == '.') {
            marker = static_cast<int32_t>(i);
            break;
        }
    }
    if (marker < 0) return -1;
    const int32_t d = dimension;
    const int32_t column = marker * d;
    const size_t after = (*pointLabels)[static_cast<size_t>(marker)].GetEventLen() - 1;
    if (after >= wanted.size()) return column;
    if (after + 1 >= wanted.size()) return -1;
    switch (movalt::platform::toUpperAscii(wanted[after + 1])) {
    case 'X': return column;
    case 'Y': return d > 1 ? column + 1 : -1;
    case 'Z': return d > 2 ? column + 2 : -1;
    case 'R': return d > 3 ? column + 3 : -1;
    default: return -1;
    }
}

int32_t TDataFile::GetInverseAlias(std::span<const int32_t> table, int32_t value) const
{
    const auto markers = std::min<size_t>(static_cast<size_t>(std::max(GetNbMarkers(), 0)), table.size());
    for (size_t k = 0; k < markers; ++k)
        if (table[k] == value) return static_cast<int32_t>(k);
    return -1;
}
