#include <algorithm>

#include "data/data_file.h"
#include "data/tstructure.h"

namespace {

// Entries are numbered from 1 in list order.
void renumber(TNameList& list)
{
    for (size_t i = 0; i < list.size(); ++i) list[i].number = static_cast<int32_t>(i + 1);
}

void eraseEntry(TNameList* list, int32_t m)
{
    if (!list || static_cast<size_t>(m) >= list->size()) return;
    list->erase(list->begin() + m);
    renumber(*list);
}

// The entries of a list that names every marker, in the new marker order.
void reorderEntries(TNameList* list, std::span<const int32_t> order)
{
    if (!list || list->size() < order.size()) return;
    TNameList reordered;
    reordered.reserve(list->size());
    for (const int32_t old : order) reordered.push_back((*list)[static_cast<size_t>(old)]);
    std::copy(list->begin() + static_cast<std::ptrdiff_t>(order.size()), list->end(), std::back_inserter(reordered));
    *list = std::move(reordered);
    renumber(*list);
}

}  // namespace

bool TDataFile::AddMarker(const char* label)
{
    const int32_t markers = GetNbMarkers();
    if (!points || !pointLabels || markers == 0) return false;
    points->AddCol(dimension);
    InsertInList(label, markers, pointLabels.get());
    return true;
}

bool TDataFile::AddMarkerEx(const char* label, const char* unit, const char* description)
{
    if (!AddMarker(label)) return false;
    const int32_t markers = GetNbMarkers();
    if (description) {
        if (!pointDescriptions) pointDescriptions = NewList(markers, nullptr);
        if (*description) InsertInList(description, markers - 1, pointDescriptions.get());
    }
    if (unit) {
        if (!pointUnits) pointUnits = NewList(markers, nullptr);
        if (*unit) InsertInList(unit, markers - 1, pointUnits.get());
    }
    return true;
}

void TDataFile::RenameMarker(int32_t m, const char* label, const char* unit, const char* description)
{
    if (!points || !pointLabels || m < 0 || m >= GetNbMarkers()) return;
    InsertInList(label, m, pointLabels.get());
    if (unit) {
        if (!pointUnits) pointUnits = std::make_unique<TNameList>();
        if (*unit) InsertInList(unit, m, pointUnits.get());
    }
    if (description) {
        if (!pointDescriptions) pointDescriptions = std::make_unique<TNameList>();
        if (*description) InsertInList(description, m, pointDescriptions.get());
    }
}

bool TDataFile::DeleteMarker(int32_t m)
{
    const int32_t markers = GetNbMarkers();
    if (!points || m < 0 || m >= markers) return false;
    if (!points->DeleteOneCols(m * dimension, dimension)) return false;
    eraseEntry(pointLabels.get(), m);
    eraseEntry(pointUnits.get(), m);
    eraseEntry(pointDescriptions.get(), m);
    // The links name markers by number: those after the deleted one move down with it.
    TStructure links(linkText.c_str(), markers, missing);
    if (links.GetError() == 0) {
        links.DeleteMarker(m + 1);
        linkText = links.GetText();
    }
    return true;
}

void TDataFile::ReorderMarkers(std::span<const int32_t> order)
{
    const int32_t markers = GetNbMarkers();
    if (!points || order.size() != static_cast<size_t>(markers)) return;
    std::vector<bool> seen(order.size());
    for (const int32_t old : order) {
        if (old < 0 || old >= markers || seen[static_cast<size_t>(old)]) return;
        seen[static_cast<size_t>(old)] = true;
    }
    TBMatrice old(*points);
    const float* from = old.memory.get();
    float* to = points->memory.get();
    for (int32_t f = 0; f < points->rows; ++f)
        for (int32_t i = 0; i < markers; ++i)
            std::copy_n(from + int64_t{f} * old.cols + order[i] * dimension, dimension,
                        to + int64_t{f} * points->cols + i * dimension);
    reorderEntries(pointLabels.get(), order);
    reorderEntries(pointUnits.get(), order);
    reorderEntries(pointDescriptions.get(), order);
}
