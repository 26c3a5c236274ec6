#pragma once

namespace movalt::toolkit {

// Shows the busy pointer over the program's windows for as long as the object lives, around a
// long operation on the GUI thread. Nothing happens without a GUI application.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool shown_ = false;
};

}  // namespace movalt::toolkit
