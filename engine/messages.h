#pragma once

// The engine's two tables of user-interface texts, French (language 0) and English (language 1),
// which the hosts use for their menus, captions and messages.
extern "C" {
void _set_lang(int language);
int _get_lang();
// Entry n of the current language's table; any number outside the table gives the "????" entry.
const char* _get_string(int n);
int _GetHost();
}

namespace movalt::engine {
inline constexpr int messageCount = 57;
// The entry that says memory ran out.
inline constexpr int outOfMemoryMessage = 40;
}
