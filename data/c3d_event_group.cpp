#include "data/c3d_event_group.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/c3d_data.h"
#include "data/c3d_kept_parameters.h"
#include "data/c3d_section_builder.h"
#include "data/name_trim.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace movalt::data {

namespace {

constexpr std::string_view groupName = "EVENT";

// Entry i of a parameter of texts whose first dimension is their width, trimmed; empty for an
// entry it does not hold.
std::string textEntry(const C3DParam* texts, int32_t i)
{
    if (!texts || texts->type != C3DParam::typeChar || i < 0) return {};
    const std::string_view characters = texts->characters();
    const auto width = static_cast<size_t>(texts->dimension(0));
    const size_t start = static_cast<size_t>(i) * width;
    if (start >= characters.size()) return {};
    return std::string(trimNameEnd(characters.substr(start, width)));
}

// EVENT:TIMES holds per event whole minutes and seconds, to be added.
int32_t valuesPerTime(const C3DParam& times)
{
    return std::max(times.dimension(0), 1);
}

double timeEntry(const C3DParam& times, int32_t i)
{
    const int32_t values = valuesPerTime(times);
    if (values == 1) return times.numberAt(i);
    return times.numberAt(i * values) * 60.0 + times.numberAt(i * values + 1);
}

// The number of events the group describes: EVENT:USED, at most as many as it has times; -1 when it
// has no times.
int32_t eventsInGroup(const C3DGroup& group)
{
    const C3DParam* times = group.GetParams("TIMES");
    if (!times || times->type == C3DParam::typeChar) return -1;
    int32_t count = times->elements / valuesPerTime(*times);
    if (const C3DParam* used = group.GetParams("USED"); used && used->type != C3DParam::typeChar)
        count = std::min(count, std::max(static_cast<int32_t>(used->numberAt(0, true)), 0));
    return count;
}

// Events of the group, in its order, with their entries. Its times count from frame 1 of the
// capture, not from the first frame that the file holds.
struct GroupEvents {
    TNameList events;
    std::vector<int32_t> entries;
};

GroupEvents groupEvents(const C3DGroup& group, const C3DEventsRead& read)
{
    GroupEvents found;
    const int32_t count = eventsInGroup(group);
    if (count <= 0) return found;
    const C3DParam& times = *group.GetParams("TIMES");
    const C3DParam* labels = group.GetParams("LABELS");
    for (int32_t k = 0; k < count; ++k) {
        const int32_t row = platform::roundToInt32(timeEntry(times, k) * read.rate - (read.firstFrame - 1));
        if (row == INT32_MIN) continue;
        found.events.emplace_back(row, textEntry(labels, k));
        found.entries.push_back(k);
    }
    return found;
}

// Whether the header holds the group's events, each at its frame under the first four letters of
// its label, as the header has room for.
bool headerHoldsGroupEvents(std::span<const TEvent> header, const TNameList& group)
{
    return !header.empty() && std::equal(header.begin(), header.end(), group.begin(), group.end(),
                                         [](const TEvent& inHeader, const TEvent& inGroup) {
                                             const std::string_view label = inGroup.text;
                                             return inHeader.number == inGroup.number &&
                                                    platform::equalsNoCase(inHeader.text,
                                                                           trimNameEnd(label.substr(0, 4)));
                                         });
}

std::span<const TEvent> eventsOf(const TC3DData& trial)
{
    if (!trial.events || trial.eventCount <= 0) return {};
    return std::span(*trial.events).first(std::min(trial.events->size(), static_cast<size_t>(trial.eventCount)));
}

bool sameEvent(const TEvent& a, const TEvent& b)
{
    return a.number == b.number && std::strcmp(a.text, b.text) == 0;
}

// Whether the kept group's times still place events where the file written puts its frames.
bool timesHold(const C3DEventsRead& read, float rate)
{
    return read.firstFrame == 1 && read.rate == rate;
}

// The time of entry i of the kept group, for the event at frame, in a file that starts at the
// trial's first frame; an event half-way between two frames is given the time of its frame, so that
// every reader finds it there.
float keptTime(const C3DParam& times, int32_t i, const C3DEventsRead& read, int32_t frame)
{
    const double rate = read.rate;
    const auto time = static_cast<float>(timeEntry(times, i) - (read.firstFrame - 1) / rate);
    return std::nearbyint(time * rate) == frame ? time : static_cast<float>(eventSeconds(frame, read.rate));
}

// Per event the entry of the kept group that describes it: an event the trial has kept unchanged
// since the read; -1 for the others.
std::vector<int32_t> keptEntries(const C3DEventsRead& read, std::span<const TEvent> events)
{
    std::vector<int32_t> entries(events.size(), -1);
    std::vector<bool> taken(read.events.size(), false);
    for (size_t i = 0; i < events.size(); ++i)
        for (size_t j = 0; j < read.events.size(); ++j)
            if (!taken[j] && read.entries[j] >= 0 && sameEvent(events[i], read.events[j])) {
                taken[j] = true;
                entries[i] = read.entries[j];
                break;
            }
    return entries;
}

// The group made of the trial's events, the kept group (when there is one) giving what the trial
// does not hold of those unchanged since the read, and its parameters that are not one per event.
void writeMadeGroup(C3DSectionBuilder& section, const TC3DData& trial, std::span<const TEvent> events, float rate,
                    const C3DGroup* kept)
{
    const auto keptParameter = [&](std::string_view name) { return kept ? kept->GetParams(name) : nullptr; };
    const std::vector<int32_t> entries =
        kept ? keptEntries(trial.eventsRead, events) : std::vector<int32_t>(events.size(), -1);
    const C3DParam* keptTimes = keptParameter("TIMES");
    const bool keptTimesHold =
        keptTimes && keptTimes->type != C3DParam::typeChar && trial.eventsRead.rate == rate && rate > 0.0f;

    std::vector<std::string> contexts, labels, descriptions, subjects;
    std::vector<int16_t> icons, flags;
    std::vector<float> times;
    for (size_t i = 0; i < events.size(); ++i) {
        const int32_t entry = entries[i];
        contexts.push_back(textEntry(keptParameter("CONTEXTS"), entry));
        labels.emplace_back(events[i].text);
        descriptions.push_back(textEntry(keptParameter("DESCRIPTIONS"), entry));
        subjects.push_back(textEntry(keptParameter("SUBJECTS"), entry));
        const auto number = [&](std::string_view name) {
            const C3DParam* values = keptParameter(name);
            return static_cast<int16_t>(entry >= 0 && values ? values->numberAt(entry) : 0.0);
        };
        icons.push_back(number("ICON_IDS"));
        flags.push_back(number("GENERIC_FLAGS"));
        // An event left where it was keeps the time it was read with, between frames as it may be.
        times.push_back(0.0f);
        times.push_back(entry >= 0 && keptTimesHold ? keptTime(*keptTimes, entry, trial.eventsRead, events[i].number)
                                                    : static_cast<float>(eventSeconds(events[i].number, rate)));
    }

    const auto width = [&](std::string_view name) {
        const C3DParam* texts = keptParameter(name);
        return texts && texts->type == C3DParam::typeChar ? texts->dimension(0) : 0;
    };
    const auto flag = [&](std::string_view name) {
        const C3DParam* parameter = keptParameter(name);
        return parameter && parameter->flag;
    };
    const auto count = static_cast<uint8_t>(events.size());
    const uint8_t eventDims[1] = {count};
    const uint8_t timeDims[2] = {2, count};
    section.beginGroup(kept ? std::string_view(kept->name) : groupName);
    section.integer("USED", static_cast<int32_t>(events.size()), flag("USED"));
    section.texts("CONTEXTS", contexts, width("CONTEXTS"));
    if (keptParameter("ICON_IDS")) section.integers("ICON_IDS", icons, eventDims, flag("ICON_IDS"));
    section.texts("LABELS", labels, width("LABELS"));
    section.texts("DESCRIPTIONS", descriptions, width("DESCRIPTIONS"));
    if (keptParameter("SUBJECTS")) section.texts("SUBJECTS", subjects, width("SUBJECTS"));
    section.reals("TIMES", times, timeDims, flag("TIMES"));
    if (keptParameter("GENERIC_FLAGS")) section.integers("GENERIC_FLAGS", flags, eventDims, flag("GENERIC_FLAGS"));
    if (!kept) return;
    const int32_t countRead = eventsInGroup(*kept);
    for (const auto& parameter : kept->parameters)
        if (parameter->GetBuffer() && !section.parameterWritten(parameter->name) &&
            !describesEachItem(*parameter, countRead))
            section.kept(*parameter);
}

}  // namespace

void C3DEventsRead::cutBefore(int32_t first)
{
    for (TEvent& event : events) event.number -= first;
    firstFrame += first;
}

void takeEventsRead(TC3DData& trial, int32_t firstFrame, float rate)
{
    C3DEventsRead read;
    // A file that counts its frames from 0 has its first frame at time 0 as well.
    read.firstFrame = std::max(firstFrame, 1);
    read.rate = rate;
    if (const C3DGroup* group = trial.GetC3DGroupName(groupName)) {
        GroupEvents fromGroup = groupEvents(*group, read);
        const std::span<const TEvent> header = eventsOf(trial);
        if (header.empty() && !fromGroup.events.empty()) {
            trial.eventCount = static_cast<int32_t>(fromGroup.events.size());
            trial.events = std::make_unique<TNameList>(std::move(fromGroup.events));
            read.entries = std::move(fromGroup.entries);
        } else if (headerHoldsGroupEvents(header, fromGroup.events)) {
            // The same events: their labels whole, as the group gives them.
            std::copy(fromGroup.events.begin(), fromGroup.events.end(), trial.events->begin());
            read.entries = std::move(fromGroup.entries);
        }
    }
    const std::span<const TEvent> events = eventsOf(trial);
    read.events.assign(events.begin(), events.end());
    read.entries.resize(read.events.size(), -1);
    trial.eventsRead = std::move(read);
}

double eventSeconds(int32_t frame, float rate)
{
    return rate > 0.0f ? static_cast<double>(frame) / rate : 0.0;
}

void writeEventGroup(C3DSectionBuilder& section, const TC3DData& trial, const C3DWrittenTrial& written, bool keep)
{
    const float rate = written.frameRate;
    const C3DGroup* kept = keep ? trial.GetC3DGroupName(groupName) : nullptr;
    const std::span<const TEvent> events = eventsOf(trial);
    const C3DEventsRead& read = trial.eventsRead;
    // A group that lists no events says nothing of a trial that has some.
    const bool unchanged = timesHold(read, rate) &&
                           std::equal(events.begin(), events.end(), read.events.begin(), read.events.end(), sameEvent);
    if (kept && unchanged && (events.empty() || eventsInGroup(*kept) > 0)) return writeKeptGroup(section, *kept, written);
    if (!events.empty()) writeMadeGroup(section, trial, events, rate, kept);
}

}  // namespace movalt::data
