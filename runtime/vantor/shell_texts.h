#pragma once

// The run-time program's own texts, French or English by the user's language at each use:
// 0 the program's caption, 1 a package that cannot be unpacked (code, path), 2 the head of the
// message after compile or link errors, 3 unused. Any other number gives an empty text.
const char* GetShellText(int n);
