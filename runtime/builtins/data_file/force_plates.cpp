// Force plates of the current trial.
#include <array>
#include <memory>

#include "data/tbmatrice.h"
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/values/carray.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file/arguments.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

// Lengths of the buffers exchanged with the data API, which receives bare pointers without a
// count. The setters therefore refuse shorter vectors, and GetForcePlateInfo provides arrays of
// exactly these sizes.
constexpr int32_t cornerValues = 12;
constexpr int32_t originValues = 3;
constexpr int32_t mostChannels = 8;

// Every type other than 3 counts as six channels, unknown types included; whether the type itself
// is acceptable is left to the data API.
int32_t channelsOfType(int32_t type)
{
    return type == 3 ? 8 : 6;
}

// The channel numbers of an IVector as the API takes them: the first 8 (or all, padded with 0).
std::array<int32_t, mostChannels> channelNumbers(const CIVector& vector)
{
    std::array<int32_t, mostChannels> numbers{};
    // Six numbers 1 to 6 become 1, 2, 3, 4, 5, 6, 0, 0; from ten numbers the last two are dropped.
    for (int32_t k = 0; k < mostChannels && k < vector.count(); ++k) numbers[static_cast<size_t>(k)] = vector.elements()[k];
    return numbers;
}

// The cast is unchecked: call it only after checkArguments has confirmed IVectorCode at this
// position. The reference is to the script's own vector, not to a copy. realsArgument follows the
// same rule for FVectorCode.
const CIVector& channelsArgument(const XUserFunction* node, int32_t i)
{
    return *static_cast<const CIVector*>(node->Arg(i));
}

const CFVector& realsArgument(const XUserFunction* node, int32_t i)
{
    return *static_cast<const CFVector*>(node->Arg(i));
}

// The vector takes exactly n values, whatever length the script gave it. The reset must come
// first, as it makes the room that the loop writes to.
void copyInto(CFVector& vector, const double* values, int32_t n)
{
    vector.reset(n);
    for (int32_t k = 0; k < n; ++k) vector.elements()[k] = values[k];
}

}  // namespace

int AddForcePlate(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::IVectorCode, CType::FVectorCode, CType::FVectorCode}))
        return 1;
    const int32_t type = numberArgument(node, 0);
    const CIVector& channels = channelsArgument(node, 1);
    const CFVector& corners = realsArgument(node, 2);
    const CFVector& origin = realsArgument(node, 3);
    // A type-3 plate takes 8 channel numbers: fewer would leave its last channels undefined.
    if (channels.count() < channelsOfType(type) || corners.count() < cornerValues || origin.count() < originValues) {
        // A vector that is too short gives False and lets the script go on, unlike an argument of
        // the wrong type, which is reported and returns 1.
        setBool(node, false);
        return 0;
    }
    // The temporary channel array lives until the end of this full expression, so its pointer is
    // valid during the call but must not be kept in a variable.
    setBool(node, ::AddForcePlateInfo(type, channelNumbers(channels).data(), corners.elements(), origin.elements()));
    return 0;
}

int SetForcePlateInfo(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::NumberCode, CType::IVectorCode, CType::FVectorCode,
                              CType::FVectorCode}))
        return 1;
    const CIVector& channels = channelsArgument(node, 2);
    const CFVector& corners = realsArgument(node, 3);
    const CFVector& origin = realsArgument(node, 4);
    // Eight channel numbers are required here whatever the plate's type, so a vector of six that
    // AddForcePlate takes for type 1 gives False. The vector filled by GetForcePlateInfo has eight
    // entries and can be passed back as it is.
    if (channels.count() < mostChannels || corners.count() < cornerValues || origin.count() < originValues) {
        setBool(node, false);
        return 0;
    }
    setBool(node, ::SetForcePlateInfo(numberArgument(node, 0), numberArgument(node, 1), channelNumbers(channels).data(),
                                      corners.elements(), origin.elements()));
    return 0;
}

int GetForcePlateInfo(XUserFunction* node)
{
    // Arguments 1 to 4 are outputs, yet they must already hold values of these types, because the
    // results are written into those objects.
    if (checkArguments(node, {CType::NumberCode, CType::NumberCode, CType::IVectorCode, CType::FVectorCode,
                              CType::FVectorCode}))
        return 1;
    int32_t type = 0;
    std::array<int32_t, mostChannels> channels{};
    std::array<double, cornerValues> corners{};
    std::array<double, originValues> origin{};
    // The data is read into locals first, so a failure gives False and leaves the script's four
    // output arguments untouched.
    if (!::GetForcePlateInfo(numberArgument(node, 0), type, channels.data(), corners.data(), origin.data())) {
        setBool(node, false);
        return 0;
    }
    static_cast<CLong*>(node->Arg(1))->setValue(type);
    auto& channelVector = *static_cast<CIVector*>(node->Arg(2));
    channelVector.reset(mostChannels);
    // For type 1 entries 0 to 5 are copied and the last two keep the 0 from reset; for type 3 all
    // eight are copied.
    for (int32_t k = 0; k < channelsOfType(type); ++k) channelVector.elements()[k] = channels[static_cast<size_t>(k)];
    copyInto(*static_cast<CFVector*>(node->Arg(3)), corners.data(), cornerValues);
    copyInto(*static_cast<CFVector*>(node->Arg(4)), origin.data(), originValues);
    setBool(node, true);
    return 0;
}

int GetNbForcePlates(XUserFunction* node)
{
    setNumber(node, ::GetNbForcePlates());
    return 0;
}

int GetForcePlateData(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode, CType::BoolCode})) return 1;
    auto& columns = node->ResultAs<CArray>(CType::ArrayCode);
    // Cleared before the read, so that a plate without data gives an empty array and not the
    // columns of an earlier call.
    columns.clear();
    const bool perFrame = node->Arg(1)->AsDouble() != 0.0;
    // The matrix belongs to this function: the pointer deletes it on return.
    const std::unique_ptr<TBMatrice> dynamics(::GetForcePlateDynamics(numberArgument(node, 0), perFrame));
    if (!dynamics) return 0;
    // The data is read only between Lock and UnLock, and UnLock comes before the matrix is deleted
    // on return.
    dynamics->Lock();
    for (int32_t col = 0; col < dynamics->cols; ++col) {
        auto column = movalt::values::makeValue<CFVector>(dynamics->rows);
        // The matrix is stored row by row and is turned into one vector per column: with 4
        // columns, row 2 of column 1 is element 2 * 4 + 1 = 9. The index is computed in 64 bits,
        // so a large matrix does not overflow it.
        for (int32_t row = 0; row < dynamics->rows; ++row)
            column->elements()[row] = dynamics->data[int64_t{row} * dynamics->cols + col];
        columns.add(std::move(column));
    }
    dynamics->UnLock();
    return 0;
}

}  // namespace movalt::runtime::builtins
