#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/datalink/data_link_types.h"
#include "platform/tcp_socket.h"

namespace movalt::datalink {

struct DataLinkServerSettings {
    // An IPv4 address in dotted decimal; empty for all local addresses.
    std::string bindAddress;
    uint16_t port = 0;  // 0 takes a free port
    int backlog = 5;
    // Connections beyond this many are accepted and closed at once, so that the backlog never
    // fills with peers that will not be served.
    size_t maxConnections = 512;
    // Replies queued for a peer that does not read them; beyond this the connection is closed,
    // so a stalled peer costs bounded memory and never holds up the others.
    size_t maxQueuedBytes = size_t{64} << 20;
    // Replies queued for all peers together. A reply that would pass it first closes the peers
    // that hold the most unsent bytes, the slowest readers, until it fits: however many peers stop
    // reading, the server's memory stays bounded and the peers that read are served.
    size_t maxTotalQueuedBytes = size_t{256} << 20;
    // A connection that completes no request and takes no reply for this long is closed: a peer
    // that connects and stays silent, or stops in the middle of a request, would otherwise hold
    // its place for good. Zero or less never closes one.
    std::chrono::milliseconds idleTimeout{60000};
};

// The serving end of the data link. It runs on the thread of its owner's event loop: pump()
// waits for socket events and handles them, calling the request handler for each request that
// a peer sends; the handler answers with the reply functions. A peer that sends anything but
// requests, stops reading or goes away loses its own connection only.
class T3DSocketServer {
public:
    using ConnectionId = uint64_t;
    // The packet kind of a request {kind, 0}; the handler ignores kinds it does not serve.
    using RequestHandler = std::function<void(ConnectionId, int32_t kind)>;

    T3DSocketServer(const DataLinkServerSettings& settings, RequestHandler handler);
    T3DSocketServer(const T3DSocketServer&) = delete;
    T3DSocketServer& operator=(const T3DSocketServer&) = delete;

    bool IsOk() const { return ok_; }
    // "Error on CreateSocket()", "Error on BindSocket()" or "Error on Listen()" when set-up failed;
    // afterwards the last failure of ReadData or WriteData.
    const std::string& GetErrorText() const { return errorText_; }
    // Which address and port failed and why.
    const std::string& GetErrorDetail() const { return errorDetail_; }
    uint16_t GetPort() const { return port_; }

    // Waits up to timeoutMs for events on the listening socket and the connections, then
    // accepts, reads, answers and writes what is ready, and closes the connections idle too long;
    // returns after one round.
    void pump(int timeoutMs);

    // The replies are queued for the connection and sent as it takes them; false for a
    // connection that is not (or no longer) there.
    bool StartReplyInfo(ConnectionId id, int32_t count);
    bool SendOneInfo(ConnectionId id, std::string_view text);
    bool ReplyData(ConnectionId id, std::span<const double> values);
    bool SendClose(ConnectionId id);
    void Close(ConnectionId id);

    // Up to n bytes that the peer sent beyond its requests (within a request handler: what follows
    // the request), first those already received, then what its socket holds, without waiting; n
    // becomes the number taken. False with "Error trying to read data." when the socket fails, and
    // false without a text for a connection that is not there.
    bool ReadData(ConnectionId id, char* buffer, int& n);
    // Queues n bytes for the peer as the replies are. False with "Error trying to write data." when
    // the socket fails or the peer reads too slowly to take them (the connection is then closed),
    // and false without a text for a connection that is not there.
    bool WriteData(ConnectionId id, const char* buffer, int n);

    size_t connectionCount() const { return connections_.size(); }
    // Bytes held for all connections, received and not yet sent.
    size_t bufferedBytes() const;

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        platform::SocketHandle socket;
        std::vector<uint8_t> input;  // received, taken from inputStart on
        size_t inputStart = 0;
        std::deque<std::vector<uint8_t>> output;  // packets to send, the first from outputStart on
        size_t outputStart = 0;
        size_t unsent = 0;
        // When the peer last completed a request or took bytes of a reply.
        Clock::time_point lastActivity;
        bool closing = false;
    };

    void acceptPending();
    void receive(Connection& connection);
    // Whether the connection's requests are answered now: not while its peer leaves too many
    // replies unread.
    static bool mayAnswer(const Connection& connection);
    void answerRequests(ConnectionId id, Connection& connection);
    void flush(Connection& connection);
    bool queue(ConnectionId id, std::vector<uint8_t> bytes);
    // Closes the connections holding the most unsent bytes until bytes more fit in the total.
    void makeRoomFor(size_t bytes);
    void closeConnection(Connection& connection);
    void closeIdle();
    void dropClosed();

    DataLinkServerSettings settings_;
    RequestHandler handler_;
    platform::SocketHandle listener_;
    std::map<ConnectionId, Connection> connections_;
    ConnectionId nextId_ = 1;
    // The unsent bytes of every connection together.
    size_t queuedBytes_ = 0;
    uint16_t port_ = 0;
    bool ok_ = false;
    std::string errorText_;
    std::string errorDetail_;
};

}  // namespace movalt::datalink
