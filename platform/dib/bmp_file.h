#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/dib/dib.h"

namespace movalt::dib {

// Reads a BMP file (1, 4, 8, 16 as 5-5-5, 24 and 32 bits, rows bottom-up or top-down, uncompressed
// or with the standard bit-field masks) into dib, rows bottom-up. A file whose sizes, colour count
// or offsets do not fit what it holds is refused: false, with the reason in error, dib untouched.
bool readBmpFile(const std::filesystem::path& file, TDib& dib, std::string& error);
bool readBmp(std::span<const uint8_t> bytes, TDib& dib, std::string& error);

// Writes dib as a BMP file; the previous file survives any failure. An image whose colour table
// holds palette indices has no colours to save and is refused.
bool writeBmpFile(const TDib& dib, const std::filesystem::path& file, std::string& error);

}  // namespace movalt::dib
