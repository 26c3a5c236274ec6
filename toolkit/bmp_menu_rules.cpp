/*
 * Works out menu texts, mnemonics, sizes and check mark pixels from plain strings and integers,
 * keeping no state between calls. The tooltip builder relies on the text splitter, so label and
 * shortcut are separated by one rule.
 */
#include "toolkit/bmp_menu_rules.h"

#include <algorithm>

#include "platform/text.h"

namespace movalt::toolkit {

MenuTextParts splitMenuText(std::string_view text)
{
    // A tab wins even when a backspace comes before it; the backspace then stays in the label.
    size_t at = text.find('\t');
    if (at == std::string_view::npos)
        at = text.find('\b');
    if (at == std::string_view::npos)
        return {text, {}, false};
    return {text.substr(0, at), text.substr(at + 1), true};
}

int menuHintText(std::string_view recordText, char* buffer, int size, bool appendShortcut)
{
    if (size <= 0)
        return 0;
    // The comparison is strict because the terminator needs a byte: a text of 10 bytes is whole
    // only from size 11.
    const bool whole = recordText.size() < static_cast<size_t>(size);
    const std::string_view copied = whole ? recordText : platform::boundedText(recordText, size - 1);
    const MenuTextParts parts = splitMenuText(copied);

    // For example "&Open...\tCtrl+O" in a large buffer gives the label "&Open...", then "&Open",
    // then "Open", and with the shortcut "Open (Ctrl+O)".
    std::string label(parts.label);
    while (!label.empty() && label.back() == '.')
        label.pop_back();
    if (const size_t amp = label.find('&'); amp != std::string::npos)
        label.erase(amp, 1);

    std::string hint = label;
    // The 3 counts the space and both parentheses: "Open" and "Ctrl+O" make 4 + 6 + 3 = 13, which
    // needs a size of at least 14.
    if (appendShortcut && whole && !parts.shortcut.empty() &&
        label.size() + parts.shortcut.size() + 3 < static_cast<size_t>(size))
        hint += " (" + std::string(parts.shortcut) + ")";
    platform::copyBounded(buffer, static_cast<size_t>(size), hint);
    return static_cast<int>(std::char_traits<char>::length(buffer));
}

int findMnemonicPosition(const std::vector<const std::string*>& entryTexts, std::string_view key)
{
    if (key.empty())
        return -1;
    const std::string wanted = platform::lowerAscii(key);
    for (int position = static_cast<int>(entryTexts.size()) - 1; position >= 0; --position) {
        const std::string* text = entryTexts[static_cast<size_t>(position)];
        if (text == nullptr)
            continue;
        const std::string lowered = platform::lowerAscii(*text);
        const size_t amp = lowered.find('&');
        if (amp != std::string::npos && std::string_view(lowered).substr(amp + 1).starts_with(wanted))
            return position;
    }
    return -1;
}

MenuEntrySize measurePopupEntry(int textWidth, int charCount, int systemMenuHeight)
{
    const int height = std::max(systemMenuHeight, menuImageSize + 3);
    // The average character width pads the entry twice, and the guard avoids dividing by zero.
    // With width 70, 10 characters and a menu line of 20, the height is 22 and the width 22 + 70 +
    // 2 + 14 = 108.
    const int perCharacter = charCount > 0 ? textWidth / charCount : 0;
    return {height + textWidth + 2 + 2 * perCharacter, height};
}

std::vector<MenuPixel> checkmarkPixels(int x, int y)
{
    // The top row of each column: the stroke falls for three columns, then climbs for four. Three
    // rows per column make the mark 7 pixels wide and 7 high.
    static constexpr int columnTop[7] = {2, 3, 4, 3, 2, 1, 0};
    std::vector<MenuPixel> pixels;
    pixels.reserve(21);
    for (int i = 0; i < 7; ++i)
        for (int row = 0; row < 3; ++row)
            pixels.push_back({x + i, y + columnTop[i] + row});
    return pixels;
}

}  // namespace movalt::toolkit
