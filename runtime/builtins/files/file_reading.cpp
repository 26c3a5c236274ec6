// fRead: one item of a file of the engine's file table, as a new value of the format's class.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/file_table/file_readers.h"
#include "engine/number_formats/binary_formats.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/files/arguments.h"

namespace movalt::runtime::builtins {

using namespace files;
using movalt::number_formats::FormatCode;
using movalt::values::makeValue;
using movalt::values::ValueRef;

namespace {

// Room of the line and word buffers, terminator included.
constexpr int lineBufferSize = 32767;
// With one place for the terminator, a word can hold at most 259 characters.
constexpr int wordBufferSize = 260;

ValueRef<CType> readLine(int32_t handle)
{
    // The buffer is zero-filled, so a read that stores nothing gives an empty String. It is a
    // vector to keep some 32 KB off the stack.
    std::vector<char> line(lineBufferSize, '\0');
    ReadLine(handle, lineBufferSize, line.data());
    return makeValue<CString>(std::string_view(line.data()));
}

ValueRef<CType> readWord(int32_t handle, const char* terminator)
{
    char word[wordBufferSize] = {};
    // Only the first character of the terminator text counts: ";," stops at ';'. A null or empty
    // text passes NUL.
    ReadString(handle, wordBufferSize, word, terminator ? terminator[0] : '\0');
    return makeValue<CString>(std::string_view(word));
}

// The format code chooses both the reader and the class of the new value: String for text and
// characters, Real for floating-point formats, Nil for an unknown format and Number for the rest.
ValueRef<CType> readItem(int32_t handle, int format, const char* terminator)
{
    switch (format) {
    case FormatCode::Line:
        return readLine(handle);
    case FormatCode::String:
        return readWord(handle, terminator);
    case FormatCode::Char:
    case FormatCode::UChar:
    case FormatCode::SChar: {
        char c = 0;
        const bool read = ReadChar(handle, format, c);
        // The length is given explicitly because c has no terminator after it. A failed read gives
        // an empty String, which tells it apart from a character that was read.
        return makeValue<CString>(std::string_view(&c, read ? 1 : 0));
    }
    case FormatCode::Float32:
    case FormatCode::Float64:
    case FormatCode::Real6:
    case FormatCode::SgiFloat:
    case FormatCode::DecFloat: {
        // The reader's outcome is not tested, so if it stores nothing the script receives 0.0, the
        // same as a stored zero.
        double value = 0.0;
        ReadFloat(handle, format, value);
        return makeValue<CDouble>(value);
    }
    // Nothing is read for an unknown format, so this case leaves the file position alone. Without
    // it the code would fall to the integer reader below.
    case FormatCode::Unknown:
        return makeValue<CNil>();
    // Any code not named above is treated as an integer format, so a new format of another kind
    // needs its own case.
    default: {
        int32_t value = 0;
        ReadInt(handle, format, value);
        return makeValue<CLong>(value);
    }
    }
}

}  // namespace

int fRead(XUserFunction* node)
{
    if (!registeredWith(node, 3)) return 1;
    int32_t handle = 0;
    const char* format = textArgument(node, 1);
    // The third argument must be present for every format, though only the word reader uses it. It
    // may be of any type; one that is no String means no terminator.
    if (!numberArgument(node, 0, handle) || !format || !argumentOf(node, 2)) return wrongArgument(node);
    // The value's class changes with the format, so a new value replaces the kept result instead
    // of being written into it.
    node->SetResult(readItem(handle, GetReadWriteSize(format), textArgument(node, 2)));
    return 0;
}

}  // namespace movalt::runtime::builtins
