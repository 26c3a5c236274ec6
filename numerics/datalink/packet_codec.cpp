/*
 * Builds the link's packets as byte vectors and reads replies back out of a receive buffer that
 * may hold only part of one. Encoding appends to a vector, header first, then a count, then the
 * contents. Decoding reads the header, picks a body decoder by packet kind and walks the rest with
 * one reader whose position becomes the reply's size. No state survives between calls, so after an
 * incomplete result the caller passes the same bytes again from the start, with more behind them.
 */
#include "numerics/datalink/packet_codec.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace movalt::datalink {

namespace {

void appendInt32(std::vector<uint8_t>& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    // Shifting instead of copying memory keeps the byte order the same on any host: 258 goes out
    // as 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

void appendFloat64(std::vector<uint8_t>& out, double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

int32_t int32At(const uint8_t* bytes)
{
    // The top byte is widened to unsigned first, because a promoted int shifted by 24 would run
    // into the sign bit for bytes from 128 up.
    const uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(bits);
}

double float64At(const uint8_t* bytes)
{
    uint64_t bits = 0;
    // Goes from the last byte down, so that byte 0 ends up in the lowest eight bits.
    for (int k = 7; k >= 0; --k) bits = bits << 8 | bytes[k];
    return std::bit_cast<double>(bits);
}

// A count or a length that goes on the wire as an int32.
int32_t wireCount(size_t count, const char* what)
{
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error(std::string("data link: too many ") + what + " for one packet");
    return static_cast<int32_t>(count);
}

// Reads a reply's body after its header, never past the bytes given.
class BodyReader {
public:
    // Needs at least a whole header in bytes; with fewer, the subtraction in has() would wrap
    // round to a huge number.
    explicit BodyReader(std::span<const uint8_t> bytes) : bytes_(bytes), pos_(kHeaderSize) {}

    // Subtracts from the size rather than adding to the position, so a large count cannot overflow
    // the test. The read methods below check nothing themselves: each read must follow a has()
    // that covers it.
    bool has(size_t count) const { return bytes_.size() - pos_ >= count; }
    size_t position() const { return pos_; }
    int32_t int32()
    {
        const int32_t value = int32At(bytes_.data() + pos_);
        pos_ += 4;
        return value;
    }
    double float64()
    {
        const double value = float64At(bytes_.data() + pos_);
        pos_ += 8;
        return value;
    }
    std::string text(size_t length)
    {
        std::string value(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return value;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_;
};

// Starts from an empty reply, so nothing read before the error, not even the header, reaches the
// caller.
ReplyDecoding malformed(std::string error)
{
    ReplyDecoding result;
    result.status = DecodeStatus::malformed;
    result.error = std::move(error);
    return result;
}

// The count that follows the header of an info or a data reply, checked; none while it has not
// arrived, or the error.
std::optional<int32_t> readCount(BodyReader& reader, const char* reply, const char* things, std::string& error)
{
    // No count and an empty error together mean "wait for more". A count out of bounds is still
    // returned along with its error, so callers must look at the error before they use the count.
    if (!reader.has(4)) return std::nullopt;
    const int32_t count = reader.int32();
    if (count < 0)
        error = std::string(reply) + " with a negative count of " + things + " (" + std::to_string(count) + ")";
    else if (count > kMaxReplyCount)
        error = std::string(reply) + " with " + std::to_string(count) + ' ' + things + " (at most " +
                std::to_string(kMaxReplyCount) + ")";
    return count;
}

ReplyDecoding decodeInfoBody(BodyReader& reader, ReplyDecoding result)
{
    if (result.reply.header.type != kReply)
        return malformed("info packet that is not a reply (type " + std::to_string(result.reply.header.type) + ")");
    std::string error;
    const std::optional<int32_t> count = readCount(reader, "info reply", "entries", error);
    if (!error.empty()) return malformed(error);
    // The status is still the initial incomplete here, so returning the result as it stands asks
    // for more bytes.
    if (!count) return result;
    // Entries are kept only once their bytes are there, so a claimed count costs nothing.
    for (int32_t index = 0; index < *count; ++index) {
        if (!reader.has(4)) return result;
        const int32_t length = reader.int32();
        if (length < 0 || length > kMaxEntryLength)
            return malformed("info entry " + std::to_string(index) + " of length " + std::to_string(length) +
                             " (0 to " + std::to_string(kMaxEntryLength) + " bytes)");
        // Leaving here hands back the entries read so far with an incomplete status and a size of
        // 0; they are read afresh on the next call.
        if (!reader.has(static_cast<size_t>(length))) return result;
        result.reply.entries.push_back(reader.text(static_cast<size_t>(length)));
    }
    result.status = DecodeStatus::complete;
    return result;
}

ReplyDecoding decodeDataBody(BodyReader& reader, ReplyDecoding result)
{
    std::string error;
    const std::optional<int32_t> count = readCount(reader, "data reply", "values", error);
    if (!error.empty()) return malformed(error);
    // Values are taken all or none, unlike entries, because the count alone gives their total
    // length. The bound on the count keeps the product small, at most 800000 bytes. A count of 0
    // passes and gives a complete reply without values.
    if (!count || !reader.has(static_cast<size_t>(*count) * 8)) return result;
    result.reply.values.reserve(static_cast<size_t>(*count));
    for (int32_t index = 0; index < *count; ++index) result.reply.values.push_back(reader.float64());
    result.status = DecodeStatus::complete;
    return result;
}

}  // namespace

std::vector<uint8_t> encodeHeader(int32_t packet, int32_t type)
{
    std::vector<uint8_t> out;
    appendInt32(out, packet);
    appendInt32(out, type);
    return out;
}

std::vector<uint8_t> encodeRequest(EPacket packet)
{
    return encodeHeader(packet, kRequest);
}

std::vector<uint8_t> encodeCloseReply()
{
    return encodeHeader(PK_CLOSE, kReply);
}

std::vector<uint8_t> encodeInfoReplyStart(int32_t count)
{
    std::vector<uint8_t> out = encodeHeader(PK_INFO, kReply);
    appendInt32(out, count);
    return out;
}

std::vector<uint8_t> encodeInfoEntry(std::string_view text)
{
    std::vector<uint8_t> out;
    out.reserve(4 + text.size());
    appendInt32(out, wireCount(text.size(), "bytes in an entry"));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

std::vector<uint8_t> encodeInfoReply(const std::vector<std::string>& entries)
{
    std::vector<uint8_t> out = encodeInfoReplyStart(wireCount(entries.size(), "entries"));
    for (const std::string& entry : entries) {
        const std::vector<uint8_t> bytes = encodeInfoEntry(entry);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::vector<uint8_t> encodeDataReply(std::span<const double> values)
{
    std::vector<uint8_t> out = encodeHeader(PK_DATA, kReply);
    out.reserve(kHeaderSize + 4 + 8 * values.size());
    appendInt32(out, wireCount(values.size(), "values"));
    for (const double value : values) appendFloat64(out, value);
    return out;
}

std::optional<PacketHeader> decodeHeader(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kHeaderSize) return std::nullopt;
    return PacketHeader{int32At(bytes.data()), int32At(bytes.data() + 4)};
}

ReplyDecoding decodeReply(std::span<const uint8_t> bytes)
{
    ReplyDecoding result;
    const std::optional<PacketHeader> header = decodeHeader(bytes);
    if (!header) return result;
    result.reply.header = *header;
    BodyReader reader(bytes);
    if (result.reply.isClose()) {
        result.status = DecodeStatus::complete;
    } else if (result.reply.isInfo()) {
        // The result is moved into the decoder's parameter before the return value is assigned
        // back, so reusing the same variable is sound.
        result = decodeInfoBody(reader, std::move(result));
    } else if (result.reply.isData()) {
        result = decodeDataBody(reader, std::move(result));
    } else {
        return malformed("packet of unknown kind " + std::to_string(header->packet));
    }
    // The size tells the caller how many bytes to drop before the next reply: a data reply with 2
    // values takes 8 + 4 + 16 = 28, a close reply just the 8 of its header.
    if (result.status == DecodeStatus::complete) result.size = reader.position();
    return result;
}

}  // namespace movalt::datalink
