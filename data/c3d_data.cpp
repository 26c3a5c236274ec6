#include "data/c3d_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/c3d_texts.h"
#include "data/name_trim.h"
#include "platform/text.h"

using movalt::data::C3DText;
using movalt::data::c3dText;

namespace {

// Labels 1 .. n made from a text with one %d.
std::unique_ptr<TNameList> numberedLabels(int32_t n, const char* format)
{
    auto list = std::make_unique<TNameList>();
    list->reserve(static_cast<size_t>(std::max(n, 0)));
    char text[TEvent::textSize];
    for (int32_t k = 1; k <= n; ++k) {
        std::snprintf(text, sizeof(text), format, k);
        list->emplace_back(k, text);
    }
    return list;
}

}  // namespace

TC3DData::TC3DData() = default;

TC3DData::~TC3DData() = default;

void TC3DData::Clear()
{
    preScriptName.clear();
    modelName.clear();
    jointName.clear();
    inertiaName.clear();
    postScriptName.clear();
    message.clear();
    path.clear();
    points.reset();
    analog.reset();
    calibrations.clear();
    std::fill(calibrationIndex.begin(), calibrationIndex.end(), -1);
    groups.clear();
    events.reset();
    eventCount = 0;
    eventsRead = {};
    analogLabels.reset();
    analogDescriptions.reset();
    analogUnits.reset();
    pointLabels.reset();
    pointDescriptions.reset();
    pointUnits.reset();
    ResetC3DOther();
    subjectNames.reset();
    scales.clear();
    offsets.clear();
    analogUsed = 0;
    zeroFirst = 0;
    zeroLast = 0;
    keptMarkers = 0;
    labelWidth = 32;
    descriptionWidth = 64;
    unitWidth = 32;
    otherWidth = 32;
    subjectWidth = 32;
    usesPrefixes = false;
    subjects = 0;
}

bool TC3DData::GetMkrInfo(std::string& set, std::string& display, int32_t i) const
{
    set.clear();
    display.clear();
    const C3DGroup* group = GetC3DGroupName("SUBJECTS");
    const C3DParam* sets = group ? group->GetParams("MARKER_SETS") : nullptr;
    const C3DParam* displays = group ? group->GetParams("DISPLAY_SETS") : nullptr;
    if (!sets || !displays) return false;
    const auto width = static_cast<size_t>(sets->dimension(0));
    const size_t start = static_cast<size_t>(std::max(i, 0)) * width;
    const auto entry = [&](const C3DParam& parameter) {
        const std::string_view text = parameter.characters();
        if (start >= text.size()) return std::string();
        return std::string(movalt::data::trimNameEnd(text.substr(start, width)));
    };
    set = entry(*sets);
    display = entry(*displays);
    return true;
}

bool TC3DData::GetEventName(char* dst, int32_t i) const
{
    if (!events || i < 0 || i >= ListCount(events.get()) || i >= eventCount) return false;
    (*events)[static_cast<size_t>(i)].GetEventChar(dst);
    return true;
}

int32_t TC3DData::GetEventPos(const char* name) const
{
    if (!events || !name) return -1;
    for (const TEvent& event : *events)
        if (movalt::platform::equalsNoCase(event.text, name)) return event.number;
    return -1;
}

int32_t TC3DData::GetNbForcePlates() const
{
    return analog ? plateCount : 0;
}

int32_t TC3DData::GetNbAnalogChannels() const
{
    return analog ? analog->cols : 0;
}

int32_t TC3DData::GetNbMarkers() const
{
    return points && dimension > 0 ? points->cols / dimension : 0;
}

int32_t TC3DData::GetNbFrames() const
{
    return points ? points->rows : 0;
}

int32_t TC3DData::GetNbCols() const
{
    return points ? points->cols : 0;
}

const char* TC3DData::GetErrorText() const
{
    return message.c_str();
}

void TC3DData::ResetAnalogLabels(int32_t n)
{
    analogLabels.reset();
    if (n == 0) {
        if (!analog) return;
        n = analog->cols;
    }
    analogLabels = numberedLabels(n, c3dText(C3DText::channelLabel));
}

bool TC3DData::GetAnalogPointName(char* dst, int32_t ch) const
{
    return GetNameInList(analogLabels.get(), dst, ch - 1, false) >= 0;
}

bool TC3DData::GetAnalogUnit(char* dst, int32_t ch) const
{
    return GetNameInList(analogUnits.get(), dst, ch - 1, true) >= 0;
}

bool TC3DData::GetAnalogDescription(char* dst, int32_t ch) const
{
    return GetNameInList(analogDescriptions.get(), dst, ch - 1, false) >= 0;
}

void TC3DData::ResetPointLabels(int32_t n)
{
    pointLabels.reset();
    if (n == 0) n = GetNbMarkers();
    pointLabels = numberedLabels(n, c3dText(C3DText::markerLabel));
}

int32_t TC3DData::GetMarkerName(char* dst, int32_t m) const
{
    return GetNameInList(pointLabels.get(), dst, m, false);
}

int32_t TC3DData::GetMarkerUnit(char* dst, int32_t m) const
{
    return GetNameInList(pointUnits.get(), dst, m, true);
}

int32_t TC3DData::GetMarkerDescription(char* dst, int32_t m) const
{
    return GetNameInList(pointDescriptions.get(), dst, m, false);
}

namespace {

std::vector<float> column(const TBMatrice& matrix, int32_t col)
{
    std::vector<float> values(static_cast<size_t>(matrix.rows));
    const float* elements = matrix.memory.get();
    for (int32_t row = 0; row < matrix.rows; ++row) values[static_cast<size_t>(row)] = elements[int64_t{row} * matrix.cols + col];
    return values;
}

}  // namespace

std::vector<float> TC3DData::GetResidual(int32_t m) const
{
    if (dimension < 4 || m < 0 || m >= GetNbMarkers()) return {};
    return column(*points, m * dimension + 3);
}

std::vector<uint8_t> TC3DData::GetCamMask(int32_t m) const
{
    if (dimension < 5 || m < 0 || m >= GetNbMarkers()) return {};
    const std::vector<float> values = column(*points, m * dimension + 4);
    std::vector<uint8_t> masks(values.size());
    std::transform(values.begin(), values.end(), masks.begin(),
                   [](float value) { return static_cast<uint8_t>(std::clamp(std::trunc(value), 0.0f, 255.0f)); });
    return masks;
}

int32_t TC3DData::GetNbSubjects() const
{
    return subjects < 0 ? -subjects : subjects;
}

void TC3DData::SetLabelPointName(const char* label, int32_t m, const char* unit, const char* description)
{
    if (!pointLabels || !label || m < 0 || m >= GetNbMarkers()) return;
    const int32_t markers = GetNbMarkers();
    InsertInList(label, m, pointLabels.get());
    if (unit && *unit) {
        if (!pointUnits) pointUnits = NewList(markers, nullptr);
        InsertInList(unit, m, pointUnits.get());
    }
    if (description && *description) {
        if (!pointDescriptions) pointDescriptions = NewList(markers, nullptr);
        InsertInList(description, m, pointDescriptions.get());
    }
}

void TC3DData::SetLabelAnalogName(const char* label, int32_t ch, const char* unit, const char* description)
{
    const int32_t channels = GetNbAnalogChannels();
    if (!analogLabels || !label || ch < 0 || ch >= channels) return;
    InsertInList(label, ch, analogLabels.get());
    if (unit) {
        if (!analogUnits) analogUnits = NewList(channels, nullptr);
        if (*unit) InsertInList(unit, ch, analogUnits.get());
    }
    if (description) {
        if (!analogDescriptions) analogDescriptions = NewList(channels, nullptr);
        if (*description) InsertInList(description, ch, analogDescriptions.get());
    }
}

void TC3DData::AddGroupName(const char* name, int32_t id, bool locked)
{
    groups.push_back(std::make_unique<C3DGroup>(id, name, locked));
}

const char* TC3DData::GetGroupName(int32_t id) const
{
    const int32_t number = id < 0 ? -id : id;
    for (const auto& group : groups)
        if (group->id == number) return group->name.c_str();
    return "NULL";
}

C3DGroup* TC3DData::GetC3DGroupName(std::string_view name) const
{
    for (const auto& group : groups)
        if (movalt::platform::equalsNoCase(group->name, name)) return group.get();
    return nullptr;
}

void TC3DData::ClearC3DGroup()
{
    groups.clear();
}

void TC3DData::setModelName(std::string& field, const char* text)
{
    field.clear();
    if (!text) return;
    std::string_view name = movalt::data::trimNameEnd(text);
    // Stored trials carry Windows paths: drive and folders end at the last '\', '/' or ':'.
    if (const auto folder = name.find_last_of("\\/:"); folder != std::string_view::npos) name.remove_prefix(folder + 1);
    field = name;
}

void TC3DData::Set_dl_name(const char* text)
{
    setModelName(preScriptName, text);
}

void TC3DData::Set_bm_name(const char* text)
{
    setModelName(modelName, text);
}

void TC3DData::Set_jnt_name(const char* text)
{
    setModelName(jointName, text);
}

void TC3DData::Set_in3_name(const char* text)
{
    setModelName(inertiaName, text);
}

void TC3DData::Set_pst_name(const char* text)
{
    setModelName(postScriptName, text);
}

void TC3DData::ClearPrefix()
{
    if (pointLabels && usesPrefixes && subjects != 0) {
        for (TEvent& label : *pointLabels) {
            const std::string_view text(label.text);
            const auto colon = text.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view rest = text.substr(colon + 1);
            label = TEvent(label.number, std::string(rest.substr(0, rest.find(':'))));
        }
    }
    usesPrefixes = false;
}
