#pragma once

#include "designer/core/dialog_document.h"

namespace movalt::designer::testing {

// A dialog with one control of every kind, each with values other than its defaults.
DialogDocument documentWithEveryKind();

// A small modal dialog: a check box, a radio in a group box, a button with an event procedure.
DialogDocument smallDocument();

}  // namespace movalt::designer::testing
