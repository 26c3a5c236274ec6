#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace movalt::platform::testing {

// Runs a check that needs a user whom file permissions refuse something. Root is refused nothing,
// so when the tests run as root (as in CI) the check runs in a child process that has become
// `nobody`: its failures are printed there and fail the test here.
inline void runAsUnprivilegedUser(const std::function<void()>& check)
{
    if (geteuid() != 0) {
        check();
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "the tests run as root and there is no user 'nobody' to run this check as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1) << "cannot start a child process";
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            std::perror("cannot become the user 'nobody'");
            _exit(2);
        }
        // The child must never return into the test runner, which would run the remaining tests twice.
        try {
            check();
        } catch (...) {
            ADD_FAILURE() << "the check threw an exception";
        }
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    const bool passed = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the check failed as the user 'nobody' (see above)";
}

}  // namespace movalt::platform::testing
