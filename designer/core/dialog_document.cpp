/*
 * Holds the dialog's controls in an ordered list and passes changes on to the views. addControl
 * and removeControl keep each id equal to the list index, and names are built from those ids. An
 * edit goes through apply, which runs it, remakes names, refits sizes and then tells the views;
 * load replaces the whole content and leaves sizes alone.
 */
#include "designer/core/dialog_document.h"

#include "designer/core/design_geometry.h"
#include "designer/core/document_edit.h"
#include "platform/text.h"

#include <algorithm>
#include <filesystem>

namespace movalt::designer {

bool DialogDocument::addControl(std::unique_ptr<TMyControl> control)
{
    if (!control || controls_.size() >= kMaxControls) return false;
    // The id must be set before MakeName, which builds the name from it.
    control->id = static_cast<int32_t>(controls_.size());
    control->docFolder = folder();
    control->MakeName(dialog.prefix);
    controls_.push_back(std::move(control));
    return true;
}

std::unique_ptr<TMyControl> DialogDocument::removeControl(size_t index)
{
    if (index >= controls_.size()) return nullptr;
    std::unique_ptr<TMyControl> removed = std::move(controls_[index]);
    controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(index));
    // Later controls move down one index, so their ids follow; their names stay old until MakeName
    // runs again, as apply does.
    for (size_t i = index; i < controls_.size(); ++i) controls_[i]->id = static_cast<int32_t>(i);
    // Radios hold plain pointers to their group box, so those left in the list must let go of a
    // removed one. A removed radio keeps its own group.
    for (const auto& control : controls_)
        if (auto* radio = dynamic_cast<TMyRadio*>(control.get()); radio && radio->group == removed.get())
            radio->SetGroup(nullptr);
    return removed;
}

void DialogDocument::joinRadiosToGroups()
{
    for (const auto& control : controls_) {
        auto* radio = dynamic_cast<TMyRadio*>(control.get());
        if (!radio || !radio->groupReference) continue;
        // Boxes are matched by name, so names must be set beforehand. The first match wins;
        // without one the radio keeps its reference.
        for (const auto& box : controls_)
            if (box->type == kGroupBox && platform::equalsNoCase(box->name, *radio->groupReference)) {
                radio->SetGroup(static_cast<const TMyGroupBox*>(box.get()));
                break;
            }
    }
}

TMyControl* DialogDocument::controlAt(int32_t px, int32_t py) const
{
    // Where controls overlap, the earliest in the list wins.
    for (const auto& control : controls_)
        if (control->HitTest(px, py)) return control.get();
    return nullptr;
}

const TMyGroupBox* DialogDocument::groupBoxAround(int32_t px, int32_t py) const
{
    const TMyGroupBox* around = nullptr;
    int64_t smallest = 0;
    for (const auto& control : controls_) {
        if (control->type != kGroupBox) continue;
        const DesignRect& r = control->rect;
        const bool inside = px >= r.x && px < r.right() && py >= r.y && py < r.bottom();
        if (!inside && !control->HitTest(px, py)) continue;
        const int64_t area = static_cast<int64_t>(r.w) * r.h;
        // The innermost box wins: 50 by 40 beats an enclosing 200 by 100. Equal areas keep the
        // earlier box.
        if (!around || area < smallest) {
            around = static_cast<const TMyGroupBox*>(control.get());
            smallest = area;
        }
    }
    return around;
}

std::string DialogDocument::folder() const
{
    if (!path) return {};
    std::string parent = std::filesystem::path(*path).parent_path().string();
    return parent.empty() ? std::string() : parent + "/";
}

bool DialogDocument::apply(DocumentEdit& edit)
{
    // When redo fails, no names are remade, modified stays as it was and no view is told.
    if (!edit.redo(*this)) return false;
    for (const auto& control : controls_) {
        control->MakeName(dialog.prefix);
        if (metrics_) fitToText(*control, *metrics_);
    }
    modified = true;
    tell(edit.change());
    return true;
}

void DialogDocument::load(DialogDocument&& read)
{
    dialog = std::move(read.dialog);
    path = std::move(read.path);
    modified = read.modified;
    encoding = read.encoding;
    // The owning pointers move, not the controls, so a radio's pointer to its group box stays
    // valid. Views and metrics remain this document's own.
    controls_ = std::move(read.controls_);
    // The sizes stay as the file gave them, so that a file saved unchanged is written back byte for
    // byte; only where the texts are drawn follows the font.
    if (metrics_)
        for (const auto& control : controls_) placeText(*control, *metrics_);
    tell(DocumentChange::Controls);
}

void DialogDocument::addView(DocumentView* view)
{
    views_.push_back(view);
}

void DialogDocument::removeView(DocumentView* view)
{
    std::erase(views_, view);
}

void DialogDocument::setTextMetrics(const TextMetrics* metrics)
{
    // The pointer is kept, not owned, so the metrics must outlive their use here; null turns
    // fitting off.
    metrics_ = metrics;
    if (metrics_)
        for (const auto& control : controls_) placeText(*control, *metrics_);
}

void DialogDocument::tell(DocumentChange change)
{
    // A view may stop following the document while it is told.
    const std::vector<DocumentView*> views = views_;
    // The lookup skips a view that an earlier one removed; a view added meanwhile is not told of
    // this change.
    for (DocumentView* view : views)
        if (std::find(views_.begin(), views_.end(), view) != views_.end()) view->documentChanged(change);
}

}  // namespace movalt::designer
