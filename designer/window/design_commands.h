#pragma once

#include <cstdint>

namespace movalt::designer {

// The designer's command ids: the numbers its menus, tool bars and control tree send.
enum class CommandId : int32_t {
    Save = 110,
    SaveAs = 112,
    TreeSelect = 104,
    TreeProperties = 106,
    DialogProperties = 201,
    CreateLibrary = 202,
    Test = 203,
    Edit = 204,
    ControlProperties = 205,
    RefreshTree = 206,
    ApplyDialogRect = 207,
    French = 208,
    English = 209,
    ToolEdit = 300,
    ToolStatic = 301,
    ToolNumber = 302,
    ToolRadio = 303,
    ToolGroupBox = 304,
    ToolCheckBox = 305,
    ToolButton = 306,
    ToolComboBox = 307,
    ToolListBox = 308,
    ToolUrl = 309,
    ToolGauge = 310,
    ToolSlider = 311,
    ToolHorizontalLine = 313,
    ToolVerticalLine = 314,
    ToolFrame = 315,
    ToolRectangle = 316,
    ToolImage = 317,
    ToolMovie = 318,
    Delete = 350,
    AlignLeft = 351,
    AlignRight = 352,
    AlignTop = 353,
    AlignBottom = 354,
    GrowWidth = 355,
    GrowHeight = 356,
    ShrinkWidth = 357,
    ShrinkHeight = 358,
    SpreadVertical = 359,
    SpreadHorizontal = 360,
    CentreHorizontal = 361,
    CentreVertical = 362,
    Duplicate = 363,
    Pointer = 401,
    About = 700,
    Help = 701,
    HelpIndex = 702,
    Quit = 24310,
    Open = 24332,
    CloseAll = 24365,
    New = 24366,
};

// What a tool command places: the type code (0 for the pointer) and, for the decorations, the kind.
struct ToolChoice {
    int32_t type = 0;
    int32_t decoKind = -1;  // -1: the tool keeps the current decoration kind
};

// The tool a command chooses; none (type -1) for a command that is not a tool.
ToolChoice toolOf(CommandId command);

}  // namespace movalt::designer
