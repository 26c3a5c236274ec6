/*
 * Carries out the designer's editing actions on a document. Changes to the controls go through
 * edit objects handed to document.apply: moving and arranging work on copies of the selected
 * rectangles, which place() compares with the originals, while placing, duplicating and deleting
 * gather controls in an insert or remove edit. Selection is different: its flags are written
 * straight to the controls. The selection is gathered afresh for each action that needs it.
 */
#include "designer/window/design_edits.h"

#include "designer/core/document_edit.h"

#include <algorithm>
#include <cstdlib>

namespace movalt::designer {

namespace {

// The rectangles the selected controls take, in the order of the selection.
using Placement = std::vector<DesignRect>;

// Entry i belongs to control i. place() relies on this pairing, so the entries must not be
// reordered.
Placement rectsOf(const std::vector<TMyControl*>& controls)
{
    Placement rects;
    for (const TMyControl* control : controls) rects.push_back(control->rect);
    return rects;
}

// Sets one field of every rectangle to the extreme of that field among them; the search starts
// from the first one's own value, so that no fixed bound can leak into the result.
void alignField(Placement& rects, int32_t DesignRect::*field, bool largest)
{
    // Needs at least one rectangle; arrangeSelected returns early on an empty selection.
    int32_t target = rects.front().*field;
    for (const DesignRect& r : rects) target = largest ? std::max(target, r.*field) : std::min(target, r.*field);
    for (DesignRect& r : rects) r.*field = target;
}

// Spaces the rectangles evenly along one axis with the widest gap found between neighbours; the
// first stays where it is.
void spread(Placement& rects, int32_t DesignRect::*position, int32_t DesignRect::*size)
{
    // Two rectangles have a single gap, so there is nothing to even out.
    if (rects.size() < 3) return;
    // Sorting pointers leaves the rectangles themselves in selection order. The stable sort keeps
    // that order for equal positions too.
    std::vector<DesignRect*> sorted;
    for (DesignRect& r : rects) sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const DesignRect* a, const DesignRect* b) { return a->*position < b->*position; });
    // The gap is negative when neighbours overlap. Three controls of size 20 at 0, 30 and 100 have
    // gaps of 10 and 50; the wider one wins and they end up at 0, 70 and 140.
    int32_t gap = sorted[1]->*position - (sorted[0]->*position + sorted[0]->*size);
    for (size_t k = 2; k < sorted.size(); ++k)
        gap = std::max(gap, sorted[k]->*position - (sorted[k - 1]->*position + sorted[k - 1]->*size));
    for (size_t k = 1; k < sorted.size(); ++k)
        sorted[k]->*position = sorted[k - 1]->*position + sorted[k - 1]->*size + gap;
}

// Centres the rectangles one by one, not as a group, so their distances along this axis are lost.
// Both halves round towards zero: size 80 in a dialog of 301 gives 150 - 40 = 110. A control
// larger than the dialog gets a negative position.
void centre(Placement& rects, int32_t DesignRect::*position, int32_t DesignRect::*size, int32_t dialogSize)
{
    for (DesignRect& r : rects) r.*position = dialogSize / 2 - r.*size / 2;
}

// Leaves out controls whose rectangle stays the same, and returns false without applying anything
// when none changes.
bool place(DialogDocument& document, const std::vector<TMyControl*>& controls, const Placement& rects)
{
    GeometryEdit edit;
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->rect != rects[i]) edit.add(*controls[i], rects[i]);
    return !edit.empty() && document.apply(edit);
}

// A new control of the kind with the defaults of a placed one, to take the id; none for a kind that
// cannot be placed.
std::unique_ptr<TMyControl> placedControl(const DialogDocument& document, int32_t type, int32_t id, DesignRect rect,
                                          int32_t decoKind)
{
    auto control = makeControl(type, id, rect);
    // makeControl gives null for a type it cannot make, and the casts below need a real control.
    if (!control) return nullptr;
    // A radio's place is the centre of its circle.
    if (type == kRadio) static_cast<TMyRadio&>(*control).SetGroup(document.groupBoxAround(rect.x, rect.y));
    if (type == kDeco) static_cast<TMyDeco&>(*control).decoKind = decoKind;
    return control;
}

}  // namespace

// The new control's id is the current count, so it must be read before the edit is applied.
PlaceResult placeControl(DialogDocument& document, int32_t type, DesignRect rect, int32_t decoKind)
{
    if (document.count() >= kMaxControls) return PlaceResult::ListFull;
    auto control = placedControl(document, type, static_cast<int32_t>(document.count()), rect, decoKind);
    if (!control) return PlaceResult::NoSuchKind;
    InsertControlsEdit edit;
    edit.add(std::move(control));
    document.apply(edit);
    return PlaceResult::Added;
}

// Width and height are judged separately: a drag of less than 4 along an axis counts as a click
// and takes the default size there. From (100, 50) to (98, 90) the width of 2 becomes 50, the
// height is 40, and the corner is (98, 50).
DesignRect placedRect(int32_t type, int32_t anchorX, int32_t anchorY, int32_t releaseX, int32_t releaseY)
{
    int32_t w = std::abs(releaseX - anchorX);
    int32_t h = std::abs(releaseY - anchorY);
    if (w < 4) w = 50;
    if (h < 4) h = type == kButton ? 22 : 14;
    return {std::min(anchorX, releaseX), std::min(anchorY, releaseY), w, h};
}

// The pointers are borrowed from the document, which goes on owning the controls, and follow its
// order.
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

// Adds to the selection and does not clear it; call deselectAll first to start anew.
void selectInBand(DialogDocument& document, DesignRect band)
{
    // A band drawn leftwards or upwards has negative sizes and is turned round first: x 50 with
    // width -30 becomes x 20 with width 30.
    if (band.w < 0) band = {band.x + band.w, band.y, -band.w, band.h};
    if (band.h < 0) band = {band.x, band.y + band.h, band.w, -band.h};
    for (const auto& control : document.controls())
        if (control->Intersects(band) || control->HitTestRect(band)) control->selected = true;
}

// With nothing selected the edit stays empty and the result is false.
bool moveSelected(DialogDocument& document, int32_t dx, int32_t dy)
{
    const auto selected = selectedControls(document);
    Placement rects = rectsOf(selected);
    for (DesignRect& r : rects) r = {r.x + dx, r.y + dy, r.w, r.h};
    return place(document, selected, rects);
}

bool arrangeSelected(DialogDocument& document, CommandId command)
{
    const auto selected = selectedControls(document);
    if (selected.empty()) return false;
    const DesignRect& dialog = document.dialog.rect;
    Placement rects = rectsOf(selected);
    switch (command) {
    case CommandId::AlignLeft: alignField(rects, &DesignRect::x, false); break;
    case CommandId::AlignRight: alignField(rects, &DesignRect::x, true); break;
    case CommandId::AlignTop: alignField(rects, &DesignRect::y, false); break;
    case CommandId::AlignBottom: alignField(rects, &DesignRect::y, true); break;
    case CommandId::GrowWidth: alignField(rects, &DesignRect::w, true); break;
    case CommandId::GrowHeight: alignField(rects, &DesignRect::h, true); break;
    case CommandId::ShrinkWidth: alignField(rects, &DesignRect::w, false); break;
    case CommandId::ShrinkHeight: alignField(rects, &DesignRect::h, false); break;
    case CommandId::SpreadVertical: spread(rects, &DesignRect::y, &DesignRect::h); break;
    case CommandId::SpreadHorizontal: spread(rects, &DesignRect::x, &DesignRect::w); break;
    case CommandId::CentreHorizontal: centre(rects, &DesignRect::x, &DesignRect::w, dialog.w); break;
    case CommandId::CentreVertical: centre(rects, &DesignRect::y, &DesignRect::h, dialog.h); break;
    default: return false;
    }
    return place(document, selected, rects);
}

// A copy takes its type and size from the original and is shifted by 33 both ways; the rest comes
// from placedControl, with the decoration kind given by the caller.
bool duplicateSelected(DialogDocument& document, int32_t decoKind)
{
    // The copies are placed one after the other, so that each takes the next id.
    InsertControlsEdit edit;
    // Counted by hand because the document does not grow until apply. With 5 controls and two
    // selected, the copies get 5 and 6; the number moves on only when a copy was made, so no id is
    // skipped.
    int32_t next = static_cast<int32_t>(document.count());
    for (const TMyControl* original : selectedControls(document)) {
        const DesignRect& r = original->rect;
        if (auto copy = placedControl(document, original->type, next, {r.x + 33, r.y + 33, r.w, r.h}, decoKind)) {
            edit.add(std::move(copy));
            ++next;
        }
    }
    return document.apply(edit);
}

// All selected controls go into one edit, so they are removed in a single apply.
bool deleteSelected(DialogDocument& document)
{
    RemoveControlsEdit edit;
    for (const TMyControl* control : selectedControls(document)) edit.add(*control);
    return document.apply(edit);
}

}  // namespace movalt::designer
