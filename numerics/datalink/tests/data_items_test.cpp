/*
 * Checks the item classes of the data link: how they take their offsets, keep their names, decode
 * values, derive rotations and print themselves. Two positions matter throughout: the offset
 * counter that constructors advance, and the separate position that decode reads from and
 * advances. Most decoding tests set the position by hand, so they do not depend on the item's own
 * offset. Printed text is caught by lending the standard output another buffer for the length of
 * one call.
 */
#include "numerics/datalink/data_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>

#include "numerics/geometry/quaternion.h"

namespace {

// What show() writes to the standard output.
std::string shown(T3DData& item)
{
    std::ostringstream text;
    std::streambuf* const saved = std::cout.rdbuf(text.rdbuf());
    item.show();
    // The old buffer must go back before text is destroyed, or std::cout would keep a dangling
    // pointer.
    std::cout.rdbuf(saved);
    return text.str();
}

// The array holds the scalar part first, then x, y and z. The tolerance absorbs the rounding of
// the sines and cosines.
void expectQuaternion(const TBodyData& body, double w, double x, double y, double z)
{
    EXPECT_NEAR(body.quaternion[0], w, 1e-12);
    EXPECT_NEAR(body.quaternion[1], x, 1e-12);
    EXPECT_NEAR(body.quaternion[2], y, 1e-12);
    EXPECT_NEAR(body.quaternion[3], z, 1e-12);
}

}  // namespace

TEST(DataItems, ConstructorsTakeTheirPlaceFromTheRunningCounter)
{
    int offset = 0;
    TFrameData frame("F", offset);
    TMarkerData marker("M1", offset, 10.0);
    TBodyData body("B", offset, DT_BODY_EULER, 2.0);
    TChannelData channel("EMG1", offset);
    // One frame value, three for the marker, six for the body and one for the channel: 1 + 3 + 6 +
    // 1 = 11.
    EXPECT_EQ(offset, 11);

    struct Expected {
        const T3DData& item;
        int offset, dim;
        double scale;
        EDataType type;
        const char* typeText;
    };
    for (const Expected& e : {Expected{frame, 0, 1, 1.0, DT_FRAME, "Frame"},
                              Expected{marker, 1, 3, 10.0, DT_MARKER, "Pos-Marker"},
                              Expected{body, 4, 6, 2.0, DT_BODY_EULER, "Pos-Euler"},
                              Expected{channel, 10, 1, 1.0, DT_ANALOG, "Analog Input"}}) {
        EXPECT_EQ(e.item.get_offset(), e.offset);
        EXPECT_EQ(e.item.get_dim(), e.dim);
        EXPECT_EQ(e.item.get_scale(), e.scale);
        EXPECT_EQ(e.item.get_type(), e.type);
        EXPECT_STREQ(e.item.get_type_str(), e.typeText);
        EXPECT_EQ(e.item.next, nullptr);
    }
    EXPECT_STREQ(TBodyData("A", offset, DT_BODY_AXIS_ANGLE, 1.0).get_type_str(), "Pos-AngleAxis");
}

TEST(DataItems, DefaultMarkerAndBodyHaveNoNameNoTypeAndZeroValues)
{
    TMarkerData marker;
    EXPECT_EQ(marker.get_name(), nullptr);
    EXPECT_EQ(marker.get_offset(), 0);
    EXPECT_EQ(marker.get_dim(), 3);
    EXPECT_EQ(marker.get_scale(), 1.0);
    EXPECT_EQ(marker.get_type(), DT_NONE);
    EXPECT_STREQ(marker.get_type_str(), "???");
    EXPECT_EQ(marker.x + marker.y + marker.z, 0.0);

    TBodyData body;
    EXPECT_EQ(body.get_name(), nullptr);
    EXPECT_EQ(body.get_offset(), 6);
    EXPECT_EQ(body.get_dim(), 6);
    EXPECT_EQ(body.get_type(), DT_NONE);
    // Before the first decode the quaternion is all zeros, which is no rotation at all; decoding
    // below turns it into the identity.
    expectQuaternion(body, 0, 0, 0, 0);

    // A body without a rotation kind decodes its rotation as no turn.
    const double values[] = {1, 2, 3, 4, 5, 6};
    int pos = 0;
    body.decode(values, 6, pos);
    EXPECT_EQ(pos, 6);
    expectQuaternion(body, 1, 0, 0, 0);
    // The position follows the three rotation values, so z is the sixth value, here at scale 1.
    EXPECT_EQ(body.z, 6.0);
}

TEST(DataItems, NamesAreCopiedReplacedAndCleared)
{
    std::string text = "LASI ";
    int offset = 0;
    TMarkerData marker(text.c_str(), offset, 1.0);
    // Changing the source string after construction shows that the item holds its own copy.
    text = "changed";
    EXPECT_STREQ(marker.get_name(), "LASI ");
    marker.set_name("RASI");
    EXPECT_STREQ(marker.get_name(), "RASI");
    marker.set_name(nullptr);
    EXPECT_EQ(marker.get_name(), nullptr);
    marker.set_name("");
    // An empty name stays distinct from no name: the getter gives an empty text here, not null.
    EXPECT_STREQ(marker.get_name(), "");
}

TEST(DataItems, TypeTextOfAnUnknownKind)
{
    int offset = 0;
    TFrameData item("F", offset);
    // 5 lies in the gap between the body and analog kinds and -1 below them all. The enumeration's
    // fixed int32 base makes both casts well defined.
    item.init("F", offset, static_cast<EDataType>(5), 1.0);
    EXPECT_STREQ(item.get_type_str(), "???");
    item.init("F", offset, static_cast<EDataType>(-1), 1.0);
    EXPECT_STREQ(item.get_type_str(), "???");
}

TEST(DataItems, DecodeTakesOnlyItemsThatLieWithinTheValues)
{
    const double values[] = {7, 1, 2, 3, 9};
    int offset = 3;
    TMarkerData marker("M", offset, 1.0);  // at 3: 3 + 3 > 5
    TChannelData channel("C", offset);     // at 6 by the counter; decoded from where pos says
    int pos = 3;
    marker.decode(values, 5, pos);
    // A refused decode leaves the position where it was as well as the item's values.
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(marker.x, 0.0);
    // The last value is still within reach: 4 + 1 equals the count of 5.
    pos = 4;
    channel.decode(values, 5, pos);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(channel.value, 9.0);

    // No values, a position before them or one so large that pos + dim wraps: nothing happens.
    for (int start : {-1, 2147483647, 5}) {
        pos = start;
        channel.decode(values, 5, pos);
        EXPECT_EQ(pos, start);
    }
    pos = 0;
    channel.decode(nullptr, 5, pos);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(channel.value, 9.0);

    // The base item takes no values.
    T3DData plain;
    pos = 0;
    plain.decode(values, 5, pos);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(shown(plain), "");
}

TEST(DataItems, MarkerAndBodyPositionsAreScaledButNotTheRotation)
{
    // The leading 0.5 belongs to neither item. The marker takes indices 1 to 3 and leaves the
    // position at 4, where the body reads its rotation from 4 to 6 and its place from 7 to 9.
    const double values[] = {0.5, 1, 2, 3, 0.1, 0.2, 0.3, 4, 5, 6};
    int offset = 1;
    TMarkerData marker("M", offset, 10.0);
    TBodyData body("B", offset, DT_BODY_EULER, 1000.0);
    int pos = 1;
    marker.decode(values, 10, pos);
    body.decode(values, 10, pos);
    EXPECT_EQ(pos, 10);
    EXPECT_EQ(marker.x, 10.0);
    EXPECT_EQ(marker.y, 20.0);
    EXPECT_EQ(marker.z, 30.0);
    EXPECT_EQ(body.rotation[0], 0.1);
    EXPECT_EQ(body.rotation[1], 0.2);
    EXPECT_EQ(body.rotation[2], 0.3);
    EXPECT_EQ(body.x, 4000.0);
    EXPECT_EQ(body.y, 5000.0);
    EXPECT_EQ(body.z, 6000.0);

    Quaternion expected;
    expected.BuildFromEuler2(0.1, 0.2, 0.3);
    expectQuaternion(body, expected.w, expected.x, expected.y, expected.z);
    EXPECT_EQ(body.angle, 0.0);  // only a rotation vector sets the angle
}

TEST(DataItems, RotationVectorGivesAngleAndQuaternion)
{
    int offset = 0;
    TBodyData body("B", offset, DT_BODY_AXIS_ANGLE, 1.0);
    // The vector's length is the angle and its direction the axis. A quarter turn about z gives
    // cos 45° for w and sin 45° for z, both the root of one half.
    const double quarter[] = {0, 0, std::numbers::pi / 2, 0, 0, 0};
    int pos = 0;
    body.decode(quarter, 6, pos);
    EXPECT_DOUBLE_EQ(body.angle, std::numbers::pi / 2);
    expectQuaternion(body, std::sqrt(0.5), 0, 0, std::sqrt(0.5));

    // A zero vector has no direction to normalize, so this case must give the identity and not a
    // division by zero.
    const double none[] = {0, 0, 0, 1, 2, 3};
    pos = 0;
    body.decode(none, 6, pos);
    EXPECT_EQ(body.angle, 0.0);
    expectQuaternion(body, 1, 0, 0, 0);

    // Half a turn about (1, 1, 0) / sqrt 2.
    const double half = std::numbers::pi / std::sqrt(2.0);
    // The length is the root of 2 · half², which is pi. Then w is cos 90° = 0, and x and y are
    // each 1 / sqrt 2.
    const double diagonal[] = {half, half, 0, 0, 0, 0};
    pos = 0;
    body.decode(diagonal, 6, pos);
    EXPECT_NEAR(body.angle, std::numbers::pi, 1e-12);
    expectQuaternion(body, 0, std::sqrt(0.5), std::sqrt(0.5), 0);
}

TEST(DataItems, ShowWritesTheItemToTheStandardOutput)
{
    int offset = 0;
    TFrameData frame("F", offset);
    frame.value = 120;
    EXPECT_EQ(shown(frame), "frame  120  ");

    TChannelData channel("EMG1", offset);
    channel.value = -0.25;
    EXPECT_EQ(shown(channel), "value -0.25  ");

    TMarkerData marker("LASI", offset, 1.0);
    const double position[] = {1.5, -2, 1e-7};
    // The shared counter has already given this marker offset 2, yet decoding starts at 0, because
    // decode goes by the position passed in.
    int pos = 0;
    marker.decode(position, 3, pos);
    // Numbers appear in the stream's default format, which turns 1e-7 into 1e-07.
    EXPECT_EQ(shown(marker), "LASI = 1.5  -2  1e-07\n");
    marker.set_name(nullptr);
    EXPECT_EQ(shown(marker), "1.5  -2  1e-07\n");

    TBodyData body("Pelvis", offset, DT_BODY_AXIS_ANGLE, 1.0);
    const double values[] = {0, 0, 0, 10, 20, 30};
    pos = 0;
    body.decode(values, 6, pos);
    // The four quaternion numbers come before the position, and the raw rotation vector is not
    // printed: its zeros show as 1 0 0 0.
    EXPECT_EQ(shown(body), "Pelvis = 1  0  0  0  10  20  30\n");
}
