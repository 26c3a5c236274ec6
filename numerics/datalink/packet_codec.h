#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/datalink/data_link_types.h"

// The packets of the real-time 3-D data link, byte for byte. Integers are int32 and values
// float64, both little-endian whatever the machine; texts go as an int32 length and that many
// bytes, without a terminating zero. Every packet starts with the header {packet kind, message
// type}; requests and the close reply are the header alone.
namespace movalt::datalink {

constexpr size_t kHeaderSize = 8;
constexpr int32_t kRequest = 0;
constexpr int32_t kReply = 1;
// A peer's packet kind that ends the link as a close does.
constexpr int32_t kReceivedClose = 4;

// Bounds on what a reply may claim, so that a hostile or broken peer cannot make a receiver
// allocate or wait for more than a real recording sends: an entry is read into a buffer of 256
// bytes with its terminating zero.
constexpr int32_t kMaxReplyCount = 100000;
constexpr int32_t kMaxEntryLength = 255;

struct PacketHeader {
    int32_t packet = 0;
    int32_t type = 0;
};

std::vector<uint8_t> encodeHeader(int32_t packet, int32_t type);
// {packet, 0}.
std::vector<uint8_t> encodeRequest(EPacket packet);
// {0, 1}.
std::vector<uint8_t> encodeCloseReply();
// {1, 1, count}: the start of an info reply, followed by count entries.
std::vector<uint8_t> encodeInfoReplyStart(int32_t count);
// The entry's length and its bytes.
std::vector<uint8_t> encodeInfoEntry(std::string_view text);
// The whole info reply.
std::vector<uint8_t> encodeInfoReply(const std::vector<std::string>& entries);
// {2, 1, values.size()} and the values.
std::vector<uint8_t> encodeDataReply(std::span<const double> values);

// The header at the start of bytes, none while fewer than 8 bytes are there.
std::optional<PacketHeader> decodeHeader(std::span<const uint8_t> bytes);

// A reply as a client receives it.
struct Reply {
    PacketHeader header;
    std::vector<std::string> entries;  // an info reply's
    std::vector<double> values;        // a data reply's

    bool isClose() const { return header.packet == PK_CLOSE || header.packet == kReceivedClose; }
    bool isInfo() const { return header.packet == PK_INFO; }
    bool isData() const { return header.packet == PK_DATA; }
};

enum class DecodeStatus {
    complete,    // reply and size are set
    incomplete,  // the bytes so far start a reply: wait for more
    malformed,   // the bytes cannot start a reply: error says why
};

struct ReplyDecoding {
    DecodeStatus status = DecodeStatus::incomplete;
    size_t size = 0;  // the bytes the reply took, when complete
    Reply reply;
    std::string error;
};

// The reply at the start of bytes, which may hold the start of the next one too. A packet kind of
// 0 or 4 is a close reply whatever its type; an info reply must be of type 1, a data reply may be
// of any type. Counts and lengths are checked against the bounds above and against the bytes
// present before anything is kept.
ReplyDecoding decodeReply(std::span<const uint8_t> bytes);

}  // namespace movalt::datalink
