// The C3D parameters that the current trial kept from its file, read back by group and name as one
// flat array in storage order (first dimension fastest).
#include <algorithm>
#include <string>
#include <string_view>

#include "data/c3d_param.h"
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/values/carray.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

using movalt::values::makeValue;

// One entry of a character parameter: its bytes up to the first control character (the zeros that
// pad it), then without the blanks that end it, the first character always kept. Bytes above 127
// belong to the entry: labels are UTF-8 or a single-byte code page.
std::string characterEntry(std::string_view bytes)
{
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    std::string entry(bytes.begin(), end);
    while (entry.size() > 1 && static_cast<unsigned char>(entry.back()) <= 32) entry.pop_back();
    return entry;
}

// Entries of d1 bytes each: as many as the second dimension gives, one when there is only one
// dimension. Entries that the data does not hold are left out.
void addCharacterEntries(CArray& values, const C3DParam& parameter)
{
    const std::string_view bytes = parameter.characters();
    const auto width = static_cast<size_t>(parameter.dimension(0));
    const int32_t entries = parameter.dimCount >= 2 ? parameter.dimension(1) : 1;
    for (int32_t k = 0; k < entries; ++k) {
        const size_t start = static_cast<size_t>(k) * width;
        if (start >= bytes.size()) break;
        values.add(makeValue<CString>(characterEntry(bytes.substr(start, width))));
    }
}

void addNumbers(CArray& values, const C3DParam& parameter)
{
    switch (parameter.type) {
    case C3DParam::typeByte:
        for (const uint8_t byte : parameter.byteData) values.add(makeValue<CLong>(static_cast<int8_t>(byte)));
        break;
    case C3DParam::typeInt16:
        for (const int16_t word : parameter.int16Data) values.add(makeValue<CLong>(word));
        break;
    case C3DParam::typeFloat:
        for (const float real : parameter.floatData) values.add(makeValue<CDouble>(real));
        break;
    default:
        break;
    }
}

}  // namespace

int GetC3DParam(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode, CType::StringCode})) return 1;
    CArray& values = emptyArrayResult(node);
    const C3DParam* parameter = ::FindC3DParam(textArgument(node, 0).c_str(), textArgument(node, 1).c_str());
    if (!parameter || parameter->elements == 0 || !parameter->GetBuffer()) return 0;
    if (parameter->type == C3DParam::typeChar)
        addCharacterEntries(values, *parameter);
    else
        addNumbers(values, *parameter);
    return 0;
}

}  // namespace movalt::runtime::builtins
