#pragma once

#include <cstdint>

// Packaged programs (.kqx): a finished script shipped as one file. The layout, all integers 32-bit
// little-endian: the bytes "MZ", the author's key code, one record per source line, then -1. A
// record is the line's length n and n cells, cell i being character i (as a signed byte) plus n.
// The scrambling only keeps the text from being read at a glance, and the key code is stored as it
// is: neither protects anything. Packages and unpacked sources are files made beside a document or
// in a temporary folder, never what the user named: both functions refuse a symbolic link at the
// destination rather than write through it.

extern "C" {
// Writes the package of a source; false, and nothing written, when the source cannot be read or the
// package cannot be written (a file that was there stays as it was).
bool _Crypte(const char* source, const char* destination, int32_t keyCode);
// Writes the source text of a package: 1 when done; 0 for a file that is not a package, another key
// code (when check is on) or a malformed package; -1 when the destination cannot be written; -2 when
// the package cannot be read. The destination is replaced only when the result is 1.
int _UnCrypte(const char* package, const char* destination, int32_t keyCode, bool check);
// True when the path has the extension ".kqx" (any case) and the file begins with "MZ".
bool _IsMovaltExe(const char* path);
}
