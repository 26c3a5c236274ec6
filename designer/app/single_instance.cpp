#include "designer/app/single_instance.h"

#include "platform/folders.h"

#include <QLocalSocket>

namespace movalt::designer {

namespace {

constexpr int kTimeoutMs = 3000;

}  // namespace

QString SingleInstance::socketPath()
{
    const auto folder = platform::privateTemporaryFolder();
    return folder ? QString::fromStdString((*folder / "One_Instance_MovaltVZ").string()) : QString();
}

bool SingleInstance::handOver(const QString& socket, const QString& text)
{
    if (socket.isEmpty()) return false;
    QLocalSocket peer;
    peer.connectToServer(socket);
    if (!peer.waitForConnected(kTimeoutMs)) return false;
    peer.write(text.toUtf8());
    peer.flush();
    while (peer.bytesToWrite() > 0 && peer.waitForBytesWritten(kTimeoutMs)) {
    }
    peer.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(const QString& socket)
{
    if (socket.isEmpty()) return false;
    // The socket lies in the user's private folder, which keeps other users out; asking Qt for
    // access options instead would make it replace a socket that is in use.
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept, Qt::UniqueConnection);
    if (server_.listen(socket)) return true;
    // A designer that ended without closing its socket leaves it behind, where nobody answers; a
    // socket that answers belongs to a designer that started at the same moment, and stays.
    QLocalSocket peer;
    peer.connectToServer(socket);
    if (peer.waitForConnected(kTimeoutMs)) return false;
    QLocalServer::removeServer(socket);
    return server_.listen(socket);
}

void SingleInstance::accept()
{
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
            const QString text = QString::fromUtf8(peer->readAll());
            peer->deleteLater();
            if (!text.isEmpty()) emit received(text);
        });
        if (peer->state() != QLocalSocket::ConnectedState) emit peer->disconnected();
    }
}

}  // namespace movalt::designer
