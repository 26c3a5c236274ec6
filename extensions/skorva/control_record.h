#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/values/carray.h"
#include "extensions/skorva/image_file.h"
#include "extensions/skorva/movie_file.h"

namespace movalt::skorva {

// The kind codes that scripts read with UdGetControlType (9 is not used).
enum class ControlKind : int32_t {
    Static = 0,
    Edit = 1,
    CheckBox = 2,
    GroupBox = 3,
    RadioButton = 4,
    ComboBox = 5,
    Button = 6,
    ListBox = 7,
    Number = 8,
    Url = 10,
    Slider = 11,
    Gauge = 12,
    Image = 13,
    Movie = 14,
};

// A static's frame, as UdAddDecoration numbers them; Text is a plain static text.
enum class Decoration : int32_t {
    Text = -1,
    BlackRectangle = 0,
    GreyRectangle = 1,
    BlackFrame = 2,
    GreyFrame = 3,
    WhiteFrame = 4,
    HorizontalLine = 5,
    VerticalLine = 6,
    EtchedFrame = 7,
};

// A combo box's style as UdAddComboBox numbers it.
enum class ComboStyle : int32_t { Simple = 0, DropDown = 1, DropDownList = 2 };

// One control of a dialog and its state: what the window shows and what the transfer array gets.
struct ControlRecord {
    ControlKind kind = ControlKind::Static;
    int32_t x = 0, y = 0, width = 0, height = 0;
    // The stored caption (UdGetControlCaption); empty when the control was made without one.
    std::string caption;
    // The window text: a static's or button's caption, an edit's or number field's text, a combo
    // box's edit text.
    std::string text;
    Decoration decoration = Decoration::Text;
    bool multiLine = false;
    // Check box and radio button: 0, 1 or 2 (indeterminate).
    int32_t state = 0;
    int32_t group = -1;
    ComboStyle comboStyle = ComboStyle::DropDownList;
    bool sorted = false;
    // The script's items array, held by a counted reference and read when the window is set up.
    values::ValueRef<CArray> itemSource;
    std::vector<std::string> items;
    // The selected item, -1 when none (combo and list boxes).
    int32_t selection = 0;
    // The item selected when a window is set up for the dialog: the first, or the one the script
    // last gave (UdSetItemControl), negative for none.
    int32_t initialSelection = 0;
    // Slider, gauge, and a number field's up-down.
    int32_t position = 0, minimum = 0, maximum = 100;
    bool horizontal = true;
    // The click procedure; a hyperlink's link target.
    std::string click;
    std::string change;
    bool enabled = true;
    bool visible = true;
    bool fitSize = false, keepAspect = false;
    std::shared_ptr<ImageFile> image;
    std::shared_ptr<MovieFile> movie;
};

}  // namespace movalt::skorva
