#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a VSK skeleton file describes: the subject's markers and the sticks drawn between them, and
// its subject parameters. Texts are kept whole, whatever their length.
namespace movalt::belvane {

struct VskMarker {
    std::array<float, 9> covariance{};
    std::string name;
    std::array<float, 3> position{};
    float radius = 0.0f;
    std::array<int32_t, 3> rgb{};
    std::string segment = "None";
    std::string status = "None";
};

struct VskStick {
    std::string marker1;
    std::string marker2;
    std::array<int32_t, 3> rgb{};
};

struct VskParameter {
    uint8_t advanced = 0;
    uint8_t hidden = 0;
    std::string expression;
    std::string name;
    float prior = 0.0f;
    std::string quantity;
    uint8_t readonly = 0;
    uint8_t required = 0;
    float value = 0.0f;
    float sd = 0.0f;
    // A StaticParameter element rather than a Parameter element.
    uint8_t isStatic = 0;
};

struct VskSkeleton {
    std::string path;
    std::vector<VskMarker> markers;
    std::vector<VskStick> sticks;
    std::vector<VskParameter> parameters;
};

}  // namespace movalt::belvane
