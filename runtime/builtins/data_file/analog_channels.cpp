// The analog channels of the current trial: their labels, asked by numbers counted from 1 and
// renamed by positions counted from 0, and the analog data as a whole.
#include <optional>

#include "data/tbmatrice.h"
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/values/carray.h"
#include "engine/values/cfvector.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

// The channels of a SetAnalogData argument as one matrix (a row per sample, a column per channel),
// or nothing when an element is not an FVector of the first one's length. An empty array, or
// channels without samples, are refused too: the trial would give up its analog data for them.
std::optional<TBMatrice> channelMatrix(const CArray& channels)
{
    const auto* first = dynamic_cast<const CFVector*>(channels.at(0));
    if (!first || first->count() == 0) return std::nullopt;
    const int32_t samples = first->count();
    for (int32_t c = 1; c < channels.count(); ++c) {
        const auto* channel = dynamic_cast<const CFVector*>(channels.at(c));
        if (!channel || channel->count() != samples) return std::nullopt;
    }
    std::optional<TBMatrice> matrix(std::in_place, samples, channels.count());
    for (int32_t c = 0; c < channels.count(); ++c) {
        const double* values = static_cast<const CFVector*>(channels.at(c))->elements();
        for (int32_t s = 0; s < samples; ++s) matrix->SetValue(static_cast<float>(values[s]), s, c);
    }
    return matrix;
}

}  // namespace

int GetAnalogName(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    char label[movalt::data_file::nameBufferSize] = "";
    setText(node, ::GetChannelName(label, numberArgument(node, 0)) ? label : "");
    return 0;
}

int RenameAnalogChannel(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::StringCode})) return 1;
    setBool(node, ::RenameAnalogChannel(numberArgument(node, 0), textArgument(node, 1).c_str(), nullptr, nullptr));
    return 0;
}

int RenameAnalogChannelEx(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::StringCode, CType::StringCode, CType::StringCode}))
        return 1;
    // The script gives the description before the unit; the data API takes the unit first.
    setBool(node, ::RenameAnalogChannel(numberArgument(node, 0), textArgument(node, 1).c_str(),
                                        textArgument(node, 3).c_str(), textArgument(node, 2).c_str()));
    return 0;
}

int DeleteAnalogData(XUserFunction* node)
{
    // Registered with one argument, which it never looks at.
    ::DeleteAnalogData();
    setNil(node);
    return 0;
}

int AddAnalogDataFile(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    setBool(node, ::AddAnalogDataFile(pathArgument(node, 0).c_str()));
    return 0;
}

int SetAnalogData(XUserFunction* node)
{
    if (checkArguments(node, {CType::ArrayCode})) return 1;
    const std::optional<TBMatrice> matrix = channelMatrix(*static_cast<const CArray*>(node->Arg(0)));
    setBool(node, matrix && ::AddAnalogData(&*matrix));
    return 0;
}

}  // namespace movalt::runtime::builtins
