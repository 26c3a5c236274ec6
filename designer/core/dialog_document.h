#pragma once

#include "designer/core/controls.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movalt::designer {

inline constexpr size_t kMaxControls = 256;

// One dialog being designed: the dialog box and the controls on it, in creation order, each
// control's id equal to its place in the list.
class DialogDocument {
public:
    TMyDialog dialog;
    // The document file, once saved or read.
    std::optional<std::string> path;
    bool modified = false;

    const std::vector<std::unique_ptr<TMyControl>>& controls() const { return controls_; }
    size_t count() const { return controls_.size(); }
    // Appends the control with the next id; false, and the control dropped, when the list is full.
    bool addControl(std::unique_ptr<TMyControl> control);
    // Removes the control and renumbers the rest.
    void removeControl(size_t index);
    // The first control whose hit area holds the point: earlier controls win, as drawn beneath.
    TMyControl* controlAt(int32_t px, int32_t py) const;
    // The folder of the document file, with its trailing separator; "" before it has a file.
    std::string folder() const;

private:
    std::vector<std::unique_ptr<TMyControl>> controls_;
};

}  // namespace movalt::designer
