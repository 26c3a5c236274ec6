#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "numerics/datalink/packet_codec.h"
#include "platform/tcp_socket.h"

// Raw ends of a data-link connection for the tests, which play a well-behaved or hostile peer
// byte by byte. Every wait is bounded by a generous limit, so a fault shows as a failure rather
// than a hung test.
namespace movalt::datalink::testing {

constexpr auto kPatience = std::chrono::seconds(20);

// Calls step until done() holds or the patience runs out; returns done().
inline bool within(const std::function<void()>& step, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
    }
    return true;
}

inline bool sendAll(const platform::SocketHandle& socket, std::span<const uint8_t> bytes)
{
    size_t sent = 0;
    return within(
               [&] {
                   platform::waitWritable(socket, 10);
                   const platform::IoResult result =
                       platform::sendSome(socket, bytes.data() + sent, bytes.size() - sent);
                   if (result.status == platform::IoStatus::failed) sent = bytes.size() + 1;
                   else sent += result.bytes;
               },
               [&] { return sent >= bytes.size(); }) &&
           sent == bytes.size();
}

// Reads what is there into buffer; false once the peer has closed or failed.
inline bool readInto(const platform::SocketHandle& socket, std::vector<uint8_t>& buffer)
{
    uint8_t chunk[65536];
    for (;;) {
        const platform::IoResult read = platform::receiveSome(socket, chunk, sizeof chunk);
        if (read.status == platform::IoStatus::wouldBlock) return true;
        if (read.status != platform::IoStatus::done) return false;
        buffer.insert(buffer.end(), chunk, chunk + read.bytes);
    }
}

// A connection to the loopback port, connected or failed by the time it returns.
inline platform::SocketHandle connectLoopback(uint16_t port)
{
    platform::SocketResult result = platform::connectTcp("127.0.0.1", port);
    if (result.socket.valid()) platform::waitWritable(result.socket, 10000);
    return std::move(result.socket);
}

}  // namespace movalt::datalink::testing
