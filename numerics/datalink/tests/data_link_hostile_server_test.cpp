// Peers that break the rules against the server, pumped on the test's own thread as a host's
// single event loop would: each loses its own connection at most, and the others are served.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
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
    explicit HostilePeers(const DataLinkServerSettings& settings = peerSettings())
        : settings_(settings), server_(settings, [this](auto id, int32_t kind) { answer(id, kind); })
    {
        EXPECT_TRUE(server_.IsOk()) << server_.GetErrorText() << " " << server_.GetErrorDetail();
    }

    static DataLinkServerSettings peerSettings()
    {
        DataLinkServerSettings settings;
        settings.bindAddress = "127.0.0.1";
        settings.maxQueuedBytes = kQueueLimit;
        return settings;
    }

    virtual void answer(T3DSocketServer::ConnectionId id, int32_t kind)
    {
        if (kind == PK_DATA) server_.ReplyData(id, std::vector<double>(kValuesPerFrame, 1.5));
    }

    void pump()
    {
        server_.pump(5);
        // Nothing a peer does may hold more than its queue and a part request per connection, nor
        // all of them together more than the total and their part requests.
        const size_t connections = server_.connectionCount();
        ASSERT_LE(server_.bufferedBytes(), connections * (settings_.maxQueuedBytes + kHeaderSize));
        ASSERT_LE(server_.bufferedBytes(), settings_.maxTotalQueuedBytes + connections * kHeaderSize);
    }

    // Sends count data requests at once.
    static bool sendRequests(const platform::SocketHandle& peer, int count)
    {
        std::vector<uint8_t> requests;
        for (int i = 0; i < count; ++i) {
            const std::vector<uint8_t> request = encodeRequest(PK_DATA);
            requests.insert(requests.end(), request.begin(), request.end());
        }
        return sendAll(peer, requests);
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

    const DataLinkServerSettings settings_;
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
    ASSERT_TRUE(sendRequests(greedy, 2000));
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

// Peers that never read, with room for a few hundred kilobytes of replies for all of them together
// and more than that for each.
class PeersThatNeverRead : public HostilePeers {
protected:
    static constexpr size_t kTotal = 1024 * 1024;
    PeersThatNeverRead() : HostilePeers(settings()) {}
    static DataLinkServerSettings settings()
    {
        DataLinkServerSettings settings = peerSettings();
        settings.maxQueuedBytes = 64 * kTotal;
        settings.maxTotalQueuedBytes = kTotal;
        return settings;
    }
};

TEST_F(PeersThatNeverRead, TheSlowestPeerIsClosedWhenTheRepliesOfAllWouldPassTheirBound)
{
    // Requests in batches (as long as the peer is connected), the server pumped between them,
    // until done() holds.
    auto flood = [&](const platform::SocketHandle& peer, const std::function<bool()>& done) {
        bool connected = true;
        return within(
            [&] {
                if (connected) connected = sendRequests(peer, 50);
                for (int round = 0; round < 10; ++round) pump();
            },
            done);
    };
    platform::SocketHandle reader = connectLoopback(server_.GetPort());
    // The system's socket buffers take their part of the replies first; then the server holds the
    // rest, until this one holds more than half the bound.
    platform::SocketHandle slowest = connectLoopback(server_.GetPort());
    ASSERT_TRUE(flood(slowest, [&] { return server_.bufferedBytes() > kTotal / 2; }));

    // A second one floods: before their replies together pass the bound, the first, which holds
    // more, is closed, and the one who reads is served all along.
    platform::SocketHandle second = connectLoopback(server_.GetPort());
    ASSERT_TRUE(within([&] { pump(); }, [&] { return server_.connectionCount() == 3; }));
    ASSERT_TRUE(flood(second, [&] { return server_.connectionCount() == 2; }));
    EXPECT_TRUE(closes(slowest));
    std::vector<uint8_t> ignored;
    EXPECT_TRUE(readInto(second, ignored)) << "the second one is still connected";
    ASSERT_TRUE(sendAll(reader, encodeRequest(PK_DATA)));
    EXPECT_TRUE(receivesReplies(reader, 1));

    // However many come, what they hold stays under the bound (pump() checks it at every round):
    // one of them is closed in turn.
    std::vector<platform::SocketHandle> crowd;
    for (int i = 0; i < 4; ++i) {
        crowd.push_back(connectLoopback(server_.GetPort()));
        ASSERT_TRUE(within([&] { pump(); }, [&] { return server_.connectionCount() == 3; }));
        EXPECT_TRUE(flood(crowd.back(), [&] { return server_.connectionCount() == 2; })) << i;
    }
    EXPECT_TRUE(servesAWellBehavedClient());
}

// A peer with room for all its replies (the default 64 MiB) that stops reading them for a while.
class PausingPeer : public HostilePeers {
protected:
    PausingPeer() : HostilePeers(settings()) {}
    static DataLinkServerSettings settings()
    {
        DataLinkServerSettings settings = peerSettings();
        settings.maxQueuedBytes = DataLinkServerSettings().maxQueuedBytes;
        return settings;
    }
};

TEST_F(PausingPeer, IsNotReadFromWhileItDoesNotReadAndLosesNoReplyWhenItReadsAgain)
{
    // 24 MB of replies: the server stops taking its requests once it holds about a megabyte of
    // them, rather than making them all.
    constexpr int requests = 5000;
    platform::SocketHandle peer = connectLoopback(server_.GetPort());
    for (int sent = 0; sent < requests; sent += 100) {
        platform::waitWritable(peer, 20);
        ASSERT_TRUE(sendRequests(peer, 100));
        for (int round = 0; round < 5; ++round) pump();
        ASSERT_LT(server_.bufferedBytes(), size_t{4} << 20);
    }
    EXPECT_TRUE(servesAWellBehavedClient());
    EXPECT_TRUE(receivesReplies(peer, requests)) << "every request is answered in the end";
}

// Peers that connect and say nothing, or half a request, with a short time-out.
class SilentPeers : public HostilePeers {
protected:
    static constexpr std::chrono::milliseconds kTimeout{300};
    SilentPeers() : HostilePeers(settings()) {}
    static DataLinkServerSettings settings()
    {
        DataLinkServerSettings settings = peerSettings();
        settings.idleTimeout = kTimeout;
        return settings;
    }
};

TEST_F(SilentPeers, ArePutOutAfterTheTimeOutWhileTalkingPeersStay)
{
    platform::SocketHandle silent = connectLoopback(server_.GetPort());
    platform::SocketHandle half = connectLoopback(server_.GetPort());
    platform::SocketHandle talking = connectLoopback(server_.GetPort());
    const std::vector<uint8_t> request = encodeRequest(PK_DATA);
    ASSERT_TRUE(sendAll(half, std::span(request).first(5)));
    ASSERT_TRUE(within([&] { pump(); }, [&] { return server_.connectionCount() == 3; }));

    // The talking peer asks for a frame four times a time-out, and keeps its connection.
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (std::chrono::steady_clock::now() - start < 4 * kTimeout) {
        ASSERT_TRUE(sendAll(talking, encodeRequest(PK_DATA)));
        ASSERT_TRUE(receivesReplies(talking, 1)) << "after " << frames << " frames";
        ++frames;
        std::this_thread::sleep_for(kTimeout / 6);
    }
    EXPECT_TRUE(closes(silent));
    EXPECT_TRUE(closes(half));
    EXPECT_EQ(server_.connectionCount(), 1u);
}

// A program's own exchange beside the requests: the request 7 is followed by four bytes, which the
// server sends back.
class RawData : public HostilePeers {
protected:
    void answer(T3DSocketServer::ConnectionId id, int32_t kind) override
    {
        if (kind != 7) return;
        lastId_ = id;
        char text[4];
        int n = sizeof text;
        if (server_.ReadData(id, text, n) && n > 0) server_.WriteData(id, text, n);
    }
    T3DSocketServer::ConnectionId lastId_ = 0;
};

TEST_F(RawData, ReadDataTakesWhatFollowsARequestAndWriteDataSendsBytes)
{
    platform::SocketHandle peer = connectLoopback(server_.GetPort());
    std::vector<uint8_t> bytes = bytesOf({7, 0});
    for (const char c : std::string("pingpong")) bytes.push_back(static_cast<uint8_t>(c));
    std::vector<uint8_t> request = bytesOf({7, 0});
    bytes.insert(bytes.end(), request.begin(), request.end());
    ASSERT_TRUE(sendAll(peer, bytes));
    std::vector<uint8_t> echoed;
    ASSERT_TRUE(within([&] { pump(); readInto(peer, echoed); }, [&] { return echoed.size() >= 4; }));
    EXPECT_EQ(std::string(echoed.begin(), echoed.end()), "ping");
    // "pong" is not a request: the connection ends there, and so does the exchange.
    EXPECT_TRUE(closes(peer));

    char buffer[8];
    int n = sizeof buffer;
    EXPECT_FALSE(server_.ReadData(lastId_, buffer, n)) << "a connection that is gone";
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(server_.WriteData(lastId_, "x", 1));
    EXPECT_EQ(server_.GetErrorText(), "");
}

TEST_F(RawData, AFailingSocketIsReportedByReadAndWrite)
{
    for (const bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "read" : "write");
        platform::SocketHandle peer = connectLoopback(server_.GetPort());
        ASSERT_TRUE(sendAll(peer, bytesOf({7, 0})));
        const T3DSocketServer::ConnectionId before = lastId_;
        ASSERT_TRUE(within([&] { pump(); }, [&] { return lastId_ != before; }));
        // The peer resets the connection, which the server sees at its next read or write.
        const linger reset{1, 0};
        ASSERT_EQ(::setsockopt(peer.fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
        peer.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (reading) {
            char buffer[4];
            int n = sizeof buffer;
            EXPECT_FALSE(server_.ReadData(lastId_, buffer, n));
            EXPECT_EQ(server_.GetErrorText(), "Error trying to read data.");
        } else {
            const std::string block(256 * 1024, 'x');
            EXPECT_FALSE(server_.WriteData(lastId_, block.data(), static_cast<int>(block.size())));
            EXPECT_EQ(server_.GetErrorText(), "Error trying to write data.");
        }
        pump();
        EXPECT_EQ(server_.connectionCount(), 0u);
    }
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
