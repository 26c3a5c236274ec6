#pragma once

class CalcPlus;

// The module's copy of what the host hands in through the entry points; each call replaces the
// previous value.
namespace movalt::extensions::skeleton {

void keepParser(CalcPlus* parser);
void keepParentWindow(void* window);
// A null folder empties the copy; a longer one than the buffer holds is cut.
void keepSourceFolder(const char* folder);

}  // namespace movalt::extensions::skeleton
