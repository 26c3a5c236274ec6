#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/data_file.h"
#include "data/periods.h"

void TDataFile::AddEvent(int32_t frame, const char* text)
{
    if (!events) events = std::make_unique<TNameList>();
    events->emplace_back(frame, text);
    ++eventCount;
}

bool TDataFile::DeleteEvent(int32_t frame)
{
    if (!events || eventCount <= 0) return false;
    const auto removed = std::erase_if(*events, [&](const TEvent& event) { return event.number == frame; });
    eventCount -= static_cast<int32_t>(removed);
    return removed != 0;
}

bool TDataFile::IsEvent(int32_t frame, char* text) const
{
    if (!events) return false;
    for (const TEvent& event : *events)
        if (event.number == frame) {
            event.GetEventChar(text);
            return true;
        }
    return false;
}

void TDataFile::CutBorder(int32_t first, int32_t last)
{
    if (!points || first < 0 || first >= last || last >= points->rows) return;
    const int32_t n = last - first + 1;
    if (eventCount != 0 && events) {
        auto kept = std::make_unique<TNameList>();
        for (const TEvent& event : *events)
            if (event.number >= first && event.number - first < n) kept->emplace_back(event.number - first, event.text);
        eventCount = static_cast<int32_t>(kept->size());
        events = std::move(kept);
    }
    eventsRead.cutBefore(first);

    auto cutPoints = std::make_unique<TBMatrice>(n, points->cols);
    std::memcpy(cutPoints->memory.get(), points->memory.get() + int64_t{first} * points->cols,
                static_cast<size_t>(cutPoints->count) * sizeof(float));
    points = std::move(cutPoints);

    if (!analog) return;
    const double ratio = movalt::data::samplesPerFrame(framePeriod, analogPeriod);
    const auto rows = static_cast<int32_t>(std::min<double>(std::trunc(n * ratio), analog->rows));
    const auto start = static_cast<int64_t>(std::ceil(first * ratio));
    auto cutAnalog = std::make_unique<TBMatrice>(rows, analog->cols);
    const int64_t available = std::clamp<int64_t>(analog->rows - start, 0, rows);
    if (available > 0)
        std::memcpy(cutAnalog->memory.get(), analog->memory.get() + start * analog->cols,
                    static_cast<size_t>(available * analog->cols) * sizeof(float));
    analog = std::move(cutAnalog);
}
