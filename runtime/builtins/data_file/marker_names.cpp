// The markers of the current trial: their labels, asked by numbers counted from 1, and renaming,
// adding and deleting, by positions counted from 0.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

// Label of marker m (counted from 0), empty when there is none.
std::string markerLabel(int32_t m)
{
    char label[movalt::data_file::nameBufferSize] = "";
    return ::GetMarker(label, m) ? std::string(label) : std::string();
}

}  // namespace

int GetMarkerName(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    const int32_t n = numberArgument(node, 0);
    setText(node, n < 1 ? std::string() : markerLabel(n - 1));
    return 0;
}

int GetMarkerNameS(XUserFunction* node)
{
    CArray& labels = emptyArrayResult(node);
    const int32_t markers = ::GetNbMarkers();
    for (int32_t m = 0; m < markers; ++m) labels.add(movalt::values::makeValue<CString>(markerLabel(m)));
    return 0;
}

int GetMarkerNum(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    setNumber(node, ::GetMarkerNum(textArgument(node, 0).c_str()) + 1);
    return 0;
}

int RenameMarker(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::StringCode})) return 1;
    setBool(node, ::RenameMarker(numberArgument(node, 0), textArgument(node, 1).c_str(), nullptr, nullptr));
    return 0;
}

int RenameMarkerEx(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::StringCode, CType::StringCode, CType::StringCode}))
        return 1;
    // The script gives the description before the unit; the data API takes the unit first.
    setBool(node, ::RenameMarker(numberArgument(node, 0), textArgument(node, 1).c_str(),
                                 textArgument(node, 3).c_str(), textArgument(node, 2).c_str()));
    return 0;
}

int NewMarker(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    setBool(node, ::NewMarker(textArgument(node, 0).c_str(), nullptr, nullptr));
    return 0;
}

int NewMarkerEx(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode, CType::StringCode, CType::StringCode})) return 1;
    setBool(node, ::NewMarker(textArgument(node, 0).c_str(), textArgument(node, 2).c_str(),
                              textArgument(node, 1).c_str()));
    return 0;
}

int DeleteMarker(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    setBool(node, ::DeleteMarkerNum(numberArgument(node, 0)));
    return 0;
}

}  // namespace movalt::runtime::builtins
