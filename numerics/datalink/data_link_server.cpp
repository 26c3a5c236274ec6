#include "numerics/datalink/data_link_server.h"

#include <poll.h>

#include <cerrno>

#include "numerics/datalink/packet_codec.h"

namespace movalt::datalink {

namespace {

// What one connection may take from its socket in one round, so that a flooding peer cannot
// starve the others.
constexpr size_t kReadChunk = 4096;

}  // namespace

T3DSocketServer::T3DSocketServer(const DataLinkServerSettings& settings, RequestHandler handler)
    : settings_(settings), handler_(std::move(handler))
{
    platform::SocketResult listening = platform::listenTcp(settings.bindAddress, settings.port, settings.backlog);
    if (!listening.socket.valid()) {
        switch (listening.failedStep) {
        case platform::SocketResult::Step::create: errorText_ = "Error on CreateSocket()"; break;
        case platform::SocketResult::Step::listen: errorText_ = "Error on Listen()"; break;
        default: errorText_ = "Error on BindSocket()"; break;
        }
        errorDetail_ = listening.error;
        return;
    }
    listener_ = std::move(listening.socket);
    port_ = platform::localPort(listener_);
    ok_ = true;
}

void T3DSocketServer::pump(int timeoutMs)
{
    if (!ok_) return;
    std::vector<pollfd> entries;
    std::vector<ConnectionId> ids;
    entries.reserve(connections_.size() + 1);
    entries.push_back({listener_.fd(), POLLIN, 0});
    for (auto& [id, connection] : connections_) {
        short events = POLLIN;
        if (connection.outputStart < connection.output.size()) events |= POLLOUT;
        entries.push_back({connection.socket.fd(), events, 0});
        ids.push_back(id);
    }
    int ready;
    do {
        ready = ::poll(entries.data(), entries.size(), timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return;

    for (size_t index = 1; index < entries.size(); ++index) {
        const short events = entries[index].revents;
        if (!events) continue;
        const auto found = connections_.find(ids[index - 1]);
        if (found == connections_.end()) continue;
        Connection& connection = found->second;
        if (events & POLLOUT) flush(connection);
        if (!connection.closing && (events & (POLLIN | POLLHUP | POLLERR))) readRequests(found->first, connection);
    }
    if (entries[0].revents & POLLIN) acceptPending();
    dropClosed();
}

void T3DSocketServer::acceptPending()
{
    for (;;) {
        platform::SocketHandle socket = platform::acceptConnection(listener_);
        if (!socket.valid()) return;
        if (connections_.size() >= settings_.maxConnections) continue;  // closed as it goes
        Connection connection;
        connection.socket = std::move(socket);
        connections_.emplace(nextId_++, std::move(connection));
    }
}

void T3DSocketServer::readRequests(ConnectionId id, Connection& connection)
{
    uint8_t chunk[kReadChunk];
    const platform::IoResult read = platform::receiveSome(connection.socket, chunk, sizeof chunk);
    if (read.status == platform::IoStatus::wouldBlock) return;
    if (read.status != platform::IoStatus::done) {
        connection.closing = true;
        return;
    }
    connection.input.insert(connection.input.end(), chunk, chunk + read.bytes);
    // Every whole request is answered, pipelined or split over several reads alike.
    size_t used = 0;
    while (!connection.closing && connection.input.size() - used >= kHeaderSize) {
        const PacketHeader header =
            *decodeHeader(std::span<const uint8_t>(connection.input).subspan(used, kHeaderSize));
        used += kHeaderSize;
        if (header.type != kRequest) {
            // Not a request: the peer does not speak the link, and nothing after it can be trusted.
            connection.closing = true;
            break;
        }
        handler_(id, header.packet);
    }
    // The handler may have closed (and the map dropped nothing yet), so the connection is valid.
    connection.input.erase(connection.input.begin(), connection.input.begin() + static_cast<ptrdiff_t>(used));
}

void T3DSocketServer::flush(Connection& connection)
{
    while (connection.outputStart < connection.output.size()) {
        const platform::IoResult sent =
            platform::sendSome(connection.socket, connection.output.data() + connection.outputStart,
                               connection.output.size() - connection.outputStart);
        if (sent.status == platform::IoStatus::wouldBlock) break;
        if (sent.status != platform::IoStatus::done) {
            connection.closing = true;
            return;
        }
        connection.outputStart += sent.bytes;
    }
    if (connection.outputStart == connection.output.size()) {
        connection.output.clear();
        connection.outputStart = 0;
    } else if (connection.outputStart > connection.output.size() / 2) {
        connection.output.erase(connection.output.begin(),
                                connection.output.begin() + static_cast<ptrdiff_t>(connection.outputStart));
        connection.outputStart = 0;
    }
}

bool T3DSocketServer::queue(ConnectionId id, const std::vector<uint8_t>& bytes)
{
    const auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) return false;
    Connection& connection = found->second;
    if (connection.output.size() - connection.outputStart + bytes.size() > settings_.maxQueuedBytes) {
        connection.closing = true;
        return false;
    }
    connection.output.insert(connection.output.end(), bytes.begin(), bytes.end());
    flush(connection);
    return !connection.closing;
}

bool T3DSocketServer::StartReplyInfo(ConnectionId id, int32_t count)
{
    return queue(id, encodeInfoReplyStart(count));
}

bool T3DSocketServer::SendOneInfo(ConnectionId id, std::string_view text)
{
    return queue(id, encodeInfoEntry(text));
}

bool T3DSocketServer::ReplyData(ConnectionId id, std::span<const double> values)
{
    return queue(id, encodeDataReply(values));
}

bool T3DSocketServer::SendClose(ConnectionId id)
{
    return queue(id, encodeCloseReply());
}

void T3DSocketServer::Close(ConnectionId id)
{
    const auto found = connections_.find(id);
    if (found != connections_.end()) found->second.closing = true;
}

void T3DSocketServer::dropClosed()
{
    std::erase_if(connections_, [](const auto& entry) { return entry.second.closing; });
}

size_t T3DSocketServer::bufferedBytes() const
{
    size_t total = 0;
    for (const auto& [id, connection] : connections_)
        total += connection.input.size() + connection.output.size() - connection.outputStart;
    return total;
}

}  // namespace movalt::datalink
