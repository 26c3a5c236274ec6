/*
 * Runs the client side of a request and reply exchange over one TCP socket. Outgoing packets pass
 * through sendPacket; incoming bytes collect in input_, from which whole replies are cut, so a
 * reply may arrive in pieces or together with others. An info reply has to come before decode_data
 * has any effect, because it creates the items that the values are sorted into. Errors that leave
 * the stream unusable go through fail, which drops the socket, and the later calls that need it
 * then return at once.
 */
#include "numerics/datalink/data_link_client.h"

#include <chrono>

#include "numerics/datalink/info_items.h"

namespace movalt::datalink {

namespace {

using Clock = std::chrono::steady_clock;

// A deadline 0.4 ms away gives 1, and one that has passed gives 0, never a negative wait.
int remainingMs(Clock::time_point deadline)
{
    // Rounded up, so that a wait of a millisecond waits rather than only looks.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The largest reply the packet rules allow (an info reply of the most entries of the longest
// text), and one more data reply behind it.
constexpr size_t kMaxBufferedBytes =
    kHeaderSize + 4 + size_t{kMaxReplyCount} * (4 + kMaxEntryLength) + kHeaderSize + 4 + size_t{kMaxReplyCount} * 8;

}  // namespace

T3DSocketClient::T3DSocketClient(const std::string& host, int port)
{
    // This computer is reached through loopback rather than through its name's address, which
    // may be any of its interfaces.
    const std::string address = host.empty() ? "127.0.0.1" : host;
    // The range check has to precede the cast below, which would turn port 65536 into 0.
    if (!platform::isDottedAddress(address) || port < 0 || port > 0xFFFF) {
        fail("Unable to convert the host name to an address");
        return;
    }
    platform::SocketResult connecting = platform::connectTcp(address, static_cast<uint16_t>(port));
    if (!connecting.socket.valid()) {
        fail(connecting.failedStep == platform::SocketResult::Step::create ? "Error on CreateSocket"
                                                                             : "Error on Connect");
        return;
    }
    socket_ = std::move(connecting.socket);
}

// Nothing sets ok_ back to true, so a client that has failed must be replaced by a new one to
// connect again.
void T3DSocketClient::fail(const std::string& text)
{
    errorText_ = text;
    ok_ = false;
    socket_.reset();
}

bool T3DSocketClient::request(EPacket p, int timeoutMs)
{
    return sendPacket(encodeRequest(p), timeoutMs);
}

void T3DSocketClient::send_info(int timeoutMs)
{
    sendPacket(encodeHeader(PK_INFO, kReply), timeoutMs);
}

// A timeout before the first byte has gone out leaves the connection open, so the caller may try
// again; after a partial send the connection is given up.
bool T3DSocketClient::sendPacket(const std::vector<uint8_t>& bytes, int timeoutMs)
{
    if (!socket_.valid()) {
        errorText_ = "Error Requesting";
        return false;
    }
    // One deadline covers the whole packet, so many small partial sends cannot stretch the wait
    // beyond timeoutMs.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Also completes a connection still under way.
        if (!platform::waitWritable(socket_, remainingMs(deadline))) break;
        // A socket also becomes writable when its connection attempt has failed, so the pending
        // error is looked at before any byte is sent.
        if (platform::pendingError(socket_) != 0) {
            fail("Error on Connect");
            return false;
        }
        const platform::IoResult result = platform::sendSome(socket_, bytes.data() + sent, bytes.size() - sent);
        if (result.status == platform::IoStatus::failed) {
            fail("Error Requesting");
            return false;
        }
        sent += result.bytes;
        // A send that would block goes back to waiting as long as time is left.
        if (result.status == platform::IoStatus::wouldBlock && remainingMs(deadline) == 0) break;
    }
    if (sent == bytes.size()) return true;
    if (sent > 0) {
        // Half a packet would misalign every later one.
        fail("Error Requesting");
        return false;
    }
    errorText_ = "Error Requesting";
    return false;
}

bool T3DSocketClient::check_header(EPacket expected, int timeoutMs)
{
    if (!receiveAtLeast(kHeaderSize, timeoutMs)) {
        // When fail has already run, its more exact text is kept.
        if (ok_) errorText_ = "Error Recieving";
        return false;
    }
    // The dereference relies on receiveAtLeast having secured kHeaderSize bytes.
    const PacketHeader header = *decodeHeader(input_);
    // The header is taken off before it is judged, so it is gone from input_ even when the checks
    // below reject it.
    input_.erase(input_.begin(), input_.begin() + kHeaderSize);
    if (header.type != kReply) {
        errorText_ = "Bad Packet";
        return false;
    }
    if (header.packet != expected) {
        errorText_ = "Bad Reply Type";
        return false;
    }
    return true;
}

// Bytes left over from an earlier read count too, so this can succeed without waiting.
bool T3DSocketClient::receiveAtLeast(size_t count, int timeoutMs)
{
    if (!socket_.valid()) return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (input_.size() < count) {
        if (!platform::waitReadable(socket_, remainingMs(deadline))) return false;
        const size_t before = input_.size();
        if (!readAvailable()) return false;
        // A wake-up that brought no bytes ends the wait only once the time is used up.
        if (input_.size() == before && remainingMs(deadline) == 0) return false;
    }
    return true;
}

// Reads until the socket has nothing more to give, which is the only successful way out; it may
// therefore return true without having added a byte.
bool T3DSocketClient::readAvailable()
{
    uint8_t chunk[65536];
    for (;;) {
        const platform::IoResult read = platform::receiveSome(socket_, chunk, sizeof chunk);
        if (read.status == platform::IoStatus::wouldBlock) return true;
        if (read.status != platform::IoStatus::done) {
            fail("Error Recieving");
            return false;
        }
        input_.insert(input_.end(), chunk, chunk + read.bytes);
        // Checked after each chunk, so input_ can pass the limit by at most one chunk of 65536
        // bytes before the connection is dropped.
        if (input_.size() > kMaxBufferedBytes) {
            fail("Bad Packet");
            return false;
        }
    }
}

bool T3DSocketClient::receiveReply(Reply& reply, bool& close, int timeoutMs)
{
    close = false;
    if (!socket_.valid()) {
        errorText_ = "Error Recieving";
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Decoding comes before waiting, because an earlier read may have brought several replies;
        // each call hands out one of them.
        ReplyDecoding decoding = decodeReply(input_);
        if (decoding.status == DecodeStatus::complete) {
            // Only the decoded reply is removed, so the start of a following one stays in place.
            input_.erase(input_.begin(), input_.begin() + static_cast<ptrdiff_t>(decoding.size));
            reply = std::move(decoding.reply);
            close = reply.isClose();
            return !close;
        }
        // After a malformed reply there is no telling where the next one starts, so the stream
        // cannot be used further.
        if (decoding.status == DecodeStatus::malformed) {
            fail("Bad Packet");
            return false;
        }
        // A timeout keeps the partial reply in input_ and leaves the error text alone; a later
        // call carries on from there.
        if (!platform::waitReadable(socket_, remainingMs(deadline))) return false;
        const size_t before = input_.size();
        if (!readAvailable()) return false;
        if (input_.size() == before && remainingMs(deadline) == 0) return false;
    }
}

bool T3DSocketClient::recieve_info(int32_t& count, bool& close, int timeoutMs)
{
    Reply reply;
    if (!receiveReply(reply, close, timeoutMs)) return false;
    // A reply of another kind has already been taken off the stream here and is dropped, with
    // count and the items unchanged.
    if (!reply.isInfo()) return false;
    // A new list replaces the old one, so a repeated info exchange cannot double the items.
    items_ = makeInfoItems(reply.entries);
    count = static_cast<int32_t>(reply.entries.size());
    return true;
}

// The size of values on entry is the number expected: with 7 elements, a data reply of 8 is
// refused and values keeps its contents.
bool T3DSocketClient::recieve_data(std::vector<double>& values, bool& close, int timeoutMs)
{
    Reply reply;
    if (!receiveReply(reply, close, timeoutMs)) return false;
    if (!reply.isData()) return false;
    if (reply.values.size() != values.size()) {
        errorText_ = "Bad Data Packet";
        return false;
    }
    values = std::move(reply.values);
    return true;
}

void T3DSocketClient::decode_data(const std::vector<double>& values)
{
    // The first item stands for the whole list, since the items are linked through next.
    if (!items_.empty()) decodeItems(items_.front().get(), values.data(), static_cast<int>(values.size()));
}

// The item stays owned by items_, so the pointer is valid only until the next successful
// recieve_info or clear_data. With three items, -1 and 0 give the first, 2 the last and 3 null.
T3DData* T3DSocketClient::Get3DData(int i) const
{
    if (items_.empty()) return nullptr;
    if (i < 1) return items_.front().get();
    return static_cast<size_t>(i) < items_.size() ? items_[static_cast<size_t>(i)].get() : nullptr;
}

// Element i belongs to the same item as element i of GetDims and as Get3DData(i).
std::vector<int> T3DSocketClient::GetOffsets() const
{
    std::vector<int> offsets;
    for (const auto& item : items_) offsets.push_back(item->get_offset());
    return offsets;
}

std::vector<int> T3DSocketClient::GetDims() const
{
    std::vector<int> dims;
    for (const auto& item : items_) dims.push_back(item->get_dim());
    return dims;
}

}  // namespace movalt::datalink
