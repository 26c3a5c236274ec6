#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A small layer over POSIX TCP sockets for IPv4: every socket it makes is non-blocking, so that
// one event loop can serve many connections and no peer can stall it.
namespace movalt::platform {

// An owned socket descriptor, closed when dropped.
class SocketHandle {
public:
    SocketHandle() = default;
    explicit SocketHandle(int fd) : fd_(fd) {}
    SocketHandle(SocketHandle&& other) noexcept : fd_(other.release()) {}
    SocketHandle& operator=(SocketHandle&& other) noexcept;
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    ~SocketHandle() { reset(); }

    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset();
    int release();

private:
    int fd_ = -1;
};

struct SocketResult {
    SocketHandle socket;
    std::string error;  // what failed and why, when socket is not valid
    // Which step failed: creating the socket, binding it, listening or connecting.
    enum class Step { none, create, bind, listen, connect } failedStep = Step::none;
};

// Whether text is an IPv4 address in dotted decimal ("a.b.c.d"); names are not resolved.
bool isDottedAddress(const std::string& text);

// A listening socket on address:port; an empty address means all local addresses. Port 0 takes
// a free port (see localPort).
SocketResult listenTcp(const std::string& address, uint16_t port, int backlog);

// Starts a connection to a dotted address; it completes while the socket becomes writable.
SocketResult connectTcp(const std::string& address, uint16_t port);

// The port a socket is bound to, 0 on failure.
uint16_t localPort(const SocketHandle& socket);

// A pending connection of a listening socket, invalid when there is none.
SocketHandle acceptConnection(const SocketHandle& listener);

enum class IoStatus { done, wouldBlock, closed, failed };

struct IoResult {
    IoStatus status = IoStatus::done;
    size_t bytes = 0;
};

// One non-blocking send or receive; never raises SIGPIPE.
IoResult sendSome(const SocketHandle& socket, const uint8_t* data, size_t size);
IoResult receiveSome(const SocketHandle& socket, uint8_t* data, size_t size);

// Waits up to timeoutMs for the socket to become readable (or writable); true when it did, or
// when it has an error or hang-up to report.
bool waitReadable(const SocketHandle& socket, int timeoutMs);
bool waitWritable(const SocketHandle& socket, int timeoutMs);

// The pending error of a socket (after a non-blocking connect), 0 when none.
int pendingError(const SocketHandle& socket);

}  // namespace movalt::platform
