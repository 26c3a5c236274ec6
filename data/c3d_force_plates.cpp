#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/c3d_data.h"

namespace {

int32_t channelsOfType(int32_t type)
{
    return type == 3 ? 8 : 6;
}

}  // namespace

void TC3DData::setPlateCount(int32_t n)
{
    n = std::max(n, 0);
    plateCount = n;
    const auto size = static_cast<size_t>(n);
    corners.resize(size);
    origins.resize(size);
    channels.resize(size);
    plateTypes.resize(size);
    calibrationIndex.resize(size, -1);
}

bool TC3DData::hasPlate(int32_t p) const
{
    return p >= 0 && p < plateCount && static_cast<size_t>(p) < plateTypes.size();
}

const float* TC3DData::calibrationOf(int32_t p) const
{
    if (!hasPlate(p) || plateTypes[p] != 4) return nullptr;
    const int32_t index = calibrationIndex[p];
    if (index < 0 || static_cast<size_t>(index) >= calibrations.size() || calibrations[index].size() != 36)
        return nullptr;
    return calibrations[index].data();
}

bool TC3DData::GetFPSize(int32_t p, float& a, float& b) const
{
    if (!hasPlate(p)) return false;
    const auto& c = corners[p];
    a = std::hypot(c[0] - c[3], c[1] - c[4]);
    b = std::hypot(c[3] - c[6], c[4] - c[7]);
    return true;
}

bool TC3DData::GetFPCenter(int32_t p, float* xyz) const
{
    if (!hasPlate(p) || !xyz) return false;
    for (int k = 0; k < 3; ++k)
        xyz[k] = (corners[p][k] + corners[p][3 + k] + corners[p][6 + k] + corners[p][9 + k]) / 4.0f;
    return true;
}

bool TC3DData::GetFPChannels(int32_t p, int32_t* ch, int32_t& n) const
{
    if (!hasPlate(p)) return false;
    n = channelsOfType(plateTypes[p]);
    const std::vector<int32_t>& numbers = channels[p];
    for (int32_t k = 0; k < n && ch; ++k)
        ch[k] = (static_cast<size_t>(k) < numbers.size() ? numbers[k] : 0) - 1;
    return true;
}

bool TC3DData::GetFPCorners(int32_t p, float* out) const
{
    if (!out || !hasPlate(p)) return false;
    std::copy(corners[p].begin(), corners[p].end(), out);
    return true;
}

std::vector<float> TC3DData::GetFPCornersData() const
{
    std::vector<float> values;
    for (int32_t p = 0; p < plateCount && hasPlate(p); ++p) values.insert(values.end(), corners[p].begin(), corners[p].end());
    return values;
}

void TC3DData::SetFPCornersData(std::span<const float> values)
{
    for (int32_t p = 0; hasPlate(p) && values.size() >= 12 * static_cast<size_t>(p + 1); ++p)
        std::copy_n(values.begin() + 12 * p, 12, corners[p].begin());
}

int32_t TC3DData::GetFPOrientation(int32_t p, float& angle) const
{
    angle = 0.0f;
    if (!hasPlate(p)) return -100;
    const auto& c = corners[p];
    const float x1 = c[0], y1 = c[1], x2 = c[3], y2 = c[4], x3 = c[6], y3 = c[7];
    if (std::fabs(x1 - x2) > 4.0f) {
        if (std::fabs(x2 - x3) > 4.0f) {
            angle = static_cast<float>(std::acos((x1 - x2) / std::hypot(x2 - x1, y2 - y1)) * 180.0 / std::numbers::pi);
            if (y2 > y1) angle = -angle;
            return 4;
        }
        if (x1 - x2 > 0.0f) return 0;
        angle = 180.0f;
        return 1;
    }
    if (y3 - y2 > 0.0f) {
        angle = 90.0f;
        return 2;
    }
    angle = 270.0f;
    return 3;
}

int32_t TC3DData::GetFPType(int32_t p) const
{
    return hasPlate(p) ? plateTypes[p] : 0;
}

void TC3DData::SetFPType(int32_t p, int32_t type)
{
    if (hasPlate(p)) plateTypes[p] = type;
}

int32_t TC3DData::GetFPZeroFirst() const
{
    return zeroFirst;
}

void TC3DData::SetFPZeroFirst(int32_t first)
{
    zeroFirst = first;
}

int32_t TC3DData::GetFPZeroLast() const
{
    return zeroLast;
}

void TC3DData::SetFPZeroLast(int32_t last)
{
    zeroLast = last;
}

std::vector<float> TC3DData::GetFPOriginData() const
{
    std::vector<float> values;
    for (int32_t p = 0; hasPlate(p); ++p) values.insert(values.end(), origins[p].begin(), origins[p].end());
    return values;
}

void TC3DData::SetFPOriginData(std::span<const float> values)
{
    for (int32_t p = 0; hasPlate(p) && values.size() >= 3 * static_cast<size_t>(p + 1); ++p)
        std::copy_n(values.begin() + 3 * p, 3, origins[p].begin());
}

std::vector<float> TC3DData::GetFPMatrixData() const
{
    std::vector<float> values;
    for (int32_t p = 0; hasPlate(p); ++p) {
        if (plateTypes[p] != 4) continue;
        const float* matrix = calibrationOf(p);
        if (matrix)
            values.insert(values.end(), matrix, matrix + 36);
        else
            values.resize(values.size() + 36, 0.0f);
    }
    return values;
}

void TC3DData::SetFPMatrixData(std::span<const float> values)
{
    size_t next = 0;
    for (int32_t p = 0; hasPlate(p) && next + 36 <= values.size(); ++p) {
        if (plateTypes[p] != 4) continue;
        if (calibrationOf(p)) std::copy_n(values.begin() + next, 36, calibrations[calibrationIndex[p]].begin());
        next += 36;
    }
}

std::vector<int32_t> TC3DData::GetFPChannelData() const
{
    std::vector<int32_t> values;
    for (int32_t p = 0; hasPlate(p); ++p) {
        const int32_t n = channelsOfType(plateTypes[p]);
        for (int32_t k = 0; k < n; ++k)
            values.push_back(static_cast<size_t>(k) < channels[p].size() ? channels[p][k] : 0);
    }
    return values;
}

void TC3DData::SetFPChannelData(std::span<const int32_t> values)
{
    size_t next = 0;
    for (int32_t p = 0; hasPlate(p); ++p) {
        const auto n = static_cast<size_t>(channelsOfType(plateTypes[p]));
        if (next + n > values.size()) return;
        channels[p].assign(values.begin() + static_cast<std::ptrdiff_t>(next),
                           values.begin() + static_cast<std::ptrdiff_t>(next + n));
        next += n;
    }
}

namespace {

void storePlate(TC3DData& trial, int32_t p, int32_t type, const int32_t* ch, const double* corners,
                const double* origin)
{
    if (type < 1 || type > 3) type = 2;
    trial.plateTypes[p] = type;
    trial.channels[p].assign(static_cast<size_t>(channelsOfType(type)), 0);
    for (size_t k = 0; ch && k < trial.channels[p].size(); ++k) trial.channels[p][k] = ch[k];
    for (size_t k = 0; corners && k < 12; ++k) trial.corners[p][k] = static_cast<float>(corners[k]);
    for (size_t k = 0; origin && k < 3; ++k) trial.origins[p][k] = static_cast<float>(origin[k]);
}

}  // namespace

bool TC3DData::NewForcePlate(int32_t type, const int32_t* ch, const double* corners, const double* origin)
{
    if (!analog || plateCount >= mostPlates) return false;
    const int32_t p = plateCount;
    setPlateCount(p + 1);
    storePlate(*this, p, type, ch, corners, origin);
    return true;
}

bool TC3DData::GetForcePlateInfo(int32_t p, int32_t& type, int32_t* ch, double* corners, double* origin) const
{
    if (!analog || !hasPlate(p)) return false;
    type = plateTypes[p];
    const int32_t n = channelsOfType(type);
    for (int32_t k = 0; ch && k < n; ++k) ch[k] = static_cast<size_t>(k) < channels[p].size() ? channels[p][k] : 0;
    for (size_t k = 0; corners && k < 12; ++k) corners[k] = this->corners[p][k];
    for (size_t k = 0; origin && k < 3; ++k) origin[k] = origins[p][k];
    return true;
}

bool TC3DData::SetForcePlateInfo(int32_t p, int32_t type, const int32_t* ch, const double* corners,
                                 const double* origin)
{
    if (!analog || !hasPlate(p)) return false;
    storePlate(*this, p, type, ch, corners, origin);
    zeroFirst = 0;
    zeroLast = 0;
    return true;
}
