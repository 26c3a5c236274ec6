#include "numerics/datalink/packet_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

using namespace movalt::datalink;

namespace {

std::vector<uint8_t> hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ' ') continue;
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        ++i;
    }
    return bytes;
}

std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(PacketCodec, RequestsAndCloseReplyAreTheHeaderAlone)
{
    EXPECT_EQ(encodeRequest(PK_CLOSE), hex("00000000 00000000"));
    EXPECT_EQ(encodeRequest(PK_INFO), hex("01000000 00000000"));
    EXPECT_EQ(encodeRequest(PK_DATA), hex("02000000 00000000"));
    EXPECT_EQ(encodeCloseReply(), hex("00000000 01000000"));
    EXPECT_EQ(encodeHeader(-2, 0x01020304), hex("feffffff 04030201"));
}

TEST(PacketCodec, InfoReplyBytes)
{
    // {1, 1}, count 2, then "F<F>" (4 bytes) and "M 1<P-X>" (8 bytes), no terminating zeros.
    EXPECT_EQ(encodeInfoReply({"F<F>", "M 1<P-X>"}),
              hex("01000000 01000000 02000000"
                  "04000000 463c463e"
                  "08000000 4d20313c502d583e"));
    EXPECT_EQ(encodeInfoReplyStart(5), hex("01000000 01000000 05000000"));
    EXPECT_EQ(encodeInfoEntry(""), hex("00000000"));
}

TEST(PacketCodec, DataReplyBytes)
{
    const double values[] = {1.0, -2.5, 0.0};
    EXPECT_EQ(encodeDataReply(values),
              hex("02000000 01000000 03000000"
                  "000000000000f03f 00000000000004c0 0000000000000000"));
    EXPECT_EQ(encodeDataReply({}), hex("02000000 01000000 00000000"));
}

TEST(PacketCodec, HeaderNeedsEightBytes)
{
    const std::vector<uint8_t> bytes = hex("02000000 00000000");
    EXPECT_FALSE(decodeHeader(std::span(bytes).first(7)));
    const std::optional<PacketHeader> header = decodeHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->packet, 2);
    EXPECT_EQ(header->type, 0);
}

TEST(PacketCodec, InfoReplyRoundTripKeepsTextsExactly)
{
    const std::vector<std::string> entries = {"F<F>", "LASI <P-X>", "LASI <P-Y>", "LASI <P-Z>", "",
                                              std::string("a\0b<C>", 6), std::string(255, 'x')};
    const ReplyDecoding decoded = decodeReply(encodeInfoReply(entries));
    ASSERT_EQ(decoded.status, DecodeStatus::complete) << decoded.error;
    EXPECT_TRUE(decoded.reply.isInfo());
    EXPECT_EQ(decoded.reply.entries, entries);
    EXPECT_EQ(decoded.size, encodeInfoReply(entries).size());
}

TEST(PacketCodec, DataReplyRoundTripKeepsEveryBit)
{
    const std::vector<double> values = {0.0, -0.0, 1.5e300, -std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::infinity(), 3.141592653589793};
    const ReplyDecoding decoded = decodeReply(encodeDataReply(values));
    ASSERT_EQ(decoded.status, DecodeStatus::complete) << decoded.error;
    ASSERT_EQ(decoded.reply.values.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint64_t>(decoded.reply.values[i]), std::bit_cast<uint64_t>(values[i])) << i;

    const double nan[] = {std::nan("")};
    EXPECT_TRUE(std::isnan(decodeReply(encodeDataReply(nan)).reply.values.at(0)));
}

TEST(PacketCodec, EveryTruncationWaitsForMoreAndTheRestIsLeftForTheNextReply)
{
    const double values[] = {1.0, 2.0};
    for (const std::vector<uint8_t>& packet :
         {encodeInfoReply({"F<F>", "M1<P-X>", ""}), encodeDataReply(values), encodeCloseReply()}) {
        for (size_t size = 0; size < packet.size(); ++size) {
            const ReplyDecoding part = decodeReply(std::span(packet).first(size));
            EXPECT_EQ(part.status, DecodeStatus::incomplete) << size;
            EXPECT_TRUE(part.reply.values.empty());
        }
        const ReplyDecoding whole = decodeReply(concat(packet, encodeRequest(PK_DATA)));
        ASSERT_EQ(whole.status, DecodeStatus::complete);
        EXPECT_EQ(whole.size, packet.size());
    }
}

TEST(PacketCodec, CloseReplyByKindZeroOrFourWhateverTheType)
{
    for (const char* bytes : {"00000000 01000000", "04000000 01000000", "04000000 07000000", "00000000 00000000"}) {
        const ReplyDecoding decoded = decodeReply(hex(bytes));
        ASSERT_EQ(decoded.status, DecodeStatus::complete) << bytes;
        EXPECT_TRUE(decoded.reply.isClose()) << bytes;
        EXPECT_EQ(decoded.size, 8u);
    }
}

TEST(PacketCodec, DataReplyTypeIsNotChecked)
{
    const ReplyDecoding decoded = decodeReply(hex("02000000 00000000 01000000 000000000000f03f"));
    ASSERT_EQ(decoded.status, DecodeStatus::complete);
    EXPECT_EQ(decoded.reply.values, std::vector<double>{1.0});
}

TEST(PacketCodec, HostileRepliesAreRefusedAtOnceWithAReason)
{
    struct Case {
        const char* bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"03000000 01000000", "unknown kind 3"},
        {"ffffffff 01000000", "unknown kind -1"},
        {"01000000 00000000 00000000", "not a reply"},
        {"01000000 01000000 ffffffff", "negative count"},
        {"01000000 01000000 a1860100", "100001 entries"},
        {"01000000 01000000 ffffff7f", "2147483647 entries"},
        {"01000000 01000000 01000000 ffffffff", "length -1"},
        {"01000000 01000000 01000000 00010000", "length 256"},
        {"01000000 01000000 02000000 01000000 41 10270000", "entry 1 of length 10000"},
        {"02000000 01000000 00000080", "negative count"},
        {"02000000 01000000 ffffff7f", "2147483647 values"},
    };
    for (const Case& c : cases) {
        const ReplyDecoding decoded = decodeReply(hex(c.bytes));
        EXPECT_EQ(decoded.status, DecodeStatus::malformed) << c.bytes;
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.bytes << ": " << decoded.error;
        EXPECT_TRUE(decoded.reply.values.empty());
        EXPECT_EQ(decoded.reply.values.capacity(), 0u) << "nothing allocated for " << c.bytes;
    }
}

TEST(PacketCodec, LargestCountsWaitForTheirBytesWithoutAllocating)
{
    const ReplyDecoding data = decodeReply(hex("02000000 01000000 a0860100 000000000000f03f"));
    EXPECT_EQ(data.status, DecodeStatus::incomplete);
    EXPECT_EQ(data.reply.values.capacity(), 0u);

    const ReplyDecoding info = decodeReply(hex("01000000 01000000 a0860100 01000000 41"));
    EXPECT_EQ(info.status, DecodeStatus::incomplete);
    EXPECT_EQ(info.reply.entries.size(), 1u);
}
