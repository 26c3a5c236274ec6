// Feeds any bytes to the data-link reply decoder as a peer's stream: it must refuse or read them
// without crashing, reading past them or allocating what a count claims; a reply it reads must
// encode back to the same bytes, and its items must take the values of a data reply.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "numerics/datalink/info_items.h"
#include "numerics/datalink/packet_codec.h"

using namespace movalt::datalink;

namespace {

std::vector<uint8_t> encodeAgain(const Reply& reply)
{
    if (reply.isClose()) return encodeHeader(reply.header.packet, reply.header.type);
    std::vector<uint8_t> bytes = reply.isInfo() ? encodeInfoReply(reply.entries) : encodeDataReply(reply.values);
    // A data reply's type is not checked, so it comes back as it was.
    const std::vector<uint8_t> header = encodeHeader(reply.header.packet, reply.header.type);
    std::copy(header.begin(), header.end(), bytes.begin());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> stream(data, size);
    std::vector<std::unique_ptr<T3DData>> items;
    while (!stream.empty()) {
        const ReplyDecoding decoded = decodeReply(stream);
        if (decoded.status == DecodeStatus::malformed && decoded.error.empty()) std::abort();
        if (decoded.status != DecodeStatus::complete) break;
        if (decoded.size == 0 || decoded.size > stream.size()) std::abort();
        const std::vector<uint8_t> again = encodeAgain(decoded.reply);
        if (!std::equal(again.begin(), again.end(), stream.begin(), stream.begin() + decoded.size) ||
            again.size() != decoded.size)
            std::abort();
        if (decoded.reply.isInfo()) items = makeInfoItems(decoded.reply.entries);
        if (decoded.reply.isData() && !items.empty())
            decodeItems(items.front().get(), decoded.reply.values.data(), static_cast<int>(decoded.reply.values.size()));
        stream = stream.subspan(decoded.size);
    }
    return 0;
}
