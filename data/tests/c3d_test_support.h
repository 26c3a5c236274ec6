#pragma once

#include <filesystem>
#include <string>

#include "data/c3d_data.h"

namespace movalt::data::testing {

// The folder of the real C3D files, empty when the fixtures are not beside the checkout.
inline std::filesystem::path externalFixtures()
{
    const std::filesystem::path folder = std::filesystem::path(MOVALT_FIXTURES_DIR) / "external";
    return std::filesystem::is_directory(folder) ? folder : std::filesystem::path();
}

// Point value (frame, marker, component) of a trial read with its camera masks (dimension 5).
inline float pointAt(const TC3DData& trial, int32_t frame, int32_t marker, int32_t component)
{
    return trial.points->memory.get()[int64_t{frame} * trial.points->cols + marker * trial.dimension + component];
}

inline float analogAt(const TC3DData& trial, int32_t row, int32_t channel)
{
    return trial.analog->memory.get()[int64_t{row} * trial.analog->cols + channel];
}

inline std::string label(const TNameList* list, int32_t i)
{
    char text[TEvent::textSize];
    return TC3DData::GetNameInList(list, text, i, false) >= 0 ? text : "<none>";
}

}  // namespace movalt::data::testing

#define SKIP_WITHOUT_FIXTURES()                                                                                  \
    if (movalt::data::testing::externalFixtures().empty())                                                        \
    GTEST_SKIP() << "the real C3D files are not in " MOVALT_FIXTURES_DIR "/external"
