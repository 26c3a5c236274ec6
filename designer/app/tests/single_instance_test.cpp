#include "designer/app/plinth_settings.h"
#include "platform/testing/temp_dir.h"
#include "runtime/tests/vantor_process.h"
#include "toolkit/single_instance.h"
#include "toolkit/testing/qt_application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QTest>

namespace movalt::designer {
namespace {

using platform::testing::ScopedEnv;
using toolkit::SingleInstance;

// Starts a second designer and waits for its end, while this thread's event loop answers it.
runtime::testing::ProgramRun runWhileServing(const runtime::testing::ProgramLaunch& launch)
{
    const std::filesystem::path plinth = runtime::testing::vantorProgram().parent_path() / "plinth";
    std::atomic<bool> done = false;
    runtime::testing::ProgramRun run;
    std::thread second([&] {
        run = runtime::testing::runProgram(plinth, launch);
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 20000);
    second.join();
    return run;
}

// The first designer of the user listens; a later start hands over its file and ends.
TEST(SingleInstance, LaterStartsHandTheirFileOver)
{
    toolkit::testing::qtApplication();
    runtime::testing::IsolatedHome home;
    std::filesystem::create_directories(home.temporary());
    ScopedEnv temporary("TMPDIR", home.temporary().string());
    const QString socket = SingleInstance::socketPath(kInstanceSocketName);
    ASSERT_FALSE(socket.isEmpty());

    SingleInstance first(socket);
    std::vector<QStringList> received;
    ASSERT_TRUE(first.listen([&](const QStringList& arguments) { received.push_back(arguments); }));

    // A second designer, started as users start it, with a quoted relative path.
    std::filesystem::create_directories(home.path() / "work");
    const runtime::testing::ProgramRun run =
        runWhileServing({{"\"walk trial.pnk\""}, home.path() / "work", home.environment()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
    EXPECT_EQ(received[0], QStringList{QString::fromStdString((home.path() / "work" / "walk trial.pnk").string())});

    // A start without a file ends as well, and hands over nothing to open.
    const runtime::testing::ProgramRun bare = runWhileServing({{}, home.path(), home.environment()});
    EXPECT_EQ(bare.exitStatus, 0) << bare.errors;
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 10000));
    EXPECT_EQ(received[1], QStringList());

    // A designer that starts while this one listens leaves its socket alone.
    SingleInstance again(socket);
    EXPECT_FALSE(again.listen({})) << "the first one still answers";
}

}  // namespace
}  // namespace movalt::designer
