/*
 * Turns the texts of an info reply into a chain of typed items and later spreads a data reply's
 * values over that chain. One running index is both the position in the entry list and the offset
 * of the next value, because building an item moves it on by the number of values the item takes.
 * The returned vector owns the items and the next links are plain pointers into it, so a chain can
 * be walked only while its vector lives.
 */
#include "numerics/datalink/info_items.h"

#include "numerics/datalink/info_entry.h"

namespace movalt::datalink {

namespace {

// The item for an entry of a known kind; offset is its first value and moves past its values.
std::unique_ptr<T3DData> makeItem(const InfoEntry& entry, int& offset)
{
    const char* name = entry.name.c_str();
    switch (entry.type) {
    case DT_FRAME: return std::make_unique<TFrameData>(name, offset);
    case DT_ANALOG: return std::make_unique<TChannelData>(name, offset);
    case DT_MARKER: return std::make_unique<TMarkerData>(name, offset, 1.0);
    case DT_BODY_AXIS_ANGLE:
    case DT_BODY_EULER: return std::make_unique<TBodyData>(name, offset, entry.type, 1.0);
    case DT_NONE: break;
    }
    return nullptr;
}

}  // namespace

std::vector<std::unique_ptr<T3DData>> makeInfoItems(const std::vector<std::string>& entries)
{
    std::vector<std::unique_ptr<T3DData>> items;
    const size_t count = entries.size();
    size_t index = 0;
    while (index < count) {
        const InfoEntry entry = parseInfoEntry(entries[index]);
        if (entry.type == DT_NONE) {
            ++index;
            continue;
        }
        int offset = static_cast<int>(index);
        std::unique_ptr<T3DData> item = makeItem(entry, offset);
        // Checked before linking, so a cut-off item stays out of the chain: with 4 entries, a
        // marker at 2 moves the offset to 5.
        if (static_cast<size_t>(offset) > count) break;
        if (!items.empty()) items.back()->next = item.get();
        items.push_back(std::move(item));
        index = static_cast<size_t>(offset);
    }
    return items;
}

void decodeItems(T3DData* first, const double* values, int n)
{
    for (T3DData* item = first; item; item = item->next) {
        int pos = item->get_offset();
        item->decode(values, n, pos);
    }
}

}  // namespace movalt::datalink
