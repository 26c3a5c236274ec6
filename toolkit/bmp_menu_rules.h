#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rules of the bitmap menus that need no window: how an entry's text splits into label and
// shortcut, its tooltip, its mnemonic and its size. The Qt painter applies them.
namespace movalt::toolkit {

// A menu record holds at most this many bytes of text (a 128-byte field with its terminator).
inline constexpr size_t maxMenuTextBytes = 127;

// Special command values of a record that is not a command entry.
inline constexpr int32_t popupSubmenuCommand = -2;
inline constexpr int32_t separatorCommand = -3;
inline constexpr int32_t menuBarSubmenuCommand = -4;

// Every command picture is this size; layouts use it even for entries without one.
inline constexpr int menuImageSize = 19;

// The kinds of hint a window asks for; only tooltips come from menu texts.
enum class THintText { Status = 1, Tooltip = 2 };

struct MenuTextParts {
    std::string_view label;     // before the first tab (or, without one, the first backspace)
    std::string_view shortcut;  // after it; empty without a split
    bool split = false;
};
MenuTextParts splitMenuText(std::string_view text);

// The tooltip of an entry whose record text is recordText, written into buffer (size bytes,
// terminator included); returns its length, 0 when size leaves no room. A text that had to be
// cut gets no shortcut; trailing full stops and the first '&' go; " (shortcut)" is appended when
// appendShortcut is set and it fits.
int menuHintText(std::string_view recordText, char* buffer, int size, bool appendShortcut);

// The position that a typed key selects among the entries of one menu, -1 when none: the entry
// nearest the bottom whose text has the key (ASCII case folded) right after its first '&'. An
// entry that cannot take part (id 0, not owner-drawn) is given as nullptr.
int findMnemonicPosition(const std::vector<const std::string*>& entryTexts, std::string_view key);
// What the owner returns for a mnemonic found at a position: the position, and "execute" (2).
inline int32_t mnemonicResult(int position) { return static_cast<int32_t>((2u << 16) | (position & 0xFFFF)); }

struct MenuEntrySize {
    int width = 0;
    int height = 0;
};
// The size of a popup entry with text: textWidth is the tab-expanded width of the whole text,
// charCount its number of characters, systemMenuHeight the height of a menu line.
MenuEntrySize measurePopupEntry(int textWidth, int charCount, int systemMenuHeight);
inline constexpr MenuEntrySize separatorEntrySize{10, 6};
// A popup entry's text rectangle starts one pixel after its picture box and is then inset by
// these, on the left and from the entry's right end (where a submenu's arrow goes).
inline constexpr int popupTextLeftInset = 2;
inline constexpr int popupTextRightInset = 15;
inline constexpr MenuEntrySize emptyEntrySize{100, menuImageSize + 3};

// The 21 pixels of the check mark whose top-left corner is at (x, y).
struct MenuPixel {
    int x;
    int y;
};
std::vector<MenuPixel> checkmarkPixels(int x, int y);

}  // namespace movalt::toolkit
