#include "engine/sources/package_file.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/sources/source_lines.h"
#include "platform/atomic_file.h"
#include "platform/text.h"

namespace {

constexpr int32_t endMarker = -1;
// Cells decoded at a time, so that a long line never needs a buffer of its own size.
constexpr size_t cellsPerChunk = 16384;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::array<char, 4> littleEndian(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 24)};
}

bool writeInt32(movalt::platform::AtomicFileWriter& writer, int32_t value)
{
    const auto bytes = littleEndian(value);
    return writer.write(bytes.data(), bytes.size());
}

bool writeRecord(movalt::platform::AtomicFileWriter& writer, std::string_view line)
{
    const auto n = static_cast<int32_t>(line.size());
    std::string cells;
    cells.reserve(line.size() * 4);
    for (const char c : line) {
        const auto cell = littleEndian(static_cast<int32_t>(static_cast<uint32_t>(static_cast<signed char>(c)) +
                                                            static_cast<uint32_t>(n)));
        cells.append(cell.data(), cell.size());
    }
    return writeInt32(writer, n) && writer.write(cells);
}

bool readInt32(std::FILE* file, int32_t& value)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4) return false;
    value = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

// Decodes the records up to the end marker into the writer. False for a count below -1, a line
// longer than the rest of the file can hold, or a file that ends before the marker.
bool decodeRecords(std::FILE* file, long fileSize, movalt::platform::AtomicFileWriter& writer)
{
    std::string cells(cellsPerChunk * 4, '\0');
    std::string line;
    for (;;) {
        int32_t n = 0;
        if (!readInt32(file, n)) return false;
        if (n == endMarker) return true;
        const long remaining = fileSize - std::ftell(file);
        if (n < 0 || static_cast<int64_t>(n) * 4 > remaining) return false;
        for (int64_t left = n; left > 0;) {
            const size_t count = static_cast<size_t>(std::min<int64_t>(left, cellsPerChunk));
            if (std::fread(cells.data(), 4, count, file) != count) return false;
            line.resize(count);
            for (size_t i = 0; i < count; ++i)
                line[i] = static_cast<char>(static_cast<unsigned char>(cells[i * 4]) - static_cast<unsigned char>(n));
            if (!writer.write(line)) return false;
            left -= static_cast<int64_t>(count);
        }
        if (!writer.write("\n")) return false;
    }
}

}  // namespace

bool _Crypte(const char* source, const char* destination, int32_t keyCode)
{
    if (!source || !destination) return false;
    const auto lines = movalt::sources::readSourceLines(source);
    if (!lines) return false;
    movalt::platform::AtomicFileWriter writer(destination, movalt::platform::SymbolicLinks::Refuse);
    if (!writer.open() || !writer.write("MZ") || !writeInt32(writer, keyCode)) return false;
    for (const auto& line : *lines)
        if (line.size() > INT32_MAX || !writeRecord(writer, line)) return false;
    return writeInt32(writer, endMarker) && writer.commit();
}

int _UnCrypte(const char* package, const char* destination, int32_t keyCode, bool check)
{
    const File file(package ? std::fopen(package, "rb") : nullptr);
    if (!file) return -2;
    if (!destination) return -1;
    movalt::platform::AtomicFileWriter writer(destination, movalt::platform::SymbolicLinks::Refuse);
    if (!writer.open()) return -1;

    std::fseek(file.get(), 0, SEEK_END);
    const long fileSize = std::ftell(file.get());
    std::rewind(file.get());
    char magic[2];
    int32_t storedKey = 0;
    if (std::fread(magic, 1, 2, file.get()) != 2 || magic[0] != 'M' || magic[1] != 'Z') return 0;
    if (!readInt32(file.get(), storedKey) || (check && storedKey != keyCode)) return 0;
    if (!decodeRecords(file.get(), fileSize, writer)) return 0;
    return writer.commit() ? 1 : -1;
}

bool _IsMovaltExe(const char* path)
{
    if (!path || !movalt::platform::equalsNoCase(std::filesystem::path(path).extension().string(), ".kqx"))
        return false;
    const File file(std::fopen(path, "rb"));
    char magic[2];
    return file && std::fread(magic, 1, 2, file.get()) == 2 && magic[0] == 'M' && magic[1] == 'Z';
}
