#include "toolkit/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "platform/folders.h"

namespace movalt::toolkit {

namespace {

constexpr quint32 magic = 0x4d4f5631;

// The file system keeps other users away from the socket; this also holds where it would not
// (a socket folder that others may enter).
bool peerIsThisUser(qintptr descriptor)
{
    if (descriptor < 0) return false;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::geteuid();
}

void cut(QLocalSocket* peer)
{
    peer->abort();
    peer->deleteLater();
}

}  // namespace

QByteArray encodeCommandLine(const QStringList& arguments)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << magic << arguments;
    return message;
}

std::optional<QStringList> decodeCommandLine(const QByteArray& message)
{
    if (message.size() > SingleInstance::maxMessageBytes) return std::nullopt;
    QDataStream in(message);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 tag = 0;
    QStringList arguments;
    in >> tag >> arguments;
    if (in.status() != QDataStream::Ok || tag != magic || !in.atEnd()) return std::nullopt;
    return arguments;
}

QString SingleInstance::socketPath(const QString& name)
{
    const auto folder = platform::privateTemporaryFolder();
    if (!folder) return {};
    return QString::fromStdString((*folder / name.toStdString()).string());
}

SingleInstance::SingleInstance(QString socketPath) : socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance()
{
    // Closing the server removes its socket; the lock goes last, so that no later start takes
    // over a socket that is still being closed.
    delete server_;
    if (lock_ >= 0) ::close(lock_);
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) const
{
    if (socketPath_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (!peerIsThisUser(socket.socketDescriptor())) return false;
    socket.write(encodeCommandLine(arguments));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The running copy answers once it has the whole line.
    return socket.waitForReadyRead(timeoutMs) && socket.read(1) == "1";
}

bool SingleInstance::listen(Receiver receiver)
{
    if (socketPath_.isEmpty() || server_ || !takeLock()) return false;
    // The lock says that no copy runs; a copy whose lock file was cleaned away may still answer.
    if (!answersOnSocket()) {
        // What is left is the socket of a run that ended without closing it.
        QLocalServer::removeServer(socketPath_);
        server_ = new QLocalServer;
        if (server_->listen(socketPath_)) {
            ::chmod(socketPath_.toLocal8Bit().constData(), 0600);
            receiver_ = std::move(receiver);
            QObject::connect(server_, &QLocalServer::newConnection, server_, [this] { accept(); });
            return true;
        }
        delete server_;
        server_ = nullptr;
    }
    ::close(lock_);
    lock_ = -1;
    return false;
}

bool SingleInstance::takeLock()
{
    const QByteArray path = (socketPath_ + QStringLiteral(".lock")).toLocal8Bit();
    lock_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) return false;
    // Held while this copy runs and let go by the system when it ends, however it ends.
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(lock_);
    lock_ = -1;
    return false;
}

bool SingleInstance::answersOnSocket() const
{
    QLocalSocket probe;
    probe.connectToServer(socketPath_);
    const bool answers = probe.waitForConnected(1000);
    probe.abort();
    return answers;
}

void SingleInstance::accept()
{
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (!peerIsThisUser(peer->socketDescriptor())) {
            cut(peer);
            continue;
        }
        // Qt reads no further than this, so a peer that sends without end waits on its side.
        peer->setReadBufferSize(maxMessageBytes + 1);
        QTimer::singleShot(peerTimeoutMs, peer, [peer] { cut(peer); });
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] { readFrom(peer); });
        if (peer->bytesAvailable() > 0) readFrom(peer);
    }
}

void SingleInstance::readFrom(QLocalSocket* peer)
{
    if (peer->bytesAvailable() > maxMessageBytes) {
        cut(peer);
        return;
    }
    const auto arguments = decodeCommandLine(peer->peek(maxMessageBytes));
    if (!arguments) return;  // more to come, or garbage that the size limit or the time-out ends
    peer->readAll();
    peer->write("1");
    peer->flush();
    peer->disconnectFromServer();
    if (receiver_) receiver_(*arguments);
}

}  // namespace movalt::toolkit
