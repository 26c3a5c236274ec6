#include "toolkit/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QTest>

#include "platform/testing/temp_dir.h"
#include "platform/testing/unprivileged_user.h"
#include "toolkit/testing/hand_over.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::toolkit {
namespace {

using platform::testing::TempDir;
using testing::handOverFromThread;

// A socket file with nobody behind it, as a program that crashed leaves it.
void leaveDeadSocket(const std::string& path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor);
    ASSERT_TRUE(std::filesystem::is_socket(path));
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { toolkit::testing::qtApplication(); }

    QString socketPath() const { return QString::fromStdString((dir_ / "One_Instance_Test").string()); }
    // A copy that listens on the socket and keeps what it is handed.
    bool listen(SingleInstance& instance)
    {
        return instance.listen([this](const QStringList& arguments) { received_.push_back(arguments); });
    }

    TempDir dir_;
    std::vector<QStringList> received_;
};

TEST_F(SingleInstanceTest, LaterStartsHandTheirCommandLineToTheRunningCopy)
{
    EXPECT_FALSE(SingleInstance(socketPath()).handOver({"a.kzs"}, 500)) << "nobody runs yet";

    SingleInstance running(socketPath());
    ASSERT_TRUE(listen(running));
    const QStringList line{"/data/a b.kzs", "-x", QString::fromUtf8("/data/\xc3\xa9t\xc3\xa9.kzs")};
    EXPECT_TRUE(handOverFromThread(socketPath(), line));
    EXPECT_TRUE(handOverFromThread(socketPath(), {})) << "a start without arguments hands over too";
    ASSERT_TRUE(QTest::qWaitFor([&] { return received_.size() == 2; }, 2000));
    EXPECT_EQ(received_[0], line);
    EXPECT_EQ(received_[1], QStringList());

    // Only its user may connect: the socket gives no rights to group or others.
    struct stat info {};
    ASSERT_EQ(::stat(socketPath().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);

    // Closing the running copy frees the place for the next one.
    {
        SingleInstance gone(QString::fromStdString((dir_ / "Other").string()));
        ASSERT_TRUE(listen(gone));
    }
    SingleInstance next(QString::fromStdString((dir_ / "Other").string()));
    EXPECT_TRUE(listen(next));
}

TEST_F(SingleInstanceTest, TheSocketMovesToTheRuntimeFolderWhenThePrivateFolderIsTaken)
{
    platform::testing::ScopedEnv tmp("TMPDIR", dir_.path().string());
    std::ofstream(dir_ / ("movalt-" + std::to_string(getuid()))) << "somebody else's";
    TempDir runtime;
    platform::testing::ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", runtime.path().string());
    const QString socket = SingleInstance::socketPath("One_Instance_Test");
    EXPECT_EQ(socket.toStdString(), (runtime / "movalt" / "One_Instance_Test").string());
    SingleInstance running(socket);
    ASSERT_TRUE(listen(running));
    EXPECT_TRUE(handOverFromThread(socket, {"a.kzs"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received_.size() == 1; }, 2000));
}

TEST_F(SingleInstanceTest, TheSocketOfACrashedRunIsTakenOver)
{
    leaveDeadSocket(socketPath().toStdString());
    dir_.write("One_Instance_Test.lock", "");
    SingleInstance next(socketPath());
    ASSERT_TRUE(listen(next));
    EXPECT_TRUE(handOverFromThread(socketPath(), {"b.pnk"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received_.size() == 1; }, 2000));
    EXPECT_EQ(received_[0], QStringList{"b.pnk"});
}

TEST_F(SingleInstanceTest, TheSocketOfARunningCopyIsNeverTaken)
{
    SingleInstance running(socketPath());
    ASSERT_TRUE(listen(running));
    SingleInstance second(socketPath());
    EXPECT_FALSE(listen(second));

    // Even when its lock file was cleaned away with other old temporary files.
    std::filesystem::remove(dir_ / "One_Instance_Test.lock");
    SingleInstance third(socketPath());
    EXPECT_FALSE(listen(third));

    EXPECT_TRUE(handOverFromThread(socketPath(), {"c.kzs"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received_.size() == 1; }, 2000));
    EXPECT_EQ(received_[0], QStringList{"c.kzs"});
}

TEST_F(SingleInstanceTest, PeersThatSendTooMuchOrTooSlowlyAreCut)
{
    SingleInstance running(socketPath());
    ASSERT_TRUE(listen(running));

    QLocalSocket flood;
    flood.connectToServer(socketPath());
    ASSERT_TRUE(flood.waitForConnected(1000));
    flood.write(QByteArray(SingleInstance::maxMessageBytes + 4096, '\x7f'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }, 3000))
        << "an oversized message closes the connection";

    QLocalSocket slow;
    slow.connectToServer(socketPath());
    ASSERT_TRUE(slow.waitForConnected(1000));
    slow.write(encodeCommandLine({"never finished.kzs"}).chopped(3));
    slow.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return slow.state() == QLocalSocket::UnconnectedState; },
                                SingleInstance::peerTimeoutMs + 2000))
        << "a peer that never completes its line is not waited for";
    EXPECT_TRUE(received_.empty());

    // The copy still serves the next start.
    EXPECT_TRUE(handOverFromThread(socketPath(), {"d.kzs"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received_.size() == 1; }, 2000));

    EXPECT_FALSE(decodeCommandLine("not a command line").has_value());
    EXPECT_FALSE(decodeCommandLine(encodeCommandLine({"a"}) + "trailing").has_value());
    EXPECT_EQ(decodeCommandLine(encodeCommandLine({"a", ""})), (QStringList{"a", ""}));
}

TEST_F(SingleInstanceTest, PeersOfAnotherUserAreRefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root, as in CI";
    SingleInstance running(socketPath());
    ASSERT_TRUE(listen(running));
    // Let the other user reach the socket, as a folder open to others would.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    ASSERT_EQ(::chmod(socketPath().toLocal8Bit().constData(), 0666), 0);

    const QByteArray message = encodeCommandLine({"/home/victim/planted.kzs"});
    const std::string path = socketPath().toStdString();
    platform::testing::runAsUnprivilegedUser([&] {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << "the other user reaches the socket";
        ASSERT_EQ(::write(descriptor, message.constData(), message.size()), message.size());
        ::close(descriptor);
    });
    QTest::qWait(300);
    EXPECT_TRUE(received_.empty());
}

}  // namespace
}  // namespace movalt::toolkit
