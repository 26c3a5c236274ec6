#include "ide/app/single_instance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "platform/folders.h"

namespace movalt::ide {

namespace {

// A command line is a few paths: anything bigger is not one of ours.
constexpr qsizetype maxMessageBytes = 256 * 1024;
constexpr quint32 magic = 0x4d4f5631;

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
    if (message.size() > maxMessageBytes) return std::nullopt;
    QDataStream in(message);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 tag = 0;
    QStringList arguments;
    in >> tag >> arguments;
    if (in.status() != QDataStream::Ok || tag != magic || !in.atEnd()) return std::nullopt;
    return arguments;
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    const auto folder = platform::privateTemporaryFolder();
    if (!folder) return {};
    return QString::fromStdString((*folder / "One_Instance_Movalt").string());
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) const
{
    if (socketPath_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(encodeCommandLine(arguments));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The running instance answers once it has the whole line.
    return socket.waitForReadyRead(timeoutMs) && socket.read(1) == "1";
}

bool SingleInstance::listen()
{
    if (socketPath_.isEmpty()) return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // Nobody answered handOver: the socket is what a killed instance left.
        QLocalServer::removeServer(socketPath_);
        if (!server_->listen(socketPath_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that never completes its message is not kept waiting for.
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > maxMessageBytes) {
                socket->abort();
                return;
            }
            const QByteArray message = socket->peek(maxMessageBytes + 1);
            const auto arguments = decodeCommandLine(message);
            if (!arguments) return;  // more to come, or garbage that the size check ends
            socket->readAll();
            socket->write("1");
            socket->flush();
            socket->disconnectFromServer();
            emit commandLineReceived(*arguments);
        });
    }
}

}  // namespace movalt::ide
