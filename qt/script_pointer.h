#pragma once

#include <optional>

#include <Qt>

#include "platform/ui_services.h"

namespace movalt::qtui {

// The pointer as scripts shape and hide it: the application's override cursor over the program's
// windows (a display server keeps the rest of the screen to itself). Nothing is overridden until a
// script asks, and the windows' own pointers come back when it is destroyed.
class ScriptPointer {
public:
    ScriptPointer() = default;
    ~ScriptPointer();
    ScriptPointer(const ScriptPointer&) = delete;
    ScriptPointer& operator=(const ScriptPointer&) = delete;

    void setShape(platform::PointerShape shape);
    void setVisible(bool visible);

private:
    void apply();

    std::optional<Qt::CursorShape> shape_;
    bool visible_ = true;
    bool overriding_ = false;
};

}  // namespace movalt::qtui
