#include <string>

#include "data/c3d_data.h"
#include "platform/text.h"

int32_t TC3DData::ListCount(const TNameList* list)
{
    return list ? static_cast<int32_t>(list->size()) : 0;
}

int32_t TC3DData::GetNameInList(const TNameList* list, char* dst, int32_t i, bool single)
{
    if (!list) {
        if (dst) *dst = '\0';
        return -1;
    }
    if (single && list->size() == 1) {
        list->front().GetEventChar(dst);
        return 0;
    }
    if (i >= 0 && i < ListCount(list)) {
        (*list)[static_cast<size_t>(i)].GetEventChar(dst);
        return i;
    }
    if (dst) {
        if (list->empty())
            *dst = '\0';
        else
            list->back().GetEventChar(dst);
    }
    return -1;
}

int32_t TC3DData::GetNameIdx(const char* name, const TNameList* list)
{
    if (!name || !list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if (movalt::platform::equalsNoCase((*list)[i].text, name)) return static_cast<int32_t>(i);
    return -1;
}

bool TC3DData::IsNameInList(const char* name, const TNameList* list)
{
    return GetNameIdx(name, list) >= 0;
}

std::unique_ptr<TNameList> TC3DData::NewList(int32_t n, const char* prefix)
{
    auto list = std::make_unique<TNameList>();
    for (int32_t k = 1; k <= n; ++k)
        list->emplace_back(k, prefix ? std::string(prefix) + std::to_string(k) : std::string(" "));
    return list;
}

void TC3DData::InsertInList(const char* text, int32_t i, TNameList* list)
{
    if (!list || i < 0) return;
    for (auto k = static_cast<int32_t>(list->size()); k <= i; ++k) list->emplace_back(k + 1, " ");
    (*list)[static_cast<size_t>(i)] = TEvent(i + 1, text);
}

int32_t TC3DData::AddC3DScalar(const char* name, const char* unit, const char* description)
{
    return AddC3DOther(scalars, name, unit, description);
}

int32_t TC3DData::AddC3DAngle(const char* name, const char* unit, const char* description)
{
    return AddC3DOther(angles, name, unit, description);
}

int32_t TC3DData::AddC3DForce(const char* name, const char* unit, const char* description)
{
    return AddC3DOther(forces, name, unit, description);
}

int32_t TC3DData::AddC3DMoment(const char* name, const char* unit, const char* description)
{
    return AddC3DOther(moments, name, unit, description);
}

int32_t TC3DData::AddC3DReaction(const char* name, const char* unit, const char* description)
{
    return AddC3DOther(reactions, name, unit, description);
}

int32_t TC3DData::AddC3DPower(const char* name, const char* unit, const char* description)
{
    return AddC3DOther(powers, name, unit, description);
}

int32_t TC3DData::AddC3DOther(std::unique_ptr<TNameList>& list, const char* name, const char* unit,
                              const char* description)
{
    if (!list) list = std::make_unique<TNameList>();
    const int32_t marker = GetNameIdx(name, pointLabels.get());
    if (marker < 0) return marker;
    list->emplace_back(ListCount(list.get()) + 1, name);
    ++othersCount;
    const int32_t markers = GetNbMarkers();
    if (unit) {
        if (!pointUnits) pointUnits = NewList(markers, nullptr);
        if (*unit) InsertInList(unit, marker, pointUnits.get());
    }
    if (description) {
        if (!pointDescriptions) pointDescriptions = NewList(markers, nullptr);
        InsertInList(*description ? description : " ", marker, pointDescriptions.get());
    } else if (pointDescriptions) {
        InsertInList(" ", marker, pointDescriptions.get());
    }
    return marker;
}

void TC3DData::ResetC3DOther()
{
    scalars.reset();
    angles.reset();
    forces.reset();
    moments.reset();
    powers.reset();
    reactions.reset();
    othersCount = 0;
}

bool TC3DData::isOtherName(const char* name) const
{
    if (othersCount == 0) return false;
    for (const auto* list : {&scalars, &angles, &powers, &forces, &moments, &reactions})
        if (IsNameInList(name, list->get())) return true;
    return false;
}

bool TC3DData::isOtherName(int32_t m) const
{
    if (!pointLabels || m < 0 || m >= GetNbMarkers() || m >= ListCount(pointLabels.get())) return false;
    return isOtherName((*pointLabels)[static_cast<size_t>(m)].text);
}
