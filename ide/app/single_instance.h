#pragma once

#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace movalt::ide {

// One development environment per user: a second start hands its command line to the first over
// a local socket and ends. The socket lies in the user's private folder (mode 0700) and accepts
// only its user, so other users can push no file into the running program.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket of this user's running environment; empty when no private folder can be made.
    static QString defaultSocketPath();

    // Sends arguments to a running instance; true when one took them.
    bool handOver(const QStringList& arguments, int timeoutMs = 3000) const;
    // Becomes the running instance (replacing a socket that a killed process left behind).
    bool listen();

signals:
    void commandLineReceived(const QStringList& arguments);

private:
    void accept();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
};

// The wire form of a forwarded command line, and back; a malformed message gives nothing.
QByteArray encodeCommandLine(const QStringList& arguments);
std::optional<QStringList> decodeCommandLine(const QByteArray& message);

}  // namespace movalt::ide
