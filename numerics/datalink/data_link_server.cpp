#include "numerics/datalink/data_link_server.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "numerics/datalink/packet_codec.h"

namespace movalt::datalink {

namespace {

// What one connection may take from its socket, and the requests of it answered, in one round:
// however many requests a peer pipelines, the others' wait a round at most.
constexpr size_t kReadChunk = 4096;
constexpr int kRequestsPerRound = 32;
// A peer with this many reply bytes waiting is not read from until it takes some: the replies to
// the requests it keeps sending would only wait behind them, and make the server work for nothing.
constexpr size_t kReadingPauseBytes = 1024 * 1024;
// Small replies (a close, an info entry) are queued into blocks of this size rather than one
// allocation each, so that the bytes counted against the bounds are about the memory they take.
constexpr size_t kQueueBlock = 64 * 1024;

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
    bool answersWaiting = false;
    for (auto& [id, connection] : connections_) {
        short events = 0;
        if (mayAnswer(connection)) {
            if (connection.input.size() - connection.inputStart < kReadChunk) events |= POLLIN;
            answersWaiting = answersWaiting || connection.input.size() - connection.inputStart >= kHeaderSize;
        }
        if (connection.unsent > 0) events |= POLLOUT;
        entries.push_back({connection.socket.fd(), events, 0});
        ids.push_back(id);
    }
    int ready;
    do {
        ready = ::poll(entries.data(), entries.size(), answersWaiting ? 0 : timeoutMs);
    } while (ready < 0 && errno == EINTR);

    for (size_t index = 1; ready > 0 && index < entries.size(); ++index) {
        const short events = entries[index].revents;
        if (!events) continue;
        const auto found = connections_.find(ids[index - 1]);
        if (found == connections_.end()) continue;
        Connection& connection = found->second;
        if (events & POLLOUT) flush(connection);
        if (!connection.closing && (events & (POLLIN | POLLHUP | POLLERR)) && (entries[index].events & POLLIN))
            receive(connection);
    }
    // Also the requests that waited while their peer was not read from or had its round's share.
    for (auto& [id, connection] : connections_) answerRequests(id, connection);
    if (ready > 0 && (entries[0].revents & POLLIN)) acceptPending();
    closeIdle();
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
        connection.lastActivity = Clock::now();
        connections_.emplace(nextId_++, std::move(connection));
    }
}

void T3DSocketServer::receive(Connection& connection)
{
    uint8_t chunk[kReadChunk];
    const platform::IoResult read = platform::receiveSome(connection.socket, chunk, sizeof chunk);
    if (read.status == platform::IoStatus::wouldBlock) return;
    if (read.status != platform::IoStatus::done) {
        closeConnection(connection);
        return;
    }
    connection.input.insert(connection.input.end(), chunk, chunk + read.bytes);
}

bool T3DSocketServer::mayAnswer(const Connection& connection)
{
    return !connection.closing && connection.unsent < kReadingPauseBytes;
}

void T3DSocketServer::answerRequests(ConnectionId id, Connection& connection)
{
    // Every whole request is answered, pipelined or split over several reads alike. A handler that
    // reads data after its request (ReadData) takes it from the same input.
    for (int answered = 0; answered < kRequestsPerRound && mayAnswer(connection) &&
                           connection.input.size() - connection.inputStart >= kHeaderSize;
         ++answered) {
        const PacketHeader header = *decodeHeader(
            std::span<const uint8_t>(connection.input).subspan(connection.inputStart, kHeaderSize));
        connection.inputStart += kHeaderSize;
        if (header.type != kRequest) {
            // Not a request: the peer does not speak the link, and nothing after it can be trusted.
            closeConnection(connection);
            return;
        }
        connection.lastActivity = Clock::now();
        handler_(id, header.packet);
    }
    // The handler may have closed the connection, which the map still holds until the round ends.
    if (connection.closing || connection.inputStart == 0) return;
    connection.input.erase(connection.input.begin(),
                           connection.input.begin() + static_cast<ptrdiff_t>(connection.inputStart));
    connection.inputStart = 0;
}

void T3DSocketServer::flush(Connection& connection)
{
    while (!connection.output.empty()) {
        const std::vector<uint8_t>& block = connection.output.front();
        const platform::IoResult sent = platform::sendSome(connection.socket, block.data() + connection.outputStart,
                                                           block.size() - connection.outputStart);
        if (sent.status == platform::IoStatus::failed || sent.status == platform::IoStatus::closed) {
            closeConnection(connection);
            return;
        }
        if (sent.bytes == 0) return;
        connection.lastActivity = Clock::now();
        connection.outputStart += sent.bytes;
        connection.unsent -= sent.bytes;
        queuedBytes_ -= sent.bytes;
        if (connection.outputStart == block.size()) {
            connection.output.pop_front();
            connection.outputStart = 0;
        }
    }
}

bool T3DSocketServer::queue(ConnectionId id, std::vector<uint8_t> bytes)
{
    const auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) return false;
    Connection& connection = found->second;
    if (connection.unsent + bytes.size() > settings_.maxQueuedBytes) {
        closeConnection(connection);
        return false;
    }
    if (queuedBytes_ + bytes.size() > settings_.maxTotalQueuedBytes) makeRoomFor(bytes.size());
    if (connection.closing) return false;  // it was among the slowest
    connection.unsent += bytes.size();
    queuedBytes_ += bytes.size();
    // Appended behind the bytes being sent, never into them: the front block is sent from outputStart.
    if (bytes.size() < kQueueBlock && connection.output.size() > 1 &&
        connection.output.back().size() + bytes.size() <= kQueueBlock)
        connection.output.back().insert(connection.output.back().end(), bytes.begin(), bytes.end());
    else
        connection.output.push_back(std::move(bytes));
    flush(connection);
    return !connection.closing;
}

void T3DSocketServer::makeRoomFor(size_t bytes)
{
    std::vector<Connection*> holders;
    for (auto& [id, connection] : connections_)
        if (!connection.closing && connection.unsent > 0) holders.push_back(&connection);
    std::sort(holders.begin(), holders.end(), [](const Connection* a, const Connection* b) { return a->unsent > b->unsent; });
    for (Connection* slowest : holders) {
        if (queuedBytes_ + bytes <= settings_.maxTotalQueuedBytes) return;
        closeConnection(*slowest);
    }
}

void T3DSocketServer::closeConnection(Connection& connection)
{
    // Its memory goes at once, so that the bounds count only what the open connections hold.
    queuedBytes_ -= connection.unsent;
    connection.unsent = 0;
    connection.output.clear();
    connection.outputStart = 0;
    connection.input.clear();
    connection.inputStart = 0;
    connection.closing = true;
}

void T3DSocketServer::closeIdle()
{
    if (settings_.idleTimeout.count() <= 0) return;
    const Clock::time_point now = Clock::now();
    for (auto& [id, connection] : connections_)
        if (!connection.closing && now - connection.lastActivity > settings_.idleTimeout) closeConnection(connection);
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
    if (found != connections_.end()) closeConnection(found->second);
}

bool T3DSocketServer::ReadData(ConnectionId id, char* buffer, int& n)
{
    const auto found = connections_.find(id);
    const size_t wanted = n > 0 ? static_cast<size_t>(n) : 0;
    n = 0;
    if (found == connections_.end() || found->second.closing) return false;
    Connection& connection = found->second;
    size_t taken = std::min(wanted, connection.input.size() - connection.inputStart);
    if (taken > 0) std::memcpy(buffer, connection.input.data() + connection.inputStart, taken);
    connection.inputStart += taken;
    while (taken < wanted) {
        const platform::IoResult read =
            platform::receiveSome(connection.socket, reinterpret_cast<uint8_t*>(buffer) + taken, wanted - taken);
        if (read.status == platform::IoStatus::wouldBlock) break;
        if (read.status != platform::IoStatus::done) {
            closeConnection(connection);
            if (read.status == platform::IoStatus::closed) break;  // what came before the end is the peer's data
            errorText_ = "Error trying to read data.";
            n = static_cast<int>(taken);
            return false;
        }
        taken += read.bytes;
    }
    n = static_cast<int>(taken);
    return true;
}

bool T3DSocketServer::WriteData(ConnectionId id, const char* buffer, int n)
{
    const auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) return false;
    if (n <= 0) return true;
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer);
    if (queue(id, std::vector<uint8_t>(bytes, bytes + n))) return true;
    errorText_ = "Error trying to write data.";
    return false;
}

void T3DSocketServer::dropClosed()
{
    std::erase_if(connections_, [](const auto& entry) { return entry.second.closing; });
}

size_t T3DSocketServer::bufferedBytes() const
{
    size_t total = queuedBytes_;
    for (const auto& [id, connection] : connections_) total += connection.input.size() - connection.inputStart;
    return total;
}

}  // namespace movalt::datalink
