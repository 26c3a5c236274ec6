/*
 * Checks that a second start of the program passes its command line over a local socket to the
 * instance already running. A start first tries handOver; when that returns false, it calls listen
 * and becomes the instance that others reach. A received line is decoded and leaves the listener
 * through the commandLineReceived signal, so the tests run the event loop until it arrives. Most
 * tests use a socket path inside a temporary folder.
 */
#include "ide/app/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include "ide/app/tests/hand_over.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::TempDir;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { toolkit::testing::qtApplication(); }

    QString socketPath() const { return QString::fromStdString((dir_ / "One_Instance_Movalt").string()); }

    TempDir dir_;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsLineToTheFirst)
{
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::commandLineReceived);

    // The blank inside a path, the option and the non-ASCII letters must arrive as the same three
    // entries, so the line cannot be joined and split at blanks on the way.
    EXPECT_TRUE(testing::handOverFromThread(socketPath(), {"/data/a b.kzs", "-x", QString::fromUtf8("/data/\xc3\xa9t\xc3\xa9.kzs")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 2000));
    EXPECT_EQ(received.at(0).at(0).toStringList(),
              (QStringList{"/data/a b.kzs", "-x", QString::fromUtf8("/data/\xc3\xa9t\xc3\xa9.kzs")}));

    // Only its user may connect: the socket gives no rights to group or others.
    struct stat info {};
    ASSERT_EQ(::stat(socketPath().toLocal8Bit().constData(), &info), 0);
    // The mask 077 keeps the group and other bits: a mode of 0755 would leave 055 and fail, 0700
    // leaves 0.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(SingleInstanceTest, WithoutARunningInstanceTheStartGoesOn)
{
    SingleInstance alone(socketPath());
    EXPECT_FALSE(alone.handOver({"a.kzs"}, 500));

    // A socket that a killed instance left behind does not keep the next one from listening.
    {
        SingleInstance killed(socketPath());
        ASSERT_TRUE(killed.listen());
    }
    // An empty plain file now occupies the path with nobody listening behind it, so the hand-over
    // must fail and listen must get past the file.
    std::ofstream(dir_ / "One_Instance_Movalt") << "";
    SingleInstance next(socketPath());
    EXPECT_FALSE(next.handOver({"a.kzs"}, 500));
    EXPECT_TRUE(next.listen());
}

TEST_F(SingleInstanceTest, TheSocketMovesToTheRuntimeFolderWhenThePrivateFolderIsTaken)
{
    platform::testing::ScopedEnv tmp("TMPDIR", dir_.path().string());
    // A plain file with the user's number in its name blocks the private folder under TMPDIR,
    // which forces the choice of XDG_RUNTIME_DIR.
    std::ofstream(dir_ / ("movalt-" + std::to_string(getuid()))) << "somebody else's";
    TempDir runtime;
    platform::testing::ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", runtime.path().string());
    const QString socket = SingleInstance::defaultSocketPath();
    EXPECT_EQ(socket.toStdString(), (runtime / "movalt" / "One_Instance_Movalt").string());
    SingleInstance first(socket);
    // The new runtime folder starts out empty, so its movalt subfolder must have been made by the
    // time listen succeeds.
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::commandLineReceived);
    EXPECT_TRUE(testing::handOverFromThread(socket, {"a.kzs"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 2000));
}

TEST_F(SingleInstanceTest, GarbageFromAPeerIsDropped)
{
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::commandLineReceived);
    QLocalSocket peer;
    peer.connectToServer(socketPath());
    ASSERT_TRUE(peer.waitForConnected(1000));
    // Sends 300 * 1024 = 307200 bytes that form no message. The signal count is checked only after
    // the disconnect, when the listener has dealt with the peer.
    peer.write(QByteArray(300 * 1024, '\x7f'));
    peer.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 3000))
        << "an oversized message closes the connection";
    EXPECT_EQ(received.count(), 0);

    EXPECT_FALSE(decodeCommandLine("not a command line").has_value());
    // A complete message followed by extra bytes is refused as a whole, not cut to its valid part.
    EXPECT_FALSE(decodeCommandLine(encodeCommandLine({"a"}) + "trailing").has_value());
    // An empty argument survives the round trip and still counts as an entry.
    EXPECT_EQ(decodeCommandLine(encodeCommandLine({"a", ""})), (QStringList{"a", ""}));
}

}  // namespace
}  // namespace movalt::ide
