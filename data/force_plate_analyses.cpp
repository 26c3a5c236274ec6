#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "data/data_file.h"
#include "data/periods.h"

namespace {

// What the analyses need of a plate.
struct PlateGeometry {
    int32_t type = 0;
    std::vector<int32_t> channels;  // from 0
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float originZ = 0.0f;
    float angle = 0.0f;  // degrees
    float a = 0.0f;  // x-y distance from corner 1 to corner 2
    float b = 0.0f;  // from corner 2 to corner 3
    std::vector<float> baseline;  // per channel of the plate
};

float valueAt(const TBMatrice& analog, int32_t row, int32_t channel)
{
    if (row < 0 || row >= analog.rows || channel < 0 || channel >= analog.cols) return 0.0f;
    return analog.memory.get()[int64_t{row} * analog.cols + channel];
}

PlateGeometry geometryOf(const TDataFile& trial, int32_t plate)
{
    PlateGeometry geometry;
    geometry.type = trial.GetFPType(plate);
    int32_t channels[8] = {};
    int32_t n = 0;
    trial.GetFPChannels(plate, channels, n);
    geometry.channels.assign(channels, channels + n);
    trial.GetFPCenter(plate, geometry.centre);
    geometry.originZ = trial.origins[static_cast<size_t>(plate)][2];
    trial.GetFPOrientation(plate, geometry.angle);
    trial.GetFPSize(plate, geometry.a, geometry.b);
    // The baseline is the mean over the zero range (its second value counts rows from the first);
    // a range that holds no row leaves it at 0.
    geometry.baseline.assign(geometry.channels.size(), 0.0f);
    const TBMatrice& analog = *trial.analog;
    const int32_t first = trial.zeroFirst;
    const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t{first} + trial.zeroLast, analog.rows));
    if (trial.zeroFirst != 0 && trial.zeroLast != 0 && first >= 0 && end > first) {
        for (size_t k = 0; k < geometry.channels.size(); ++k) {
            double sum = 0.0;
            for (int32_t row = first; row < end; ++row) sum += valueAt(analog, row, geometry.channels[k]);
            geometry.baseline[k] = static_cast<float>(sum / (end - first));
        }
    }
    return geometry;
}

// The plate's channel values at a row, baselines removed.
std::vector<float> channelValues(const TBMatrice& analog, const PlateGeometry& geometry, int32_t row)
{
    std::vector<float> c(geometry.channels.size());
    for (size_t k = 0; k < c.size(); ++k) c[k] = valueAt(analog, row, geometry.channels[k]) - geometry.baseline[k];
    return c;
}

// The change of plane by the plate's angle: p' = cos p + sin q, q' = sin p - cos q.
void changePlane(float angle, float& p, float& q)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const double newP = cosine * p + sine * q;
    const double newQ = sine * p - cosine * q;
    p = static_cast<float>(newP);
    q = static_cast<float>(newQ);
}

}  // namespace

bool TDataFile::GetDynamicData(int32_t plate, int32_t row, float* out, float threshold) const
{
    if (!out) return false;
    std::fill_n(out, 9, 0.0f);
    if (!analog || analogPeriod == 0.0f || plate < 0 || plate >= GetNbForcePlates() || row < 0 || row >= analog->rows)
        return false;
    PlateGeometry geometry = geometryOf(*this, plate);
    if (geometry.type < 1 || geometry.type > 3) return false;
    geometry.centre[2] = geometry.originZ;
    const float oz = geometry.originZ;
    const std::vector<float> c = channelValues(*analog, geometry, row);
    float& fx = out[0];
    float& fy = out[1];
    float& fz = out[2];
    float& mx = out[3];
    float& my = out[4];
    float& mz = out[5];
    float& copX = out[6];
    float& copY = out[7];
    float& copZ = out[8];
    const auto centreOfPressure = [&] {
        if (std::fabs(fz) > threshold) {
            copX = (fx * oz - my) / fz;
            copY = (oz * fy + mx) / fz;
        }
        copZ = oz;
    };
    switch (geometry.type) {
    case 1:
        fx = c[0];
        fy = c[1];
        fz = c[2];
        mx = (c[4] * c[2] + oz * c[1]) * 0.001f;
        my = (-c[3] * c[2] - oz * c[0]) * 0.001f;
        mz = (c[3] * c[1] + c[5] - c[4] * c[0]) * 0.001f;
        copX = c[3];
        copY = c[4];
        copZ = oz;
        break;
    case 2:
        fx = c[0];
        fy = c[1];
        fz = c[2];
        mx = c[3];
        my = c[4];
        mz = c[5];
        centreOfPressure();
        mx *= 0.001f;
        my *= 0.001f;
        mz *= 0.001f;
        break;
    case 3: {
        const float a = geometry.a;
        const float b = geometry.b;
        fx = c[0] + c[1];
        fy = c[2] + c[3];
        fz = c[4] + c[5] + c[6] + c[7];
        mx = a * 0.5f * (c[4] + c[5] - c[6] - c[7]);
        my = b * 0.5f * (c[5] + c[6] - c[4] - c[7]);
        mz = a * 0.5f * (c[1] - c[0]) + b * (c[2] - c[3]);
        centreOfPressure();
        mx *= 0.001f;
        my *= 0.001f;
        mz *= 0.001f;
        break;
    }
    }
    fz = -fz;
    mz = -mz;
    copZ = -copZ;
    changePlane(geometry.angle, fx, fy);
    changePlane(geometry.angle, mx, my);
    changePlane(geometry.angle, copX, copY);
    copX = (copX + geometry.centre[0]) * 0.001f;
    copY = (copY + geometry.centre[1]) * 0.001f;
    copZ = (copZ + geometry.centre[2]) * 0.001f;
    return true;
}

std::unique_ptr<TBMatrice> TDataFile::GetVectogramme() const
{
    const int32_t plates = GetNbForcePlates();
    if (!analog || analogPeriod == 0.0f || plates == 0) return nullptr;
    const double perFrame = movalt::data::samplesPerFrame(framePeriod, analogPeriod);
    const int32_t frames = GetNbFrames();
    auto vectors = std::make_unique<TBMatrice>(frames, plates * 6);
    float* out = vectors->memory.get();
    for (int32_t plate = 0; plate < plates; ++plate) {
        const PlateGeometry geometry = geometryOf(*this, plate);
        const float oz = geometry.originZ;
        for (int32_t f = 0; f < frames; ++f) {
            // A ratio that is not whole must not take the last frames past the analog rows.
            const auto row = static_cast<int32_t>(std::min<double>(std::ceil(f * perFrame), analog->rows - 1));
            const std::vector<float> c = channelValues(*analog, geometry, row);
            float fx = 0.0f, fy = 0.0f, fz = 0.0f, copX = 0.0f, copY = 0.0f, copZ = 0.0f;
            switch (geometry.type) {
            case 1:
                fx = c[0];
                fy = c[1];
                fz = c[2];
                copX = c[3];
                copY = c[4];
                break;
            case 2:
                fx = c[0];
                fy = c[1];
                fz = c[2];
                if (std::fabs(fz) > 10.0f) {
                    copX = (fx * oz - c[4]) / fz;
                    copY = (oz * fy + c[3]) / fz;
                    copZ = -oz;
                }
                break;
            case 3:
                fx = c[0] + c[1];
                fy = c[2] + c[3];
                fz = c[4] + c[5] + c[6] + c[7];
                if (std::fabs(fz) > 10.0f) {
                    const float mx = geometry.b * 0.5f * (c[4] + c[5] - c[6] - c[7]);
                    const float my = geometry.a * 0.5f * (c[5] + c[6] - c[4] - c[7]);
                    copX = (fx * oz - my) / fz;
                    copY = (oz * fy + mx) / fz;
                    copZ = -oz;
                }
                break;
            default: continue;
            }
            fz = -fz;
            changePlane(geometry.angle, fx, fy);
            changePlane(geometry.angle, copX, copY);
            float* cell = out + int64_t{f} * vectors->cols + plate * 6;
            cell[0] = fx;
            cell[1] = fy;
            cell[2] = fz;
            cell[3] = copX + geometry.centre[0];
            cell[4] = copY + geometry.centre[1];
            cell[5] = copZ + geometry.centre[2];
        }
    }
    return vectors;
}

bool TDataFile::GetBox(float* out, int32_t n, bool cube) const
{
    if (!out || dimension < 2 || n < (dimension == 2 ? 4 : 6)) return false;
    const bool hasZ = dimension > 2;
    float low[3] = {0.0f, 0.0f, 0.0f};
    float high[3] = {0.0f, 0.0f, 0.0f};
    const int32_t markers = GetNbMarkers();
    const int32_t frames = GetNbFrames();
    const int32_t step = std::max(frames / 100, 1);
    for (int32_t f = 0; f < frames; f += step) {
        const float* row = points->memory.get() + int64_t{f} * points->cols;
        for (int32_t m = 0; m < markers; ++m) {
            if (isOtherName(m)) continue;
            const float* point = row + int64_t{m} * dimension;
            if (point[0] == missing) continue;
            for (int axis = 0; axis < (hasZ ? 3 : 2); ++axis) {
                low[axis] = std::min(low[axis], point[axis]);
                high[axis] = std::max(high[axis], point[axis]);
            }
        }
    }
    const float lowestZ = low[2];
    if (cube) {
        float half = std::max(high[0] - low[0], high[1] - low[1]);
        if (hasZ) half = std::max(half, high[2] - low[2]);
        half /= 2.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float middle = (low[axis] + high[axis]) / 2.0f;
            low[axis] = middle - half;
            high[axis] = middle + half;
        }
    }
    out[0] = low[0];
    out[1] = high[0];
    out[2] = low[1];
    out[3] = high[1];
    if (hasZ) {
        if (GetNbForcePlates() > 0) {
            float centre[3];
            GetFPCenter(0, centre);
            out[4] = centre[2];
            out[5] = high[2];
        } else {
            out[4] = lowestZ;
            out[5] = lowestZ + (high[2] - low[2]);
        }
    }
    return true;
}
