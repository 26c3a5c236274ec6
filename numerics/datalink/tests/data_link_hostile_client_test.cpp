// Servers that break the rules against the client manager: a scripted peer on its own thread
// answers each request with the next bytes of its script.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "numerics/datalink/data_link_client.h"
#include "numerics/datalink/tcp_client_manager.h"
#include "numerics/datalink/tests/data_link_peers.h"

namespace movalt::datalink {
namespace {

using namespace movalt::datalink::testing;

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Each word is the tail of an encoded info reply start, whose last four bytes are its count, so
// the codec sets the byte order here too. int32s({10000}) gives four bytes, with no header before
// them.
std::vector<uint8_t> int32s(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> out;
    for (const int32_t word : words) {
        const std::vector<uint8_t> bytes = encodeInfoReplyStart(word);
        out.insert(out.end(), bytes.end() - 4, bytes.end());
    }
    return out;
}

// One frame item and the three axes of one marker. The four entries match the four values of
// kFrame: 7.0 is the frame number, the rest are x, y and z.
const std::vector<std::string> kEntries{"Frame<F>", "M<P-X>", "M<P-Y>", "M<P-Z>"};
const std::vector<double> kFrame{7.0, 1.5, -2.5, 3.25};

// Answers the requests of one connection with the replies in order, then keeps the connection
// open (or closes it) until the test ends.
class ScriptedServer {
public:
    ScriptedServer(std::vector<std::vector<uint8_t>> replies, bool byteByByte = false, bool closeAtEnd = false)
        : listener_(std::move(platform::listenTcp("127.0.0.1", 0, 5).socket)), port_(platform::localPort(listener_))
    {
        // The script and flags are copied into the thread, which outlives the constructor's
        // parameters. The listener is already open, so a client may connect before the thread
        // first accepts.
        peer_ = std::thread([=, this] { serve(replies, byteByByte, closeAtEnd); });
    }
    ~ScriptedServer()
    {
        // Every loop in serve() looks at stop_, so the flag has to be set before the join, or the
        // join would wait on a thread that is still holding its connection open.
        stop_ = true;
        peer_.join();
    }
    uint16_t port() const { return port_; }

private:
    void serve(const std::vector<std::vector<uint8_t>>& replies, bool byteByByte, bool closeAtEnd)
    {
        platform::SocketHandle connection;
        // Also ends on stop_, so that a test whose client never connects doesn't sit out the full
        // patience.
        if (!within([&] { platform::waitReadable(listener_, 10); connection = platform::acceptConnection(listener_); },
                    [&] { return connection.valid() || stop_; }))
            return;
        std::vector<uint8_t> requests;
        for (const std::vector<uint8_t>& reply : replies) {
            // One request per reply.
            if (!within([&] { platform::waitReadable(connection, 10); readInto(connection, requests); },
                        [&] { return requests.size() >= kHeaderSize || stop_; }))
                return;
            // The wait above also succeeds on stop_, when requests may hold less than a header.
            // Erasing kHeaderSize bytes would then run past the end.
            if (stop_) return;
            // Takes one header only; a further request that arrived with it stays and counts for
            // the next reply. The contents aren't looked at, so the script answers whatever was
            // asked.
            requests.erase(requests.begin(), requests.begin() + kHeaderSize);
            if (byteByByte) {
                // Separate sends let the client see a header or a value in pieces, which it has to
                // put together.
                for (const uint8_t byte : reply) sendAll(connection, std::span(&byte, 1));
            } else {
                sendAll(connection, reply);
            }
        }
        if (closeAtEnd) connection.reset();
        // The connection is local to this function, so staying in the loop is what keeps it open.
        // No further connection is accepted, and waiting on the listener paces the loop.
        while (!stop_) {
            platform::waitReadable(listener_, 10);
            readInto(connection, requests);
        }
    }

    // Declared before port_, whose initializer asks this socket for the port the system chose.
    platform::SocketHandle listener_;
    uint16_t port_;
    std::atomic<bool> stop_{false};
    std::thread peer_;
};

TEST(DataLinkClient, ReadsRepliesThatArriveByteByByteAndLetsGoOnAClose)
{
    ScriptedServer server({encodeInfoReply(kEntries), encodeDataReply(kFrame), encodeHeader(kReceivedClose, 1)},
                          true);
    TCPClientManager client;
    // With the pause after each request, as for a server that answers slowly.
    ASSERT_TRUE(client.Initialize("127.0.0.1", server.port(), true)) << client.GetErrorText();
    double out[6];
    int dim = 0;
    EDataType type = DT_NONE;
    // Item 0 is the frame number and item 1 the marker, so the values expected are kFrame without
    // its first: 1.5, -2.5, 3.25.
    ASSERT_TRUE(client.GetValues(1, out, dim, type));
    EXPECT_EQ(dim, 3);
    EXPECT_EQ(type, DT_MARKER);
    EXPECT_EQ(std::vector<double>(out, out + 3), std::vector<double>(kFrame.begin() + 1, kFrame.end()));
    // Initialize used up the info and the first data reply, so this request is answered by the
    // close.
    EXPECT_FALSE(client.GetData(true));
    EXPECT_FALSE(client.IsConnected());
}

TEST(DataLinkClient, ABrokenOrHostileServerGivesAClearErrorAndNoConnection)
{
    const std::vector<uint8_t> goodInfo = encodeInfoReply(kEntries);
    const struct {
        const char* what;
        // One inner vector per request. Where goodInfo comes first the info is accepted and the
        // fault lies in the first data reply, which Initialize asks for as well. The reply of
        // another size carries two values where the list has four entries.
        std::vector<std::vector<uint8_t>> replies;
        bool closeAtEnd;
        // The exact text tells a reply refused for its contents from one merely waited for: a huge
        // count has nothing behind it, and must give "Bad Packet" rather than a time-out. An empty
        // list fails with no text at all.
        const char* error;
        // Enough for a reply to arrive when the case ends on its contents; few when it ends by
        // running out of repeats.
        long retries = 20000;
    } cases[] = {
        {"no entries", {encodeInfoReply({})}, false, ""},
        {"a huge entry count", {join({encodeHeader(PK_INFO, 1), int32s({0x7fffffff})})}, false, "Bad Packet"},
        {"a negative entry count", {join({encodeHeader(PK_INFO, 1), int32s({-5})})}, false, "Bad Packet"},
        {"an entry of 10000 bytes", {join({encodeInfoReplyStart(1), int32s({10000})})}, false, "Bad Packet"},
        {"an entry of -1 bytes", {join({encodeInfoReplyStart(1), int32s({-1})})}, false, "Bad Packet"},
        {"a huge value count",
         {goodInfo, join({encodeHeader(PK_DATA, 1), int32s({0x7fffffff})})}, false, "Bad Packet"},
        {"a packet of unknown kind", {encodeHeader(9, 1)}, false, "Bad Packet"},
        {"a reply cut in the middle", {std::vector<uint8_t>(goodInfo.begin(), goodInfo.begin() + 20)}, true,
         "Error Recieving"},
        {"a data reply of another size", {goodInfo, encodeDataReply(std::vector<double>{1.0, 2.0})}, false,
         "Recieve Data Time Out", 2000},
        {"a server that says nothing", {}, false, "Recieve Info Time Out", 50},
        {"a close instead of the info", {encodeHeader(kReceivedClose, 1)}, false, "Recieve Info Time Out", 50},
    };
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        ScriptedServer server(hostile.replies, false, hostile.closeAtEnd);
        TCPClientManager client;
        EXPECT_FALSE(client.Initialize("127.0.0.1", server.port(), false, hostile.retries));
        // Read before GetData below, so the text is the one Initialize left.
        EXPECT_EQ(client.GetErrorText(), hostile.error);
        EXPECT_FALSE(client.IsConnected());
        EXPECT_FALSE(client.GetData(true));
    }
}

TEST(DataLinkClient, CheckHeaderTakesTheNextHeaderAndSaysWhatIsWrongWithIt)
{
    // Named because the half header needs both its iterators from the same vector.
    const std::vector<uint8_t> close = encodeCloseReply();
    const struct {
        const char* what;
        std::vector<uint8_t> reply;
        EPacket expected;
        bool ok;
        // "Bad Reply Type" is for a proper reply of another kind, "Bad Packet" for a header that
        // isn't a reply.
        const char* error;
    } cases[] = {
        {"the info reply expected", encodeInfoReply(kEntries), PK_INFO, true, ""},
        {"a data reply for an info", encodeDataReply(kFrame), PK_INFO, false, "Bad Reply Type"},
        {"a close for data", encodeCloseReply(), PK_DATA, false, "Bad Reply Type"},
        {"a request instead of a reply", encodeRequest(PK_DATA), PK_DATA, false, "Bad Packet"},
        {"half a header", std::vector<uint8_t>(close.begin(), close.begin() + 5), PK_CLOSE, false, "Error Recieving"},
        {"nothing", {}, PK_DATA, false, "Error Recieving"},
    };
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.what);
        ScriptedServer server({reply.reply});
        T3DSocketClient client("127.0.0.1", server.port());
        // The request only prompts the server to send its script; its kind plays no part in what
        // comes back.
        ASSERT_TRUE(client.request(PK_INFO, 5000)) << client.GetErrorText();
        // A reply shorter than a header on a connection that stays open can only end by time-out,
        // so those cases get 200 instead of 5000.
        EXPECT_EQ(client.check_header(reply.expected, reply.reply.size() >= kHeaderSize ? 5000 : 200), reply.ok);
        EXPECT_EQ(client.GetErrorText(), reply.error);
    }

    // Only the header is taken: the rest of the reply is still there to be read.
    ScriptedServer server({join({close, encodeDataReply(kFrame)})});
    T3DSocketClient client("127.0.0.1", server.port());
    ASSERT_TRUE(client.request(PK_DATA, 5000));
    EXPECT_TRUE(client.check_header(PK_CLOSE, 5000));
    std::vector<double> values(kFrame.size());
    bool closed = true;
    // Succeeds only if check_header left the stream at the first byte of the data reply.
    EXPECT_TRUE(client.recieve_data(values, closed, 5000));
    EXPECT_EQ(values, kFrame);
}

TEST(DataLinkClient, SendInfoSendsTheInfoReplyHeader)
{
    const platform::SocketResult listening = platform::listenTcp("127.0.0.1", 0, 5);
    // Connects before anything accepts: the system completes the connection from the listen
    // backlog, so one thread can play both ends.
    T3DSocketClient client("127.0.0.1", platform::localPort(listening.socket));
    platform::SocketHandle peer;
    ASSERT_TRUE(within([&] { platform::waitReadable(listening.socket, 10); peer = platform::acceptConnection(listening.socket); },
                       [&] { return peer.valid(); }));
    client.send_info(5000);
    EXPECT_EQ(client.GetErrorText(), "");
    std::vector<uint8_t> received;
    ASSERT_TRUE(within([&] { platform::waitReadable(peer, 10); readInto(peer, received); },
                       [&] { return received.size() >= kHeaderSize; }));
    EXPECT_EQ(received, encodeHeader(PK_INFO, kReply));

    T3DSocketClient unconnected("localhost", 1);
    unconnected.send_info(100);
    EXPECT_EQ(unconnected.GetErrorText(), "Error Requesting");
}

TEST(DataLinkClient, ARefusedConnectionIsAConnectError)
{
    uint16_t closedPort = 0;
    {
        // Port 0 lets the system pick a free port. The listener closes at the end of the block,
        // leaving a port number where nothing listens.
        const platform::SocketResult listening = platform::listenTcp("127.0.0.1", 0, 5);
        closedPort = platform::localPort(listening.socket);
    }
    TCPClientManager client;
    EXPECT_FALSE(client.Initialize("127.0.0.1", closedPort, false));
    EXPECT_EQ(client.GetErrorText(), "Error on Connect");
}

TEST(DataLinkClient, HostsThatAreNotDottedAddressesAreRefusedBeforeConnecting)
{
    // Some address parsers accept short forms such as "127.0.0", and 256 is one past the largest
    // part. Each must fail at the conversion, not with the connect error.
    for (const char* host : {"localhost", "127.0.0", "127.0.0.1.5", "::1", "1.2.3.256"}) {
        TCPClientManager client;
        EXPECT_FALSE(client.Initialize(host, 1, false, 0)) << host;
        EXPECT_EQ(client.GetErrorText(), "Unable to convert the host name to an address") << host;
    }
}

}  // namespace
}  // namespace movalt::datalink
