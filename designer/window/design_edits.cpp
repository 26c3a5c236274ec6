#include "designer/window/design_edits.h"

#include <algorithm>
#include <cstdlib>

namespace movalt::designer {

namespace {

// A radio belongs to the first group box whose border it was placed on.
std::string groupReferenceAt(const DialogDocument& document, int32_t px, int32_t py)
{
    for (const auto& control : document.controls())
        if (control->type == kGroupBox && control->HitTest(px, py))
            return document.dialog.prefix + "GroupBox" + std::to_string(control->id);
    return "NIL";
}

// Puts one field of a control's rectangle at value; whether it moved.
bool setField(TMyControl& control, int32_t DesignRect::*field, int32_t value)
{
    DesignRect r = control.rect;
    const bool changed = r.*field != value;
    r.*field = value;
    control.SetRect(r);
    return changed;
}

// Sets one field of every control to the extreme of that field among them; the search starts
// from the first control's own value, so that no fixed bound can leak into the result.
bool alignField(const std::vector<TMyControl*>& controls, int32_t DesignRect::*field, bool largest)
{
    int32_t target = controls.front()->rect.*field;
    for (const TMyControl* control : controls)
        target = largest ? std::max(target, control->rect.*field) : std::min(target, control->rect.*field);
    bool changed = false;
    for (TMyControl* control : controls) changed = setField(*control, field, target) || changed;
    return changed;
}

// Spaces the controls evenly along one axis with the widest gap found between neighbours; the
// first stays where it is.
bool spread(std::vector<TMyControl*> controls, int32_t DesignRect::*position, int32_t DesignRect::*size)
{
    if (controls.size() < 3) return false;
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const TMyControl* a, const TMyControl* b) { return a->rect.*position < b->rect.*position; });
    int32_t gap = controls[1]->rect.*position - (controls[0]->rect.*position + controls[0]->rect.*size);
    for (size_t k = 2; k < controls.size(); ++k)
        gap = std::max(gap, controls[k]->rect.*position - (controls[k - 1]->rect.*position + controls[k - 1]->rect.*size));
    bool changed = false;
    for (size_t k = 1; k < controls.size(); ++k) {
        const DesignRect& previous = controls[k - 1]->rect;
        changed = setField(*controls[k], position, previous.*position + previous.*size + gap) || changed;
    }
    return changed;
}

bool centre(const std::vector<TMyControl*>& controls, int32_t DesignRect::*position, int32_t DesignRect::*size,
            int32_t dialogSize)
{
    bool changed = false;
    for (TMyControl* control : controls)
        changed = setField(*control, position, dialogSize / 2 - control->rect.*size / 2) || changed;
    return changed;
}

}  // namespace

PlaceResult placeControl(DialogDocument& document, int32_t type, DesignRect rect, int32_t px, int32_t py,
                         int32_t decoKind)
{
    if (document.count() >= kMaxControls) return PlaceResult::ListFull;
    auto control = makeControl(type, static_cast<int32_t>(document.count()), rect);
    if (!control) return PlaceResult::NoSuchKind;
    if (type == kRadio) static_cast<TMyRadio&>(*control).groupReference = groupReferenceAt(document, px, py);
    if (type == kDeco) static_cast<TMyDeco&>(*control).decoKind = decoKind;
    document.addControl(std::move(control));
    return PlaceResult::Added;
}

DesignRect placedRect(int32_t type, int32_t anchorX, int32_t anchorY, int32_t releaseX, int32_t releaseY)
{
    int32_t w = std::abs(releaseX - anchorX);
    int32_t h = std::abs(releaseY - anchorY);
    if (w < 4) w = 50;
    if (h < 4) h = type == kButton ? 22 : 14;
    return {std::min(anchorX, releaseX), std::min(anchorY, releaseY), w, h};
}

std::vector<TMyControl*> selectedControls(const DialogDocument& document)
{
    std::vector<TMyControl*> selected;
    for (const auto& control : document.controls())
        if (control->selected) selected.push_back(control.get());
    return selected;
}

void deselectAll(DialogDocument& document)
{
    for (const auto& control : document.controls()) control->selected = false;
}

void selectInBand(DialogDocument& document, DesignRect band)
{
    if (band.w < 0) band = {band.x + band.w, band.y, -band.w, band.h};
    if (band.h < 0) band = {band.x, band.y + band.h, band.w, -band.h};
    for (const auto& control : document.controls())
        if (control->Intersects(band) || control->HitTestRect(band)) control->selected = true;
}

bool moveSelected(DialogDocument& document, int32_t dx, int32_t dy)
{
    const auto selected = selectedControls(document);
    if (selected.empty() || (dx == 0 && dy == 0)) return false;
    for (TMyControl* control : selected) control->MoveBy(dx, dy);
    document.modified = true;
    return true;
}

bool arrangeSelected(DialogDocument& document, CommandId command)
{
    const auto selected = selectedControls(document);
    if (selected.empty()) return false;
    const DesignRect& dialog = document.dialog.rect;
    bool changed = false;
    switch (command) {
    case CommandId::AlignLeft: changed = alignField(selected, &DesignRect::x, false); break;
    case CommandId::AlignRight: changed = alignField(selected, &DesignRect::x, true); break;
    case CommandId::AlignTop: changed = alignField(selected, &DesignRect::y, false); break;
    case CommandId::AlignBottom: changed = alignField(selected, &DesignRect::y, true); break;
    case CommandId::GrowWidth: changed = alignField(selected, &DesignRect::w, true); break;
    case CommandId::GrowHeight: changed = alignField(selected, &DesignRect::h, true); break;
    case CommandId::ShrinkWidth: changed = alignField(selected, &DesignRect::w, false); break;
    case CommandId::ShrinkHeight: changed = alignField(selected, &DesignRect::h, false); break;
    case CommandId::SpreadVertical: changed = spread(selected, &DesignRect::y, &DesignRect::h); break;
    case CommandId::SpreadHorizontal: changed = spread(selected, &DesignRect::x, &DesignRect::w); break;
    case CommandId::CentreHorizontal: changed = centre(selected, &DesignRect::x, &DesignRect::w, dialog.w); break;
    case CommandId::CentreVertical: changed = centre(selected, &DesignRect::y, &DesignRect::h, dialog.h); break;
    default: return false;
    }
    if (changed) document.modified = true;
    return changed;
}

bool duplicateSelected(DialogDocument& document, int32_t decoKind)
{
    bool added = false;
    for (const TMyControl* original : selectedControls(document)) {
        const DesignRect& r = original->rect;
        const DesignRect copy{r.x + 33, r.y + 33, r.w, r.h};
        added = placeControl(document, original->type, copy, copy.x, copy.y, decoKind) == PlaceResult::Added || added;
    }
    return added;
}

bool deleteSelected(DialogDocument& document)
{
    bool deleted = false;
    for (size_t i = document.count(); i-- > 0;) {
        if (!document.controls()[i]->selected) continue;
        document.removeControl(i);
        deleted = true;
    }
    return deleted;
}

}  // namespace movalt::designer
