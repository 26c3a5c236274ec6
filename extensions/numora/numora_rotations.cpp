// Conversions between rotation matrices, Cardan angles, quaternions and axis-angle pairs.
#include <array>
#include <optional>

#include "engine/values/value_ref.h"
#include "extensions/numora/numora_arguments.h"
#include "extensions/numora/numora_functions.h"
#include "numerics/geometry/cardan_angles.h"
#include "numerics/geometry/quaternion.h"

using movalt::values::makeValue;

namespace movalt::numora {

namespace {

// A 3 x 3 matrix in row order (element (r, c) at [3r + c]), leading dimension 3.
using Rotation = std::array<double, 9>;

// The script's list of three columns, each an FVector of exactly 3 values.
std::optional<Rotation> rotationOf(const CArray& columns)
{
    // The script's list runs by columns and R by rows, so the indices swap: value 1 of FVector 2
    // goes to R[3 * 1 + 2] = R[5], row 1, column 2.
    Rotation R{};
    for (int32_t r = 0; r < 3; ++r) {
        const CType* column = columns.at(r);
        // The type code is checked before the cast below, since a script's Array may hold values
        // of other types.
        if (!column || column->TypeCode() != CType::FVectorCode) return std::nullopt;
        const std::span<const double> values = valuesOf(*static_cast<const CFVector*>(column));
        if (values.size() != 3) return std::nullopt;
        for (int32_t c = 0; c < 3; ++c) R[3 * c + r] = values[c];
    }
    return R;
}

void storeRotation(CArray& result, const Rotation& R)
{
    // The node's kept Array may still hold the columns of an earlier call; without this the new
    // three would be added after them.
    result.clear();
    for (int32_t r = 0; r < 3; ++r) {
        auto column = makeValue<CFVector>(3);
        // The reverse of the index swap in rotationOf, so a matrix read and stored again keeps its
        // layout.
        for (int32_t c = 0; c < 3; ++c) column->elements()[c] = R[3 * c + r];
        result.add(std::move(column));
    }
}

// The axis sequence of arguments first .. first + 2.
std::optional<std::array<int, 3>> axesOf(XUserFunction* node, int32_t first)
{
    std::array<int, 3> axes{};
    for (int32_t n = 0; n < 3; ++n) {
        const CLong* axis = numberArgument(node, first + n);
        if (!axis) return std::nullopt;
        // Taken as given, with no range check here; rtocardan and cardantor receive the numbers,
        // and a return other than 1 from them empties the result.
        axes[n] = axis->value();
    }
    return axes;
}

// The four values of a quaternion or an axis-angle pair.
std::optional<std::array<double, 4>> fourValuesOf(const CFVector& v)
{
    const std::span<const double> values = valuesOf(v);
    if (values.size() != 4) return std::nullopt;
    // Copied out rather than viewed, so a caller can write its result without disturbing the
    // values it still computes from.
    return std::array<double, 4>{values[0], values[1], values[2], values[3]};
}

void storeQuaternion(CFVector& result, const Quaternion& q)
{
    const double wxyz[] = {q.w, q.x, q.y, q.z};
    storeValues(result, wxyz);
}

}  // namespace

// Returns 1 when an argument cannot be obtained. A matrix of the wrong shape is no such failure:
// it returns 0 with an empty FVector, and the other conversions keep the same distinction.
int MatrixToCardan(XUserFunction* node)
{
    const CArray* M = arrayArgument(node, 0);
    if (!M) return 1;
    const auto axes = axesOf(node, 1);
    if (!axes) return 1;
    CFVector& result = vectorResult(node);
    const std::optional<Rotation> R = rotationOf(*M);
    double first[3];
    double second[3];
    // R is tested first, as it must hold a matrix before R->data() is used. The routine fills two
    // sets of angles, of which the script gets the first.
    if (R && rtocardan(R->data(), 3, (*axes)[0], (*axes)[1], (*axes)[2], first, second) == 1)
        storeValues(result, first);
    else
        result.clear();
    return 0;
}

int CardanToMatrix(XUserFunction* node)
{
    const CFVector* angles = vectorArgument(node, 0);
    if (!angles) return 1;
    const auto axes = axesOf(node, 1);
    if (!axes) return 1;
    const std::span<const double> values = valuesOf(*angles);
    CArray& result = arrayResult(node);
    Rotation R{};
    // The length test comes first because cardantor gets a bare pointer and cannot tell how many
    // angles stand behind it.
    if (values.size() == 3 && cardantor(values.data(), (*axes)[0], (*axes)[1], (*axes)[2], R.data(), 3) == 1)
        storeRotation(result, R);
    else
        result.clear();
    return 0;
}

int MatrixToQuaternion(XUserFunction* node)
{
    const CArray* M = arrayArgument(node, 0);
    if (!M) return 1;
    CFVector& result = vectorResult(node);
    // Only the shape is checked here; the nine values go to the constructor as they are, with 3 as
    // the leading dimension.
    if (const std::optional<Rotation> R = rotationOf(*M))
        storeQuaternion(result, Quaternion(R->data(), 3));
    else
        result.clear();
    return 0;
}

int QuaternionToMatrix(XUserFunction* node)
{
    const CFVector* q = vectorArgument(node, 0);
    if (!q) return 1;
    CArray& result = arrayResult(node);
    const auto wxyz = fourValuesOf(*q);
    if (!wxyz) {
        result.clear();
        return 0;
    }
    const HMatrix h = Quaternion(wxyz->data()).ToMatrix();
    Rotation R{};
    // The HMatrix is read as four columns of four, element (r, c) at 4c + r, while R is in row
    // order. Element (0, 2) thus moves from index 8 to R[2]; the fourth row and column are left
    // out.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) R[3 * r + c] = h.GetMatrix()[4 * c + r];
    storeRotation(result, R);
    return 0;
}

int QuaternionToAxis(XUserFunction* node)
{
    const CFVector* q = vectorArgument(node, 0);
    if (!q) return 1;
    CFVector& result = vectorResult(node);
    const auto wxyz = fourValuesOf(*q);
    if (!wxyz) {
        result.clear();
        return 0;
    }
    double axisAngle[4];
    Quaternion(wxyz->data()).ToAxisAngle(axisAngle);
    storeValues(result, axisAngle);
    return 0;
}

int AxisToQuaternion(XUserFunction* node)
{
    const CFVector* a = vectorArgument(node, 0);
    if (!a) return 1;
    CFVector& result = vectorResult(node);
    const auto axisAngle = fourValuesOf(*a);
    if (!axisAngle) {
        result.clear();
        return 0;
    }
    Quaternion q;
    // The first three values are read as the axis through the pointer, and the fourth is passed
    // separately as the angle.
    q.BuildFromAxisAngle(axisAngle->data(), (*axisAngle)[3]);
    storeQuaternion(result, q);
    return 0;
}

}  // namespace movalt::numora
