// The marker-link structure text kept with the current trial ("1-2-3,4-5").
#include <vector>

#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

int GetStructure(XUserFunction* node)
{
    // Room for the whole text the trial keeps: scripts receive it uncut.
    std::vector<char> text(movalt::data_file::linkBufferSize, '\0');
    ::GetStructure(text.data());
    setText(node, text.data());
    return 0;
}

int SetStructure(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    ::SetStructure(textArgument(node, 0).c_str());
    setNil(node);
    return 0;
}

}  // namespace movalt::runtime::builtins
