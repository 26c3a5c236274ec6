#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace movalt::platform {

namespace {

std::string describe(const std::string& address, uint16_t port, int error)
{
    return (address.empty() ? std::string("all addresses") : address) + ", port " + std::to_string(port) + ": " +
           std::strerror(error);
}

SocketResult failure(SocketResult::Step step, std::string error)
{
    SocketResult result;
    result.failedStep = step;
    result.error = std::move(error);
    return result;
}

// A non-blocking, close-on-exec stream socket; small packets go out at once.
SocketHandle makeStreamSocket()
{
    SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.valid()) {
        const int on = 1;
        ::setsockopt(socket.fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return socket;
}

bool toAddress(const std::string& text, uint16_t port, sockaddr_in& address)
{
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (text.empty()) {
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    return isDottedAddress(text) && ::inet_pton(AF_INET, text.c_str(), &address.sin_addr) == 1;
}

bool waitFor(const SocketHandle& socket, short events, int timeoutMs)
{
    pollfd entry{socket.fd(), events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace

SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept
{
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

void SocketHandle::reset()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int SocketHandle::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool isDottedAddress(const std::string& text)
{
    in_addr address{};
    // inet_pton takes exactly four decimal parts, unlike inet_aton.
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}

SocketResult listenTcp(const std::string& address, uint16_t port, int backlog)
{
    sockaddr_in where{};
    if (!toAddress(address, port, where))
        return failure(SocketResult::Step::bind, address + " is not an IPv4 address in dotted decimal");
    SocketHandle socket = makeStreamSocket();
    if (!socket.valid()) return failure(SocketResult::Step::create, std::strerror(errno));
    // A server restarted at once must not wait for the old connections' TIME_WAIT.
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0)
        return failure(SocketResult::Step::bind, describe(address, port, errno));
    if (::listen(socket.fd(), backlog) != 0) return failure(SocketResult::Step::listen, describe(address, port, errno));
    SocketResult result;
    result.socket = std::move(socket);
    return result;
}

SocketResult connectTcp(const std::string& address, uint16_t port)
{
    sockaddr_in where{};
    if (address.empty() || !toAddress(address, port, where))
        return failure(SocketResult::Step::connect, address + " is not an IPv4 address in dotted decimal");
    SocketHandle socket = makeStreamSocket();
    if (!socket.valid()) return failure(SocketResult::Step::create, std::strerror(errno));
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 && errno != EINPROGRESS)
        return failure(SocketResult::Step::connect, describe(address, port, errno));
    SocketResult result;
    result.socket = std::move(socket);
    return result;
}

uint16_t localPort(const SocketHandle& socket)
{
    sockaddr_in where{};
    socklen_t size = sizeof where;
    if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&where), &size) != 0) return 0;
    return ntohs(where.sin_port);
}

SocketHandle acceptConnection(const SocketHandle& listener)
{
    SocketHandle socket(::accept4(listener.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (socket.valid()) {
        const int on = 1;
        ::setsockopt(socket.fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return socket;
}

IoResult sendSome(const SocketHandle& socket, const uint8_t* data, size_t size)
{
    ssize_t sent;
    do {
        sent = ::send(socket.fd(), data, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent >= 0) return {IoStatus::done, static_cast<size_t>(sent)};
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN) return {IoStatus::wouldBlock, 0};
    return {IoStatus::failed, 0};
}

IoResult receiveSome(const SocketHandle& socket, uint8_t* data, size_t size)
{
    ssize_t received;
    do {
        received = ::recv(socket.fd(), data, size, 0);
    } while (received < 0 && errno == EINTR);
    if (received > 0) return {IoStatus::done, static_cast<size_t>(received)};
    if (received == 0) return {IoStatus::closed, 0};
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN) return {IoStatus::wouldBlock, 0};
    return {IoStatus::failed, 0};
}

bool waitReadable(const SocketHandle& socket, int timeoutMs)
{
    return waitFor(socket, POLLIN, timeoutMs);
}

bool waitWritable(const SocketHandle& socket, int timeoutMs)
{
    return waitFor(socket, POLLOUT, timeoutMs);
}

int pendingError(const SocketHandle& socket)
{
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

}  // namespace movalt::platform
