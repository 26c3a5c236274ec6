#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "numerics/datalink/data_items.h"
#include "numerics/datalink/packet_codec.h"
#include "platform/tcp_socket.h"

namespace movalt::datalink {

// The receiving end of the data link: one connection to a server, the requests it sends and the
// items into which the entries of the last info reply sort the values of a data reply. Every
// wait is bounded by the caller's time-out, so a silent or slow server cannot hang the caller.
// A reply that breaks the packet rules closes the connection for good.
class T3DSocketClient {
public:
    // host is an IPv4 address in dotted decimal, empty for this computer (the loopback address).
    T3DSocketClient(const std::string& host, int port);
    T3DSocketClient(const T3DSocketClient&) = delete;
    T3DSocketClient& operator=(const T3DSocketClient&) = delete;

    bool IsOk() const { return ok_; }
    const std::string& GetErrorText() const { return errorText_; }

    // Sends the request {p, 0}, waiting up to timeoutMs for the connection to take it.
    bool request(EPacket p, int timeoutMs);
    // Sends the header of an info reply {1, 1}; a failure only sets "Error Requesting".
    void send_info(int timeoutMs);
    // Waits up to timeoutMs for the header of the next reply and takes it off the stream (the rest
    // of the reply stays to be read): false with "Error Recieving" when none comes, "Bad Packet"
    // when it is not a reply, "Bad Reply Type" when it is a reply of another kind than expected.
    bool check_header(EPacket expected, int timeoutMs);
    // Waits up to timeoutMs for an info reply and makes the items of its entries in place of the
    // earlier ones; count is the number of entries. close tells a close reply.
    bool recieve_info(int32_t& count, bool& close, int timeoutMs);
    // Waits up to timeoutMs for a data reply of exactly values.size() values into values.
    bool recieve_data(std::vector<double>& values, bool& close, int timeoutMs);
    void decode_data(const std::vector<double>& values);

    // The first item for i < 1, else item i or null past the end.
    T3DData* Get3DData(int i) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    std::vector<int> GetOffsets() const;
    std::vector<int> GetDims() const;
    void clear_data() { items_.clear(); }

private:
    bool sendPacket(const std::vector<uint8_t>& bytes, int timeoutMs);
    // True for a reply other than close; close tells a peer's close from a timeout or a failure.
    bool receiveReply(Reply& reply, bool& close, int timeoutMs);
    // Waits until input_ holds at least count bytes; false after timeoutMs or a failure.
    bool receiveAtLeast(size_t count, int timeoutMs);
    bool readAvailable();
    void fail(const std::string& text);

    platform::SocketHandle socket_;
    std::vector<uint8_t> input_;
    std::vector<std::unique_ptr<T3DData>> items_;
    std::string errorText_;
    bool ok_ = true;
};

}  // namespace movalt::datalink
