#pragma once

#include "designer/core/messages.h"
#include "designer/window/design_commands.h"

#include <QString>
#include <vector>

namespace movalt::designer {

// A command's menu text in the interface language, with its mnemonic.
QString commandText(CommandId command);
// The same in both languages.
platform::UiText commandTexts(CommandId command);

// What the menu bar holds: popups of commands, a separator written as the id 0. The two
// languages' menus differ in more than their texts.
struct MenuLayout {
    platform::UiText title;
    std::vector<int32_t> commands;
};
std::vector<MenuLayout> menuLayout(Language language);

// The tool bars: the file bar and the tools bar at the top, the arrangement bar at the bottom.
const std::vector<int32_t>& fileBar();
const std::vector<int32_t>& toolsBar();
const std::vector<int32_t>& arrangementBar();

}  // namespace movalt::designer
