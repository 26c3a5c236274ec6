#pragma once

#include <cstddef>
#include <cstdint>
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
    // "Error on CreateSocket()", "Error on BindSocket()" or "Error on Listen()".
    const std::string& GetErrorText() const { return errorText_; }
    // Which address and port failed and why.
    const std::string& GetErrorDetail() const { return errorDetail_; }
    uint16_t GetPort() const { return port_; }

    // Waits up to timeoutMs for events on the listening socket and the connections, then
    // accepts, reads, answers and writes what is ready; returns after one round.
    void pump(int timeoutMs);

    // The replies are queued for the connection and sent as it takes them; false for a
    // connection that is not (or no longer) there.
    bool StartReplyInfo(ConnectionId id, int32_t count);
    bool SendOneInfo(ConnectionId id, std::string_view text);
    bool ReplyData(ConnectionId id, std::span<const double> values);
    bool SendClose(ConnectionId id);
    void Close(ConnectionId id);

    size_t connectionCount() const { return connections_.size(); }
    // Bytes held for all connections, received and not yet sent.
    size_t bufferedBytes() const;

private:
    struct Connection {
        platform::SocketHandle socket;
        std::vector<uint8_t> input;   // less than one request
        std::vector<uint8_t> output;  // queued from outputStart on
        size_t outputStart = 0;
        bool closing = false;
    };

    void acceptPending();
    void readRequests(ConnectionId id, Connection& connection);
    void flush(Connection& connection);
    bool queue(ConnectionId id, const std::vector<uint8_t>& bytes);
    void dropClosed();

    DataLinkServerSettings settings_;
    RequestHandler handler_;
    platform::SocketHandle listener_;
    std::map<ConnectionId, Connection> connections_;
    ConnectionId nextId_ = 1;
    uint16_t port_ = 0;
    bool ok_ = false;
    std::string errorText_;
    std::string errorDetail_;
};

}  // namespace movalt::datalink
