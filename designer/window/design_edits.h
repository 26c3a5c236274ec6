#pragma once

#include "designer/core/dialog_document.h"
#include "designer/window/design_commands.h"

#include <vector>

namespace movalt::designer {

// The edits that the document window makes with the mouse, the keys and the arrangement
// commands, as functions of the document so that they are tested without a window. Each makes its
// change as one edit of the document (DialogDocument::apply) and returns whether it changed it.

enum class PlaceResult { Added, ListFull, NoSuchKind };

// Places a new control of the kind with the defaults of a placed control: a radio joins the group
// box around its place; decoKind is the current decoration tool's kind.
PlaceResult placeControl(DialogDocument& document, int32_t type, DesignRect rect, int32_t decoKind);

// The rectangle a placing drag from anchor to release gives: a mere click makes the kind's
// default size at the click.
DesignRect placedRect(int32_t type, int32_t anchorX, int32_t anchorY, int32_t releaseX, int32_t releaseY);

std::vector<TMyControl*> selectedControls(const DialogDocument& document);
void deselectAll(DialogDocument& document);
// Adds every control that the band touches to the selection; the band may be given corner to
// corner in any direction.
void selectInBand(DialogDocument& document, DesignRect band);

// Moves the selected controls; false when nothing is selected or the move is none.
bool moveSelected(DialogDocument& document, int32_t dx, int32_t dy);
// The alignment, size, spreading and centring commands (351-362).
bool arrangeSelected(DialogDocument& document, CommandId command);
// A copy of each selected control, 33 pixels down and right, with the defaults of a placed one.
bool duplicateSelected(DialogDocument& document, int32_t decoKind);
bool deleteSelected(DialogDocument& document);

}  // namespace movalt::designer
