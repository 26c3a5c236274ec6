#include "designer/app/single_instance.h"
#include "platform/testing/temp_dir.h"
#include "runtime/tests/vantor_process.h"
#include "toolkit/testing/qt_application.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace movalt::designer {
namespace {

using platform::testing::ScopedEnv;

// The first designer of the user listens; a later start hands over its file and ends.
TEST(SingleInstance, LaterStartsHandTheirFileOver)
{
    toolkit::testing::qtApplication();
    runtime::testing::IsolatedHome home;
    std::filesystem::create_directories(home.temporary());
    ScopedEnv temporary("TMPDIR", home.temporary().string());
    const QString socket = SingleInstance::socketPath();
    ASSERT_FALSE(socket.isEmpty());
    EXPECT_FALSE(SingleInstance::handOver(socket, "nobody.pnk")) << "no designer runs yet";

    SingleInstance first;
    ASSERT_TRUE(first.listen(socket));
    QSignalSpy received(&first, &SingleInstance::received);

    // A second designer, started as users start it, with a quoted relative path.
    const std::filesystem::path plinth = runtime::testing::vantorProgram().parent_path() / "plinth";
    std::filesystem::create_directories(home.path() / "work");
    const runtime::testing::ProgramRun run =
        runtime::testing::runProgram(plinth, {{"\"walk trial.pnk\""}, home.path() / "work", home.environment()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 10000));
    EXPECT_EQ(received[0][0].toString().toStdString(), (home.path() / "work" / "walk trial.pnk").string());

    // A start without a file ends as well, and hands over nothing.
    const runtime::testing::ProgramRun bare = runtime::testing::runProgram(plinth, {{}, home.path(), home.environment()});
    EXPECT_EQ(bare.exitStatus, 0) << bare.errors;
    QTest::qWait(200);
    EXPECT_EQ(received.size(), 1);

    // A designer that starts while this one listens leaves its socket alone.
    SingleInstance again;
    EXPECT_FALSE(again.listen(socket)) << "the first one still answers";
}

}  // namespace
}  // namespace movalt::designer
