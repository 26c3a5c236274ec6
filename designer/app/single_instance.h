#pragma once

#include <QLocalServer>
#include <QString>

namespace movalt::designer {

// One designer per user: the first one listens on a socket in the user's private temporary
// folder, and a later start hands its file over to it and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The socket of this user's designer; empty when the user has no private temporary folder (the
    // designer then runs on its own).
    static QString socketPath();

    // Gives the text to the running designer; false when none runs.
    static bool handOver(const QString& socket, const QString& text);

    // Listens for later starts; false when the socket cannot be made.
    bool listen(const QString& socket);

signals:
    // A later start handed over its file (never an empty text).
    void received(const QString& text);

private:
    void accept();

    QLocalServer server_;
};

}  // namespace movalt::designer
