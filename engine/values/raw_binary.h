#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>

// The raw binary forms that values write: numbers in the machine's little-endian order, which is
// also the order of the files (workspace files, script binary files).
static_assert(std::endian::native == std::endian::little, "value files are little-endian");

namespace movalt::values {

inline bool writeRaw(std::FILE* file, const void* data, size_t size)
{
    return size == 0 || std::fwrite(data, size, 1, file) == 1;
}

inline bool writeInt32(std::FILE* file, int32_t value)
{
    return writeRaw(file, &value, sizeof value);
}

inline bool writeFloat64(std::FILE* file, double value)
{
    return writeRaw(file, &value, sizeof value);
}

}  // namespace movalt::values
