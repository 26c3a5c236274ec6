// Writes walk.c3d, the small gait trial of the bundled example: one walk over a force plate, six
// markers at 100 Hz for one second and the plate's six channels at 1000 Hz, with the right foot's
// heel strike and toe off as events. The motion is made of smooth curves, not measured.
//
//   make_walk_trial <output.c3d>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "data/c3d_manufacturer.h"
#include "data/data_file.h"

namespace {

constexpr int32_t frames = 100;
constexpr float frameRate = 100.0f;
constexpr int32_t samplesPerFrame = 10;
constexpr int32_t plateChannels = 6;
constexpr double walkingSpeed = 1200.0;  // mm/s along x
constexpr double strideTime = 1.1;  // s
constexpr double rightHeelStrike = 0.18;  // s, on the plate
constexpr double rightToeOff = 0.82;  // s
constexpr double bodyWeight = 700.0;  // N

struct Marker {
    const char* label;
    const char* description;
    double side;  // y, mm
    double height;  // z at rest, mm
    double forward;  // x offset from the pelvis, mm
    double phase;  // of the foot's swing in the stride, 0 .. 1
    bool foot;
};

const std::array<Marker, 6> markers{{
    {"LASI", "left anterior superior iliac spine", 120, 950, 80, 0.0, false},
    {"RASI", "right anterior superior iliac spine", -120, 950, 80, 0.0, false},
    {"LHEE", "left heel", 90, 60, -60, 0.5, true},
    {"RHEE", "right heel", -90, 60, -60, 0.0, true},
    {"LTOE", "left toe", 100, 40, 140, 0.5, true},
    {"RTOE", "right toe", -100, 40, 140, 0.0, true},
}};

// Where a marker is at time t (s): the pelvis moves on with a small bounce, a foot rests during its
// stance and swings forward and up between its toe off and its next heel strike.
std::array<double, 3> positionAt(const Marker& marker, double t)
{
    const double pelvisX = walkingSpeed * t;
    if (!marker.foot) {
        const double bounce = 20.0 * std::cos(4.0 * std::numbers::pi * t / strideTime);
        return {pelvisX + marker.forward, marker.side, marker.height + bounce};
    }
    const double strideLength = walkingSpeed * strideTime;
    // Share of the stride from this foot's heel strike; stance takes 60 % of it.
    const double shifted = t - rightHeelStrike - marker.phase * strideTime;
    const double cycle = shifted / strideTime - std::floor(shifted / strideTime);
    const double strides = std::floor(shifted / strideTime);
    const double stance = 0.6;
    double x = strides * strideLength;
    double lift = 0.0;
    if (cycle >= stance) {
        const double swing = (cycle - stance) / (1.0 - stance);
        x += strideLength * (1.0 - std::cos(std::numbers::pi * swing)) / 2.0;
        lift = 80.0 * std::sin(std::numbers::pi * swing);
    }
    return {x + marker.forward + 300.0, marker.side, marker.height + lift};
}

// The ground reaction under the right foot: the two humps of walking (about 1.1 body weights at
// loading and push-off, 0.8 between), zero outside its stance.
std::array<float, plateChannels> plateChannelsAt(double t)
{
    std::array<float, plateChannels> channels{};
    if (t < rightHeelStrike || t > rightToeOff) return channels;
    const double s = (t - rightHeelStrike) / (rightToeOff - rightHeelStrike);
    const double humps = std::sin(std::numbers::pi * s) * (1.0 - 0.25 * std::cos(4.0 * std::numbers::pi * s));
    const double fz = 1.25 * bodyWeight * humps;
    const double fx = 0.2 * bodyWeight * std::sin(2.0 * std::numbers::pi * s) * std::sin(std::numbers::pi * s);
    // The centre of pressure rolls from the heel to the toe, 200 mm along the plate.
    const double copX = -100.0 + 200.0 * s;
    channels[0] = static_cast<float>(-fx);
    channels[1] = static_cast<float>(0.05 * fz);
    channels[2] = static_cast<float>(fz);
    // Mx and Mz stay 0; My (N.mm) puts the centre of pressure at copX.
    channels[4] = static_cast<float>(-copX * fz);
    return channels;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_walk_trial <output.c3d>\n");
        return 2;
    }
    SetC3DAppName("make_walk_trial");
    SetC3DCompany("Movalt");
    SetC3DVersion(1, 0, 0);
    TDataFile trial(static_cast<int32_t>(markers.size()), frames, frameRate, plateChannels, samplesPerFrame, 3);
    if (!trial.points) {
        std::fprintf(stderr, "make_walk_trial: %s\n", trial.GetErrorText());
        return 1;
    }
    for (size_t m = 0; m < markers.size(); ++m) {
        const auto marker = static_cast<int32_t>(m);
        trial.RenameMarker(marker, markers[m].label, "mm", markers[m].description);
        for (int32_t frame = 0; frame < frames; ++frame) {
            const auto xyz = positionAt(markers[m], frame / static_cast<double>(frameRate));
            for (int32_t k = 0; k < 3; ++k) trial.points->SetValue(static_cast<float>(xyz[static_cast<size_t>(k)]), frame, marker * 3 + k);
        }
    }
    const std::array<const char*, plateChannels> channelLabels{"Fx1", "Fy1", "Fz1", "Mx1", "My1", "Mz1"};
    const std::array<const char*, plateChannels> channelUnits{"N", "N", "N", "N.mm", "N.mm", "N.mm"};
    for (int32_t ch = 0; ch < plateChannels; ++ch)
        trial.SetLabelAnalogName(channelLabels[static_cast<size_t>(ch)], ch, channelUnits[static_cast<size_t>(ch)], "");
    const double analogRate = frameRate * samplesPerFrame;
    for (int32_t sample = 0; sample < trial.analog->rows; ++sample) {
        const auto values = plateChannelsAt(sample / analogRate);
        for (int32_t ch = 0; ch < plateChannels; ++ch) trial.analog->SetValue(values[static_cast<size_t>(ch)], sample, ch);
    }
    // A 600 x 400 mm plate under the right foot's stance, its corners counted around its centre.
    const std::array<int32_t, plateChannels> plateChannelNumbers{1, 2, 3, 4, 5, 6};
    const std::array<double, 12> corners{900, -300, 0, 300, -300, 0, 300, 100, 0, 900, 100, 0};
    const std::array<double, 3> origin{0, 0, -40};
    if (!trial.NewForcePlate(2, plateChannelNumbers.data(), corners.data(), origin.data())) {
        std::fprintf(stderr, "make_walk_trial: the force plate could not be added\n");
        return 1;
    }
    trial.AddEvent(static_cast<int32_t>(std::lround(rightHeelStrike * frameRate)), "Right Foot Strike");
    trial.AddEvent(static_cast<int32_t>(std::lround(rightToeOff * frameRate)), "Right Foot Off");
    if (!trial.SaveCopyAs(argv[1], TypeC3D)) {
        std::fprintf(stderr, "make_walk_trial: %s\n", trial.GetErrorText());
        return 1;
    }
    return 0;
}
