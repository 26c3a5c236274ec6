#include "engine/values/workspace_file.h"

#include <cstring>
#include <fstream>

#include "engine/values/raw_binary.h"
#include "platform/text.h"

namespace movalt::values {

bool writeRecordHeader(std::FILE* file, int32_t typeCode, int32_t size)
{
    return writeInt32(file, typeCode) && writeInt32(file, size);
}

}  // namespace movalt::values

namespace {

const char* workspaceTypeName(int type)
{
    static const char* const names[] = {"Nil",  "Bool",     "Long",    "Double",  "String",    "Array",
                                        "Date", "UserType", "IVector", "FVector", "Controller"};
    return type >= 0 && type <= 10 ? names[type] : "???";
}

bool readBytes(std::ifstream& in, void* buffer, std::streamsize size)
{
    return static_cast<bool>(in.read(static_cast<char*>(buffer), size));
}

}  // namespace

bool ReadWorkspaceValue(const char* path, int& type, int& size, char* typeName, int32_t& number, double& real,
                        char* text, int textMax)
{
    type = -1;
    size = 0;
    number = 0;
    real = 0.0;
    if (text && textMax > 0) text[0] = '\0';
    if (typeName) std::strcpy(typeName, "???");
    if (!path) return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff length = in.tellg();
    in.seekg(0);

    int32_t field = 0;
    if (!readBytes(in, &field, 4)) return false;
    type = field;
    if (typeName) std::strcpy(typeName, workspaceTypeName(type));
    if (!readBytes(in, &field, 4)) return false;
    size = field;

    switch (type) {
    case 1: {
        uint8_t byte = 0;
        if (!readBytes(in, &byte, 1)) return false;
        number = byte;
        return true;
    }
    case 2: return readBytes(in, &number, 4);
    case 3: return readBytes(in, &real, 8);
    case 4: {
        // The size comes from the file: it must be what the file really holds.
        if (size < 0 || size > length - 8) return false;
        std::string characters(static_cast<size_t>(size), '\0');
        if (!readBytes(in, characters.data(), size)) return false;
        movalt::platform::copyBounded(text, textMax > 0 ? static_cast<size_t>(textMax) : 0, characters);
        return true;
    }
    default: return true;
    }
}
