#include "designer/core/dialog_document.h"

#include <filesystem>

namespace movalt::designer {

bool DialogDocument::addControl(std::unique_ptr<TMyControl> control)
{
    if (!control || controls_.size() >= kMaxControls) return false;
    control->id = static_cast<int32_t>(controls_.size());
    control->docFolder = folder();
    control->MakeName(dialog.prefix);
    controls_.push_back(std::move(control));
    modified = true;
    return true;
}

void DialogDocument::removeControl(size_t index)
{
    if (index >= controls_.size()) return;
    controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = index; i < controls_.size(); ++i) controls_[i]->id = static_cast<int32_t>(i);
    modified = true;
}

TMyControl* DialogDocument::controlAt(int32_t px, int32_t py) const
{
    for (const auto& control : controls_)
        if (control->HitTest(px, py)) return control.get();
    return nullptr;
}

std::string DialogDocument::folder() const
{
    if (!path) return {};
    std::string parent = std::filesystem::path(*path).parent_path().string();
    return parent.empty() ? std::string() : parent + "/";
}

}  // namespace movalt::designer
