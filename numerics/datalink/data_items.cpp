/*
 * Cuts a flat array of doubles into typed items: a frame value, an analog channel, a marker
 * position or a body pose. The constructors of these items go through init, which gives an item
 * its place by advancing a counter that can be passed on to the next item. Decoding moves in the
 * same way: each item checks fits, reads its values and moves pos to where the next one starts, so
 * items that share one pos must be decoded in the order of their offsets.
 */
#include "numerics/datalink/data_items.h"

#include <cmath>
#include <cstdint>
#include <iostream>

#include "numerics/geometry/quaternion.h"

namespace {

constexpr int kFrameValues = 1;
constexpr int kChannelValues = 1;
constexpr int kMarkerValues = 3;
constexpr int kBodyValues = 6;

// A rotation vector shorter than this is no turn at all.
constexpr double kNoTurn = 1e-7;

}  // namespace

void T3DData::decode(const double*, int, int&) {}

void T3DData::set_name(const char* name)
{
    if (name)
        name_ = name;
    else
        name_.reset();
}

const char* T3DData::get_type_str() const
{
    switch (type_) {
    case DT_FRAME: return "Frame";
    case DT_MARKER: return "Pos-Marker";
    case DT_BODY_AXIS_ANGLE: return "Pos-AngleAxis";
    case DT_BODY_EULER: return "Pos-Euler";
    case DT_ANALOG: return "Analog Input";
    case DT_NONE: break;
    }
    return "???";
}

// dim_ must already be set by the constructor, since it alone decides how far the counter moves.
// Starting from 0, a frame, a marker and a body take offsets 0, 1 and 4 and leave the counter at
// 10.
void T3DData::init(const char* name, int& offset, EDataType type, double scale)
{
    type_ = type;
    set_name(name);
    offset_ = offset;
    offset += dim_;
    scale_ = scale;
}

// For a body of 6 values in an array of 10, pos 4 passes because 4 + 6 is 10, and pos 5 fails.
bool T3DData::fits(const double* values, int n, int pos) const
{
    // In 64 bits: pos and n come from the caller and their sum must not wrap.
    return values && pos >= 0 && int64_t{pos} + dim_ <= n;
}

TFrameData::TFrameData(const char* name, int& offset) : T3DData(kFrameValues)
{
    init(name, offset, DT_FRAME, 1.0);
}

void TFrameData::decode(const double* values, int n, int& pos)
{
    // A failed check leaves both value and pos untouched, so the last decoded value stays.
    if (!fits(values, n, pos)) return;
    value = values[pos];
    pos += kFrameValues;
}

void TFrameData::show()
{
    std::cout << "frame  " << value << "  ";
}

TChannelData::TChannelData(const char* name, int& offset) : T3DData(kChannelValues)
{
    init(name, offset, DT_ANALOG, 1.0);
}

void TChannelData::decode(const double* values, int n, int& pos)
{
    if (!fits(values, n, pos)) return;
    value = values[pos];
    pos += kChannelValues;
}

void TChannelData::show()
{
    std::cout << "value " << value << "  ";
}

TMarkerData::TMarkerData() : T3DData(kMarkerValues)
{
    int offset = 0;
    init(nullptr, offset, DT_NONE, 1.0);
}

TMarkerData::TMarkerData(const char* name, int& offset, double scale) : T3DData(kMarkerValues)
{
    init(name, offset, DT_MARKER, scale);
}

// Reads three values unchecked, so the callers run fits first. With a scale of 0.001 a received
// 1500 becomes 1.5.
void TMarkerData::decodePosition(const double* values)
{
    x = get_scale() * values[0];
    y = get_scale() * values[1];
    z = get_scale() * values[2];
}

void TMarkerData::showName() const
{
    if (get_name()) std::cout << get_name() << " = ";
}

void TMarkerData::decode(const double* values, int n, int& pos)
{
    if (!fits(values, n, pos)) return;
    decodePosition(values + pos);
    pos += kMarkerValues;
}

void TMarkerData::show()
{
    showName();
    std::cout << x << "  " << y << "  " << z << '\n';
}

TBodyData::TBodyData() : TMarkerData(kBodyValues)
{
    // Its own offset serves as the running counter, so it ends past its six values.
    int offset = get_offset();
    init(nullptr, offset, DT_NONE, 1.0);
    set_offset(offset);
}

// rotationKind steers decode, while the type set by init steers get_type_str; both start out as
// kind.
TBodyData::TBodyData(const char* name, int& offset, EDataType kind, double scale)
    : TMarkerData(kBodyValues), rotationKind(kind)
{
    init(name, offset, kind, scale);
}

void TBodyData::decode(const double* values, int n, int& pos)
{
    // One check covers all six values, so rotation and position are replaced together or not at
    // all.
    if (!fits(values, n, pos)) return;
    for (int k = 0; k < 3; ++k) rotation[k] = values[pos + k];
    decodePosition(values + pos + 3);
    pos += kBodyValues;

    Quaternion turn;  // the identity, for a kind without rotation
    if (rotationKind == DT_BODY_AXIS_ANGLE) {
        angle = std::sqrt(rotation[0] * rotation[0] + rotation[1] * rotation[1] + rotation[2] * rotation[2]);
        // At or below the limit turn stays the identity, while angle still keeps the tiny length.
        if (angle > kNoTurn) turn.BuildFromAxisAngle(rotation, angle);
    } else if (rotationKind == DT_BODY_EULER) {
        turn.BuildFromEuler2(rotation[0], rotation[1], rotation[2]);
    }
    // w goes first, so a body decoded without a turn holds 1, 0, 0, 0, unlike the four zeros it
    // has before its first decode.
    quaternion[0] = turn.w;
    quaternion[1] = turn.x;
    quaternion[2] = turn.y;
    quaternion[3] = turn.z;
}

void TBodyData::show()
{
    showName();
    std::cout << quaternion[0] << "  " << quaternion[1] << "  " << quaternion[2] << "  " << quaternion[3] << "  " << x
              << "  " << y << "  " << z << '\n';
}
