/*
 * Translates command ids into the control type, and for decorations the kind, that a click with
 * that tool should place.
 */
#include "designer/window/design_commands.h"

#include "designer/core/controls.h"

namespace movalt::designer {

ToolChoice toolOf(CommandId command)
{
    switch (command) {
    // The pointer is a valid choice with type 0, distinct from the -1 that default returns for
    // commands that choose no tool.
    case CommandId::Pointer: return {0};
    case CommandId::ToolEdit: return {kEdit};
    case CommandId::ToolStatic: return {kStatic};
    case CommandId::ToolNumber: return {kNumber};
    case CommandId::ToolRadio: return {kRadio};
    case CommandId::ToolGroupBox: return {kGroupBox};
    case CommandId::ToolCheckBox: return {kCheckBox};
    case CommandId::ToolButton: return {kButton};
    case CommandId::ToolComboBox: return {kComboBox};
    case CommandId::ToolListBox: return {kListBox};
    case CommandId::ToolUrl: return {kUrl};
    case CommandId::ToolGauge: return {kGauge};
    case CommandId::ToolSlider: return {kSlider};
    // These four tools share one type and differ in the kind, using the numbers the painter's
    // decoration() switches on: 5 and 6 are lines, 7 a frame, 3 a grey outline.
    case CommandId::ToolHorizontalLine: return {kDeco, 5};
    case CommandId::ToolVerticalLine: return {kDeco, 6};
    case CommandId::ToolFrame: return {kDeco, 7};
    case CommandId::ToolRectangle: return {kDeco, 3};
    case CommandId::ToolImage: return {kImage};
    case CommandId::ToolMovie: return {kMovie};
    default: return {-1};
    }
}

}  // namespace movalt::designer
