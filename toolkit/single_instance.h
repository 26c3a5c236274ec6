#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace movalt::toolkit {

// One running copy of a program per user: a later start hands its command line to the running
// one over a local socket and ends.
//
// The socket lies in the user's private temporary folder, is open to its user only, and a peer
// of another user is cut off even where the folder would let it in. A socket left behind by a run
// that crashed is taken over; one that a running copy answers on is never taken. A peer gets at
// most maxMessageBytes and peerTimeoutMs to deliver its line, so that nothing it sends can hold
// the program's memory or its socket.
class SingleInstance {
public:
    // A command line is a few paths: anything bigger is not one of ours.
    static constexpr qsizetype maxMessageBytes = 256 * 1024;
    static constexpr int peerTimeoutMs = 5000;

    using Receiver = std::function<void(const QStringList& arguments)>;

    // The socket named name in this user's private temporary folder; empty when there is no such
    // folder (the program then runs on its own).
    static QString socketPath(const QString& name);

    explicit SingleInstance(QString socketPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Gives the arguments to the running copy; true once it confirmed that it has them.
    bool handOver(const QStringList& arguments, int timeoutMs = 3000) const;
    // Becomes the running copy: receiver gets, on the GUI thread, every command line that a later
    // start hands over (an empty one too). False when another copy runs or the socket cannot be
    // made.
    bool listen(Receiver receiver);

private:
    bool takeLock();
    bool answersOnSocket() const;
    void accept();
    void readFrom(QLocalSocket* peer);

    QString socketPath_;
    int lock_ = -1;
    QLocalServer* server_ = nullptr;
    Receiver receiver_;
};

// The wire form of a handed-over command line, and back; a malformed message gives nothing.
QByteArray encodeCommandLine(const QStringList& arguments);
std::optional<QStringList> decodeCommandLine(const QByteArray& message);

}  // namespace movalt::toolkit
