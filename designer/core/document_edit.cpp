/*
 * Carries out each kind of document edit: it puts the held content in place, keeps what that
 * replaced, and reports whether anything changed.
 */
#include "designer/core/document_edit.h"

#include <algorithm>

namespace movalt::designer {

bool GeometryEdit::redo(DialogDocument&)
{
    bool changed = false;
    for (auto& [control, rect] : rects_) {
        const DesignRect before = control->rect;
        control->SetRect(rect);
        changed = changed || before != rect;
        rect = before;
    }
    return changed;
}

bool InsertControlsEdit::redo(DialogDocument& document)
{
    inserted_.clear();
    for (auto& control : controls_) {
        TMyControl* added = control.get();
        if (!document.addControl(std::move(control))) break;
        inserted_.push_back(added);
    }
    // Slots whose control was handed over are now null, also the one addControl dropped; controls
    // never tried stay here.
    std::erase(controls_, nullptr);
    return !inserted_.empty();
}

bool RemoveControlsEdit::redo(DialogDocument& document)
{
    // Runs from the end, so a removal renumbers only controls already visited.
    for (size_t i = document.count(); i-- > 0;) {
        const TMyControl* control = document.controls()[i].get();
        if (std::find(doomed_.begin(), doomed_.end(), control) != doomed_.end())
            removed_.push_back(document.removeControl(i));
    }
    doomed_.clear();
    return !removed_.empty();
}

bool FieldsEdit::redo(DialogDocument&)
{
    target_.swapFields(*fields_);
    return true;
}

}  // namespace movalt::designer
