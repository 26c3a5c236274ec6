#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run_time_errors.h"
#include "platform/testing/scripted_ui.h"

namespace movalt::values::testing {

// Each value test starts from the engine's initial error state, with scripted user services that
// record the error boxes, and leaves the state as it found it.
class ValueTest : public ::testing::Test {
protected:
    ValueTest() { reset(); }
    ~ValueTest() override { reset(); }

    // The texts of the boxes shown so far, and forgets them.
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes) texts.push_back(box.text);
        ui.boxes.clear();
        return texts;
    }

    platform::testing::ScriptedUi ui;

private:
    static void reset()
    {
        _SetDebug(1);
        _ResetUserError();
        _SetFormat(5);
    }
};

}  // namespace movalt::values::testing
