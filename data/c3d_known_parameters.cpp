#include "data/c3d_known_parameters.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/c3d_data.h"
#include "data/name_trim.h"
#include "platform/text.h"

namespace movalt::data {

namespace {

using platform::equalsNoCase;

// Point labels past the 255 that one parameter holds go to LABELS2, LABELS3 ...
constexpr int32_t labelsPerParameter = 255;

int32_t unsignedWord(const C3DParam& parameter, int32_t i = 0)
{
    return static_cast<int32_t>(parameter.numberAt(i, true));
}

// The n entries of L characters of a character parameter (L the first dimension, n the second),
// trimmed and numbered from 1.
TNameList entriesOf(const C3DParam& parameter)
{
    TNameList list;
    const std::string_view text = parameter.characters();
    const auto width = static_cast<size_t>(parameter.dimension(0));
    const int32_t count = parameter.dimension(1);
    for (int32_t i = 0; i < count; ++i) {
        const size_t start = static_cast<size_t>(i) * width;
        const std::string_view entry = start < text.size() ? text.substr(start, width) : std::string_view();
        list.emplace_back(i + 1, trimNameEnd(entry));
    }
    return list;
}

void replaceList(std::unique_ptr<TNameList>& list, int32_t& width, const C3DParam& parameter)
{
    list = std::make_unique<TNameList>(entriesOf(parameter));
    width = std::max(width, parameter.dimension(0));
}

// LABELS replaces the labels made from the header, LABELSk fills them from (k - 1) x 255; labels
// past the markers of the file are not taken.
void placePointLabels(TC3DData& trial, std::string_view name, const C3DParam& parameter)
{
    int64_t first = 0;
    if (name.size() > 6) {
        int32_t k = 0;
        const auto [end, error] = std::from_chars(name.data() + 6, name.data() + name.size(), k);
        if (error != std::errc() || end != name.data() + name.size() || k < 1) return;
        first = (int64_t{k} - 1) * labelsPerParameter;
    }
    trial.labelWidth = std::max(trial.labelWidth, parameter.dimension(0));
    if (!trial.pointLabels) trial.pointLabels = std::make_unique<TNameList>();
    const TNameList entries = entriesOf(parameter);
    const auto markers = static_cast<int64_t>(trial.pointLabels->size());
    for (size_t i = 0; i < entries.size() && first + static_cast<int64_t>(i) < markers; ++i)
        TC3DData::InsertInList(entries[i].text, static_cast<int32_t>(first) + static_cast<int32_t>(i),
                               trial.pointLabels.get());
}

void addOthers(TC3DData& trial, std::unique_ptr<TNameList>& list, const C3DParam& parameter)
{
    trial.otherWidth = std::max(trial.otherWidth, parameter.dimension(0));
    for (const TEvent& entry : entriesOf(parameter)) trial.AddC3DOther(list, entry.text, nullptr, nullptr);
}

void applyAnalog(TC3DData& trial, C3DReaderState& state, std::string_view name, const C3DParam& parameter)
{
    if (name == "LABELS")
        replaceList(trial.analogLabels, trial.labelWidth, parameter);
    else if (name == "DESCRIPTIONS")
        replaceList(trial.analogDescriptions, trial.descriptionWidth, parameter);
    else if (name == "UNITS")
        replaceList(trial.analogUnits, trial.unitWidth, parameter);
    else if (name == "GEN_SCALE") {
        const auto scale = static_cast<float>(parameter.numberAt(0));
        if (scale != 0.0f) state.generalAnalogScale = scale;
    } else if (name == "SCALE") {
        trial.scales.assign(static_cast<size_t>(parameter.dimension(0)), 1.0f);
        for (size_t i = 0; i < trial.scales.size(); ++i)
            trial.scales[i] = static_cast<float>(parameter.numberAt(static_cast<int32_t>(i)));
    } else if (name == "OFFSET")
        state.analogOffsets = &parameter;
    else if (name == "FORMAT")
        state.analogUnsigned = equalsNoCase(trimNameEnd(parameter.characters()), "UNSIGNED");
    else if (name == "USED")
        trial.analogUsed = unsignedWord(parameter);
}

void applyPoint(TC3DData& trial, C3DReaderState& state, std::string_view name, const C3DParam& parameter)
{
    if (name.starts_with("LABELS"))
        placePointLabels(trial, name, parameter);
    else if (name == "DESCRIPTIONS")
        replaceList(trial.pointDescriptions, trial.descriptionWidth, parameter);
    else if (name == "UNITS")
        replaceList(trial.pointUnits, trial.unitWidth, parameter);
    else if (name == "DATA_START") {
        // A header that points elsewhere wins unless the parameter names the block right after the
        // parameter section.
        const int32_t block = unsignedWord(parameter);
        const int64_t start = (int64_t{block} - 1) * 512;
        if (start != state.dataStart && block == state.parameterEndBlock) state.dataStart = start;
    } else if (name == "USED")
        trial.pointUsed = -unsignedWord(parameter);
    else if (name == "ANGLES")
        addOthers(trial, trial.angles, parameter);
    else if (name == "SCALARS")
        addOthers(trial, trial.scalars, parameter);
    else if (name == "POWERS")
        addOthers(trial, trial.powers, parameter);
    else if (name == "FORCES")
        addOthers(trial, trial.forces, parameter);
    else if (name == "MOMENTS")
        addOthers(trial, trial.moments, parameter);
    else if (name == "REACTIONS")
        addOthers(trial, trial.reactions, parameter);
}

void applyForcePlatform(C3DReaderState& state, std::string_view name, const C3DParam& parameter, TC3DData& trial)
{
    if (name == "USED")
        state.plateCount = unsignedWord(parameter);
    else if (name == "TYPE")
        state.plateTypes = &parameter;
    else if (name == "CORNERS")
        state.plateCorners = &parameter;
    else if (name == "ORIGIN")
        state.plateOrigins = &parameter;
    else if (name == "CHANNEL")
        state.plateChannels = &parameter;
    else if (name == "CAL_MATRIX")
        state.calibrationMatrices = &parameter;
    else if (name == "ZERO") {
        trial.zeroFirst = unsignedWord(parameter, 0);
        trial.zeroLast = unsignedWord(parameter, 1);
    }
}

void applySubjects(TC3DData& trial, std::string_view name, const C3DParam& parameter)
{
    if (name == "USES_PREFIXES")
        trial.usesPrefixes = unsignedWord(parameter) != 0;
    else if (name == "USED")
        trial.subjects = -unsignedWord(parameter);
    else if (name == "NAMES")
        replaceList(trial.subjectNames, trial.subjectWidth, parameter);
}

void applyModelNames(TC3DData& trial, std::string_view name, const C3DParam& parameter)
{
    const std::string text(parameter.characters());
    if (name == "PRE_SCRIPT")
        trial.Set_dl_name(text.c_str());
    else if (name == "MODEL")
        trial.Set_bm_name(text.c_str());
    else if (name == "JOINT")
        trial.Set_jnt_name(text.c_str());
    else if (name == "IN3")
        trial.Set_in3_name(text.c_str());
    else if (name == "POST_SCRIPT")
        trial.Set_pst_name(text.c_str());
}

void applyPlates(TC3DData& trial, const C3DReaderState& state)
{
    if (state.plateCount < 0) return;
    trial.setPlateCount(state.plateCount);
    for (int32_t p = 0; p < trial.plateCount; ++p) {
        if (const C3DParam* types = state.plateTypes; types && p < types->elements)
            trial.plateTypes[p] = static_cast<int32_t>(types->numberAt(p));
        if (const C3DParam* corners = state.plateCorners; corners && p < corners->dimension(2)) {
            const int32_t values = corners->dimension(0);
            const int32_t cornersPerPlate = corners->dimension(1);
            for (int32_t j = 0; j < std::min(cornersPerPlate, 4); ++j)
                for (int32_t k = 0; k < std::min(values, 3); ++k)
                    trial.corners[p][3 * j + k] =
                        static_cast<float>(corners->numberAt((p * cornersPerPlate + j) * values + k));
        }
        if (const C3DParam* origins = state.plateOrigins; origins && p < origins->dimension(1)) {
            const int32_t values = origins->dimension(0);
            for (int32_t k = 0; k < std::min(values, 3); ++k)
                trial.origins[p][k] = static_cast<float>(origins->numberAt(p * values + k));
        }
        if (const C3DParam* channels = state.plateChannels; channels && p < channels->dimension(1)) {
            const int32_t values = channels->dimension(0);
            trial.channels[p].resize(static_cast<size_t>(values));
            for (int32_t k = 0; k < values; ++k) trial.channels[p][k] = unsignedWord(*channels, p * values + k);
        }
    }
    if (const C3DParam* matrices = state.calibrationMatrices) {
        const int32_t size = matrices->dimension(0) * matrices->dimension(1);
        for (int32_t i = 0; i < matrices->dimension(2); ++i) {
            std::vector<float> matrix(static_cast<size_t>(size));
            for (int32_t k = 0; k < size; ++k) matrix[k] = static_cast<float>(matrices->numberAt(i * size + k));
            trial.calibrations.push_back(std::move(matrix));
        }
    }
}

}  // namespace

void applyKnownParameter(TC3DData& trial, C3DReaderState& state, std::string_view group, const C3DParam& parameter)
{
    const std::string name = platform::upperAscii(parameter.name);
    if (equalsNoCase(group, "ANALOG"))
        applyAnalog(trial, state, name, parameter);
    else if (equalsNoCase(group, "POINT"))
        applyPoint(trial, state, name, parameter);
    else if (equalsNoCase(group, "FORCE_PLATFORM"))
        applyForcePlatform(state, name, parameter, trial);
    else if (equalsNoCase(group, "SUBJECTS"))
        applySubjects(trial, name, parameter);
    else if (equalsNoCase(group, "DFN"))
        applyModelNames(trial, name, parameter);
}

void applyRememberedParameters(TC3DData& trial, const C3DReaderState& state)
{
    if (const C3DParam* offsets = state.analogOffsets) {
        // Offsets are signed like the analog words they are taken from, and stored by their own type.
        trial.offsets.assign(static_cast<size_t>(offsets->dimension(0)), 0.0f);
        for (size_t i = 0; i < trial.offsets.size(); ++i)
            trial.offsets[i] = static_cast<float>(offsets->numberAt(static_cast<int32_t>(i), state.analogUnsigned));
    }
    applyPlates(trial, state);
}

}  // namespace movalt::data
