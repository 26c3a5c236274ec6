#pragma once

#include <cstdint>
#include <cstdio>

// The files that scripts open by number: a table of 40 C streams whose slot index is the script's
// file handle (-1 means failure). The engine owns every stream of the table until it is closed.
// Every function takes any index: one outside 0..39 behaves as a free slot, since handles come
// from scripts.

constexpr int kFileTableSize = 40;

// Forgets every slot without closing anything (host start-up); returns the table size.
int InitFileTable();
// Opens path with a C library mode ("r", "wb", "a+", ...): the lowest free slot, or -1 when the file
// cannot be opened or the mode is not one of r, w, a followed by '+', 'b', 't' or 'x'. With every
// slot taken the file is closed again, "Too much opened files" goes through the check-mode error
// service and the result is -1.
int MyOpen(const char* path, const char* mode);
// The stream of a slot; null for a free slot.
std::FILE* GetFilePtr(int index);
// Closes and frees a slot: the close's result, or EOF for a free slot.
int MyClose(int index);
void CloseAll();
// The length of the slot's file including what is still buffered (held to INT32_MAX); 0 for a
// free slot.
int32_t MyFileSize(int index);
// The current position (held to INT32_MAX); -1 for a free slot.
int32_t MyFilePos(int index);
// True when the size is 0 or less or the position is at or past it; true for a free slot.
bool MyEof(int index);
// Seeks from the end for origin "EOF", from the current position for "COF" (any case), from the
// start for any other text (null included): 0 on success, -1 on failure or for a free slot.
int MySeek(int index, int32_t offset, const char* origin);

// Deletes a file (never a folder).
bool MyDeleteFile(const char* path);
// Copies a file; fails when the target exists, and a failed copy leaves no target behind.
bool MyCopyFile(const char* from, const char* to);
// Moves or renames a file or folder; fails when the target exists.
bool MyMoveFile(const char* from, const char* to);
