// Peers that break the rules against the server, pumped on the test's own thread as a host's
// single event loop would: each loses its own connection at most, and the others are served.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numerics/datalink/data_link_server.h"
#include "numerics/datalink/tests/data_link_peers.h"

namespace movalt::datalink {
namespace {

using namespace movalt::datalink::testing;

constexpr size_t kQueueLimit = 64 * 1024;
constexpr size_t kValuesPerFrame = 600;

std::vector<uint8_t> bytesOf(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> out;
    for (const int32_t word : words) {
        const std::vector<uint8_t> header = encodeHeader(word, 0);
        out.insert(out.end(), header.begin(), header.begin() + 4);
    }
    return out;
}

class HostilePeers : public ::testing::Test {
protected:
    HostilePeers() : server_(settings(), [this](auto id, int32_t kind) { answer(id, kind); })
    {
        EXPECT_TRUE(server_.IsOk()) << server_.GetErrorText() << " " << server_.GetErrorDetail();
    }

    static DataLinkServerSettings settings()
    {
        DataLinkServerSettings settings;
        settings.bindAddress = "127.0.0.1";
        settings.maxQueuedBytes = kQueueLimit;
        return settings;
    }

    void answer(T3DSocketServer::ConnectionId id, int32_t kind)
    {
        if (kind == PK_DATA) server_.ReplyData(id, std::vector<double>(kValuesPerFrame, 1.5));
    }

    void pump()
    {
        server_.pump(5);
        // Nothing a peer does may hold more than its queue and a part request per connection.
        ASSERT_LE(server_.bufferedBytes(), server_.connectionCount() * (kQueueLimit + kHeaderSize));
    }

    // Counts the data replies that arrive on peer until expected came, pumping the server.
    bool receivesReplies(const platform::SocketHandle& peer, int expected)
    {
        std::vector<uint8_t> buffer;
        int received = 0;
        return within(
            [&] {
                pump();
                readInto(peer, buffer);
                for (ReplyDecoding decoding = decodeReply(buffer); decoding.status == DecodeStatus::complete;
                     decoding = decodeReply(buffer)) {
                    EXPECT_EQ(decoding.reply.values.size(), kValuesPerFrame);
                    buffer.erase(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(decoding.size));
                    ++received;
                }
            },
            [&] { return received >= expected; });
    }

    bool servesAWellBehavedClient()
    {
        platform::SocketHandle good = connectLoopback(server_.GetPort());
        return sendAll(good, encodeRequest(PK_DATA)) && receivesReplies(good, 1);
    }

    // Whether the server closes peer's connection.
    bool closes(const platform::SocketHandle& peer)
    {
        std::vector<uint8_t> ignored;
        bool open = true;
        return within(
            [&] {
                pump();
                platform::waitReadable(peer, 1);
                open = readInto(peer, ignored);
            },
            [&] { return !open; });
    }

    T3DSocketServer server_;
};

TEST_F(HostilePeers, RequestsSplitOrPipelinedAreAllAnswered)
{
    platform::SocketHandle peer = connectLoopback(server_.GetPort());
    const std::vector<uint8_t> request = encodeRequest(PK_DATA);
    ASSERT_TRUE(sendAll(peer, std::span(request).first(3)));
    for (int round = 0; round < 5; ++round) pump();
    ASSERT_TRUE(sendAll(peer, std::span(request).subspan(3)));
    EXPECT_TRUE(receivesReplies(peer, 1));

    std::vector<uint8_t> three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), request.begin(), request.end());
    ASSERT_TRUE(sendAll(peer, three));
    EXPECT_TRUE(receivesReplies(peer, 3));
}

TEST_F(HostilePeers, APeerThatBreaksTheRulesLosesItsOwnConnectionOnly)
{
    platform::SocketHandle bystander = connectLoopback(server_.GetPort());
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"text", {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P', '/', '1', '.', '1', '\r', '\n', '\r', '\n'}},
        {"a reply instead of a request", encodeDataReply(std::vector<double>{1.0})},
        {"a request with a huge type", bytesOf({PK_DATA, 0x7fffffff})},
        {"a request with a negative type", bytesOf({PK_INFO, -1})},
        {"bytes of every value", [] {
             std::vector<uint8_t> all;
             for (int b = 255; b >= 0; --b) all.push_back(static_cast<uint8_t>(b));
             return all;
         }()},
    };
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        platform::SocketHandle peer = connectLoopback(server_.GetPort());
        ASSERT_TRUE(sendAll(peer, hostile.bytes));
        EXPECT_TRUE(closes(peer));
        EXPECT_TRUE(servesAWellBehavedClient());
    }
    // Kinds the program does not serve are its to ignore; the connection stays.
    platform::SocketHandle odd = connectLoopback(server_.GetPort());
    ASSERT_TRUE(sendAll(odd, bytesOf({0x7fffffff, 0, -7, 0})));
    ASSERT_TRUE(sendAll(odd, encodeRequest(PK_DATA)));
    EXPECT_TRUE(receivesReplies(odd, 1));

    ASSERT_TRUE(sendAll(bystander, encodeRequest(PK_DATA)));
    EXPECT_TRUE(receivesReplies(bystander, 1));
}

TEST_F(HostilePeers, APeerCutOffMidRequestOrThatNeverReadsIsDropped)
{
    {
        platform::SocketHandle cut = connectLoopback(server_.GetPort());
        const std::vector<uint8_t> request = encodeRequest(PK_DATA);
        ASSERT_TRUE(sendAll(cut, std::span(request).first(5)));
        for (int round = 0; round < 5; ++round) pump();
    }
    EXPECT_TRUE(within([&] { pump(); }, [&] { return server_.connectionCount() == 0; }));

    // Thousands of requests whose replies are never read would queue megabytes.
    platform::SocketHandle greedy = connectLoopback(server_.GetPort());
    std::vector<uint8_t> requests;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<uint8_t> request = encodeRequest(PK_DATA);
        requests.insert(requests.end(), request.begin(), request.end());
    }
    ASSERT_TRUE(sendAll(greedy, requests));
    EXPECT_TRUE(within([&] { pump(); }, [&] { return server_.connectionCount() == 0; }));
    EXPECT_TRUE(servesAWellBehavedClient());
}

TEST_F(HostilePeers, TwoHundredConnectionsAtOnceAndSilentPeersDoNotStallTheOthers)
{
    const std::vector<uint8_t> request = encodeRequest(PK_DATA);
    std::vector<platform::SocketHandle> crowd;
    for (int i = 0; i < 200; ++i) {
        // Connected as a crowd would, without waiting for each other; the server's loop takes
        // them as fast as they come.
        crowd.push_back(std::move(platform::connectTcp("127.0.0.1", server_.GetPort()).socket));
        ASSERT_TRUE(crowd.back().valid());
        pump();
    }
    EXPECT_TRUE(within([&] { pump(); }, [&] { return server_.connectionCount() == 200; }));
    // Half of them start a request and fall silent.
    for (size_t i = 1; i < crowd.size(); i += 2) ASSERT_TRUE(sendAll(crowd[i], std::span(request).first(4)));
    EXPECT_TRUE(servesAWellBehavedClient());
    for (size_t i = 0; i < crowd.size(); i += 2) ASSERT_TRUE(sendAll(crowd[i], request));
    for (size_t i = 0; i < crowd.size(); i += 2) ASSERT_TRUE(receivesReplies(crowd[i], 1)) << i;
    crowd.clear();
    EXPECT_TRUE(within([&] { pump(); }, [&] { return server_.connectionCount() == 0; }));
}

TEST(DataLinkServerSetUp, AConnectionBeyondTheLimitIsClosedAtOnce)
{
    DataLinkServerSettings settings;
    settings.bindAddress = "127.0.0.1";
    settings.maxConnections = 3;
    T3DSocketServer server(settings, [](auto, int32_t) {});
    ASSERT_TRUE(server.IsOk());
    std::vector<platform::SocketHandle> peers;
    for (int i = 0; i < 4; ++i) peers.push_back(connectLoopback(server.GetPort()));
    std::vector<uint8_t> ignored;
    EXPECT_TRUE(within([&] { server.pump(5); }, [&] { return !readInto(peers.back(), ignored); }));
    EXPECT_EQ(server.connectionCount(), 3u);
}

TEST(DataLinkServerSetUp, ATakenPortOrAnAddressThatCannotBeBoundIsAClearError)
{
    T3DSocketServer first({"127.0.0.1", 0}, [](auto, int32_t) {});
    ASSERT_TRUE(first.IsOk());
    T3DSocketServer second({"127.0.0.1", first.GetPort()}, [](auto, int32_t) {});
    EXPECT_FALSE(second.IsOk());
    EXPECT_EQ(second.GetErrorText(), "Error on BindSocket()");
    EXPECT_NE(second.GetErrorDetail().find("127.0.0.1, port " + std::to_string(first.GetPort())), std::string::npos)
        << second.GetErrorDetail();

    T3DSocketServer named({"localhost", 0}, [](auto, int32_t) {});
    EXPECT_FALSE(named.IsOk());
    EXPECT_EQ(named.GetErrorText(), "Error on BindSocket()");
    EXPECT_NE(named.GetErrorDetail().find("localhost"), std::string::npos);
    named.pump(0);  // a server that failed to start does nothing
}

}  // namespace
}  // namespace movalt::datalink
