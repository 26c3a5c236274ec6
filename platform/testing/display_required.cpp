// Part of every test program declared with movalt_test(... DISPLAY): without an X display its
// cases are reported to CTest as skipped, with the reason, instead of failing on Qt's platform
// plugin. GTEST_SKIP() in a global set-up would let them count as passed.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

class DisplayRequired : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return;
        std::printf("Skipped: these tests need an X display and DISPLAY is not set: run them under "
                    "scripts/with-display\n");
        std::fflush(stdout);
        std::exit(MOVALT_SKIPPED_EXIT_STATUS);
    }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new DisplayRequired);

}  // namespace
