#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/tests/c3d_test_support.h"
#include "data/tests/trial_test_support.h"

using movalt::data::testing::externalFixtures;

namespace {

// A trial of 2 markers, 10 frames at 100 Hz and 6 channels at 100 Hz, with one plate on them.
std::unique_ptr<TDataFile> plateTrial(int32_t type, const std::array<float, 6>& channels, float originZ = 0.0f)
{
    auto trial = std::make_unique<TDataFile>(2, 10, 100.0f, 8, 1, 3);
    for (int32_t r = 0; r < 10; ++r)
        for (int32_t c = 0; c < 6; ++c) trial->analog->SetValue(channels[c], r, c);
    const int32_t numbers[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double corners[12] = {0, 0, 0, -600, 0, 0, -600, 400, 0, 0, 400, 0};
    const double origin[3] = {0, 0, originZ};
    trial->NewForcePlate(type, numbers, corners, origin);
    return trial;
}

// What a plate's channels give at an analog row, computed here from the plate's parameters in the
// file (FORCE_PLATFORM) and the analog values, for the comparison with the library.
class PlateOracle {
public:
    PlateOracle(const TDataFile& trial, int32_t plate) : trial_(trial)
    {
        const C3DGroup* group = trial.GetC3DGroupName("FORCE_PLATFORM");
        const C3DParam* corners = group->GetParams("CORNERS");
        const C3DParam* origin = group->GetParams("ORIGIN");
        const C3DParam* channel = group->GetParams("CHANNEL");
        const C3DParam* zero = group->GetParams("ZERO");
        fileType_ = static_cast<int32_t>(group->GetParams("TYPE")->numberAt(plate));
        // Type 4 channels are calibrated into type 2's forces and moments when the file is read.
        type_ = fileType_ == 4 ? 2 : fileType_;
        for (int32_t k = 0; k < 12; ++k) corners_[k] = corners->numberAt(plate * 12 + k);
        originZ_ = origin->numberAt(plate * 3 + 2);
        const int32_t perPlate = channel->dimension(0);
        for (int32_t k = 0; k < (type_ == 3 ? 8 : 6); ++k)
            channels_.push_back(static_cast<int32_t>(channel->numberAt(plate * perPlate + k)) - 1);
        for (int32_t k = 0; k < 3; ++k)
            centre_[k] = (corners_[k] + corners_[3 + k] + corners_[6 + k] + corners_[9 + k]) / 4.0;
        a_ = std::hypot(corners_[0] - corners_[3], corners_[1] - corners_[4]);
        b_ = std::hypot(corners_[3] - corners_[6], corners_[4] - corners_[7]);
        angle_ = orientation();
        baseline_.assign(channels_.size(), 0.0);
        const int32_t first = zero ? static_cast<int32_t>(zero->numberAt(0)) : 0;
        const int32_t count = zero ? static_cast<int32_t>(zero->numberAt(1)) : 0;
        const int32_t end = std::min(first + count, trial.analog->rows);
        if (first != 0 && count != 0 && end > first)
            for (size_t k = 0; k < channels_.size(); ++k) {
                for (int32_t row = first; row < end; ++row) baseline_[k] += raw(row, channels_[k]);
                baseline_[k] /= end - first;
            }
    }

    int32_t fileType() const { return fileType_; }

    // Fx, Fy, Fz, Mx, My, Mz (N.m), centre of pressure (m), as GetDynamicData gives them.
    std::array<double, 9> dynamics(int32_t row, double threshold) const
    {
        std::vector<double> c(channels_.size());
        for (size_t k = 0; k < c.size(); ++k) c[k] = raw(row, channels_[k]) - baseline_[k];
        const double oz = originZ_;
        double f[3] = {}, m[3] = {}, cop[3] = {0, 0, oz};
        if (type_ == 1) {
            f[0] = c[0], f[1] = c[1], f[2] = c[2];
            m[0] = c[4] * c[2] + oz * c[1];
            m[1] = -c[3] * c[2] - oz * c[0];
            m[2] = c[3] * c[1] + c[5] - c[4] * c[0];
            cop[0] = c[3], cop[1] = c[4];
        } else {
            if (type_ == 2) {
                f[0] = c[0], f[1] = c[1], f[2] = c[2], m[0] = c[3], m[1] = c[4], m[2] = c[5];
            } else {
                f[0] = c[0] + c[1], f[1] = c[2] + c[3], f[2] = c[4] + c[5] + c[6] + c[7];
                m[0] = a_ / 2 * (c[4] + c[5] - c[6] - c[7]);
                m[1] = b_ / 2 * (c[5] + c[6] - c[4] - c[7]);
                m[2] = a_ / 2 * (c[1] - c[0]) + b_ * (c[2] - c[3]);
            }
            if (std::fabs(f[2]) > threshold) {
                cop[0] = (f[0] * oz - m[1]) / f[2];
                cop[1] = (oz * f[1] + m[0]) / f[2];
            }
        }
        f[2] = -f[2];
        m[2] = -m[2];
        cop[2] = -cop[2];
        reflect(f[0], f[1]);
        reflect(m[0], m[1]);
        reflect(cop[0], cop[1]);
        return {f[0], f[1], f[2], m[0] / 1000, m[1] / 1000, m[2] / 1000, (cop[0] + centre_[0]) / 1000,
                (cop[1] + centre_[1]) / 1000, (cop[2] + oz) / 1000};
    }

private:
    double raw(int32_t row, int32_t channel) const
    {
        return channel >= 0 && channel < trial_.analog->cols ? trial_.analog->memory.get()[row * trial_.analog->cols + channel] : 0.0;
    }
    // In degrees: plates along the axes by the direction of their first side, oblique ones by its angle.
    double orientation() const
    {
        const double dx12 = corners_[0] - corners_[3];
        if (std::fabs(dx12) > 4.0) {
            if (std::fabs(corners_[3] - corners_[6]) > 4.0)
                return std::atan2(corners_[1] - corners_[4], dx12) * 180 / std::numbers::pi;
            return dx12 > 0 ? 0 : 180;
        }
        return corners_[7] - corners_[4] > 0 ? 90 : 270;
    }
    void reflect(double& p, double& q) const
    {
        const double radians = angle_ * std::numbers::pi / 180;
        const double newP = std::cos(radians) * p + std::sin(radians) * q;
        q = std::sin(radians) * p - std::cos(radians) * q;
        p = newP;
    }

    const TDataFile& trial_;
    int32_t fileType_ = 0;
    int32_t type_ = 0;
    std::array<double, 12> corners_{};
    double originZ_ = 0;
    std::vector<int32_t> channels_;
    double centre_[3] = {};
    double a_ = 0, b_ = 0, angle_ = 0;
    std::vector<double> baseline_;
};

}  // namespace

TEST(ForcePlateAnalyses, TheDynamicsOfEachPlateTypeInRealFiles)
{
    SKIP_WITHOUT_FIXTURES();
    struct Case {
        const char* file;
        int32_t type;  // as the file gives it
    };
    const Case cases[] = {{"type1.C3D", 1}, {"Eb015pi.c3d", 2}, {"Qualisys.c3d", 2}, {"TYPE-4.C3D", 4},
                          {"128analogchannels.c3d", 3}, {"Kistler.c3d", 3}};
    for (const Case& c : cases) {
        const std::string path = (externalFixtures() / c.file).string();
        TDataFile trial(nullptr, true, true, true);
        ASSERT_TRUE(trial.ReadData(path.c_str(), true, TypeFromExtension, true)) << c.file << ": " << trial.GetErrorText();
        ASSERT_GT(trial.GetNbForcePlates(), 0) << c.file;
        for (int32_t plate = 0; plate < trial.GetNbForcePlates(); ++plate) {
            const PlateOracle oracle(trial, plate);
            ASSERT_EQ(oracle.fileType(), c.type) << c.file;
            // Every row where the plate is loaded, and evenly spread ones between.
            int64_t loaded = 0;
            for (int32_t row = 0; row < trial.analog->rows; ++row) {
                const std::array<double, 9> expected = oracle.dynamics(row, 10.0);
                const bool onPlate = std::fabs(expected[2]) > 50.0;
                loaded += onPlate;
                if (!onPlate && row % 97 != 0) continue;
                float out[9];
                ASSERT_TRUE(trial.GetDynamicData(plate, row, out, 10.0f));
                for (int k = 0; k < 9; ++k)
                    ASSERT_NEAR(out[k], expected[k], 1e-3 * std::max(1.0, std::fabs(expected[k])))
                        << c.file << " plate " << plate << " row " << row << " output " << k;
            }
            if (plate == 0) {
                EXPECT_GT(loaded, 0) << c.file << ": someone stood on the first plate";
            }
        }
    }
}

TEST(ForcePlateAnalyses, CentresOfPressureLieOnTheirPlates)
{
    SKIP_WITHOUT_FIXTURES();
    // Horizontal plates of type 2 and 4: under a body's weight the centre of pressure is on the plate.
    for (const char* file : {"Eb015pi.c3d", "Qualisys.c3d", "TYPE-4.C3D", "2198928.c3d"}) {
        const std::string path = (externalFixtures() / file).string();
        TDataFile trial(path.c_str(), true, true, true);
        ASSERT_GT(trial.GetNbForcePlates(), 0) << file;
        for (int32_t plate = 0; plate < trial.GetNbForcePlates(); ++plate) {
            float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
            for (int32_t corner = 0; corner < 4; ++corner)
                for (int32_t axis = 0; axis < 2; ++axis) {
                    low[axis] = std::min(low[axis], trial.corners[plate][corner * 3 + axis] / 1000);
                    high[axis] = std::max(high[axis], trial.corners[plate][corner * 3 + axis] / 1000);
                }
            for (int32_t row = 0; row < trial.analog->rows; ++row) {
                float out[9];
                trial.GetDynamicData(plate, row, out, 10.0f);
                if (out[2] < 200.0f) continue;
                ASSERT_GE(out[6], low[0] - 0.005f) << file << " plate " << plate << " row " << row;
                ASSERT_LE(out[6], high[0] + 0.005f) << file << " plate " << plate << " row " << row;
                ASSERT_GE(out[7], low[1] - 0.005f) << file << " plate " << plate << " row " << row;
                ASSERT_LE(out[7], high[1] + 0.005f) << file << " plate " << plate << " row " << row;
            }
        }
    }
}

TEST(ForcePlateAnalyses, TheVectogramOfARealTrial)
{
    SKIP_WITHOUT_FIXTURES();
    const std::string path = (externalFixtures() / "Eb015pi.c3d").string();
    TDataFile trial(path.c_str(), true, true, true);
    const std::unique_ptr<TBMatrice> vectors = trial.GetVectogramme();
    ASSERT_NE(vectors, nullptr);
    ASSERT_EQ(vectors->rows, 450);
    ASSERT_EQ(vectors->cols, 12);
    for (int32_t plate = 0; plate < 2; ++plate) {
        const PlateOracle oracle(trial, plate);
        for (int32_t f = 0; f < 450; ++f) {
            // Four analog samples per frame: frame f is at row 4 f; forces in newtons, centre of
            // pressure in millimetres with the plate's own height.
            const std::array<double, 9> dynamics = oracle.dynamics(4 * f, 10.0);
            const float* row = vectors->memory.get() + f * 12 + plate * 6;
            ASSERT_NEAR(row[2], dynamics[2], 1e-3 * std::max(1.0, std::fabs(dynamics[2]))) << f;
            if (std::fabs(dynamics[2]) <= 10.0) continue;
            ASSERT_NEAR(row[0], dynamics[0], 1e-3 * std::max(1.0, std::fabs(dynamics[0]))) << f;
            ASSERT_NEAR(row[3], dynamics[6] * 1000, 0.5) << f;
            ASSERT_NEAR(row[4], dynamics[7] * 1000, 0.5) << f;
        }
    }
}

TEST(ForcePlateAnalyses, ATypeTwoPlateByHand)
{
    // Fz 100 N with Mx 500 and My -1000 N.mm at the plate's centre (0, 0, 0).
    auto trial = plateTrial(2, {0, 0, 100, 500, -1000, 0});
    float out[9];
    ASSERT_TRUE(trial->GetDynamicData(0, 3, out, 10.0f));
    EXPECT_FLOAT_EQ(out[2], -100.0f);
    EXPECT_FLOAT_EQ(out[3], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1.0f) << "My flips with the plane change at 0 degrees";
    // The plate's centre is (-300, 200): the centre of pressure is (10, -5) mm from it.
    EXPECT_FLOAT_EQ(out[6], (10.0f - 300.0f) * 0.001f);
    EXPECT_FLOAT_EQ(out[7], (-5.0f + 200.0f) * 0.001f);
    EXPECT_FLOAT_EQ(out[8], 0.0f);

    auto light = plateTrial(2, {0, 0, 10, 500, -1000, 0});
    ASSERT_TRUE(light->GetDynamicData(0, 3, out, 10.0f));
    EXPECT_FLOAT_EQ(out[6], -0.3f) << "at or below the threshold the centre of pressure is the plate's centre";
    EXPECT_FLOAT_EQ(out[7], 0.2f);
}

TEST(ForcePlateAnalyses, TypesOneAndThreeByHand)
{
    auto one = plateTrial(1, {1, 2, 100, 30, 40, 5}, -20.0f);
    float out[9];
    ASSERT_TRUE(one->GetDynamicData(0, 0, out, 10.0f));
    EXPECT_FLOAT_EQ(out[2], -100.0f);
    EXPECT_FLOAT_EQ(out[3], (40 * 100 + -20 * 2) * 0.001f);
    EXPECT_FLOAT_EQ(out[4], -(-30 * 100 - -20 * 1) * 0.001f);
    EXPECT_FLOAT_EQ(out[5], -(30 * 2 + 5 - 40 * 1) * 0.001f);
    EXPECT_FLOAT_EQ(out[6], (30 - 300) * 0.001f);
    EXPECT_FLOAT_EQ(out[7], (-40 + 200) * 0.001f);

    // Type 3: eight channels, Fx12 Fx34 Fy14 Fy23 Fz1 .. Fz4, plate sides a = 600 and b = 400.
    auto three = std::make_unique<TDataFile>(2, 4, 100.0f, 8, 1, 3);
    const float values[8] = {1, 2, 3, 4, 10, 20, 30, 40};
    for (int32_t c = 0; c < 8; ++c) three->analog->SetValue(values[c], 0, c);
    const int32_t numbers[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double corners[12] = {0, 0, 0, -600, 0, 0, -600, 400, 0, 0, 400, 0};
    const double origin[3] = {0, 0, 0};
    three->NewForcePlate(3, numbers, corners, origin);
    ASSERT_TRUE(three->GetDynamicData(0, 0, out, 0.0f));
    EXPECT_FLOAT_EQ(out[0], 3.0f);
    EXPECT_FLOAT_EQ(out[1], -7.0f);
    EXPECT_FLOAT_EQ(out[2], -100.0f);
    EXPECT_FLOAT_EQ(out[3], 600 * 0.5f * (10 + 20 - 30 - 40) * 0.001f);
    EXPECT_FLOAT_EQ(out[4], -400 * 0.5f * (20 + 30 - 10 - 40) * 0.001f);
    EXPECT_FLOAT_EQ(out[5], -(600 * 0.5f * (2 - 1) + 400 * (3 - 4)) * 0.001f);
}

TEST(ForcePlateAnalyses, BaselinesAndRefusals)
{
    auto trial = plateTrial(2, {0, 0, 100, 0, 0, 0});
    for (int32_t r = 0; r < 4; ++r) trial->analog->SetValue(5.0f, r, 2);
    trial->zeroFirst = 1;
    trial->zeroLast = 2;
    float out[9];
    ASSERT_TRUE(trial->GetDynamicData(0, 8, out, 10.0f));
    EXPECT_FLOAT_EQ(out[2], -95.0f) << "the mean of rows 1 and 2 is taken off";
    trial->zeroFirst = 50;
    ASSERT_TRUE(trial->GetDynamicData(0, 8, out, 10.0f));
    EXPECT_FLOAT_EQ(out[2], -100.0f) << "a range past the rows takes nothing off";

    EXPECT_FALSE(trial->GetDynamicData(1, 0, out, 10.0f));
    EXPECT_FALSE(trial->GetDynamicData(0, 10, out, 10.0f));
    EXPECT_FALSE(trial->GetDynamicData(0, -1, out, 10.0f));
    for (const int32_t type : {0, 4}) {
        trial->SetFPType(0, type);
        EXPECT_FALSE(trial->GetDynamicData(0, 0, out, 10.0f)) << "type " << type;
        EXPECT_EQ(out[2], 0.0f);
    }
    trial->analogPeriod = 0.0f;
    EXPECT_FALSE(trial->GetDynamicData(0, 0, out, 10.0f));
    EXPECT_EQ(trial->GetVectogramme(), nullptr);
    TDataFile empty(nullptr, true, true, true);
    EXPECT_FALSE(empty.GetDynamicData(0, 0, out, 10.0f));
}

TEST(ForcePlateAnalyses, VectogramShapeAndAnAnalogRatioThatIsNotWhole)
{
    auto trial = std::make_unique<TDataFile>(2, 100, 100.0f, 12, 2, 3);
    const int32_t first[6] = {1, 2, 3, 4, 5, 6};
    const int32_t second[6] = {7, 8, 9, 10, 11, 12};
    const double corners[12] = {0, 0, 0, -600, 0, 0, -600, 400, 0, 0, 400, 0};
    const double origin[3] = {0, 0, -30};
    trial->NewForcePlate(2, first, corners, origin);
    trial->NewForcePlate(1, second, corners, origin);
    auto vectors = trial->GetVectogramme();
    ASSERT_NE(vectors, nullptr);
    EXPECT_EQ(vectors->rows, 100);
    EXPECT_EQ(vectors->cols, 12);

    // 4 frames of 10 ms, 10 analog rows whose period says 3.5 samples per frame: frame 3 falls
    // on row 11, past the matrix, and takes its last row.
    auto odd = plateTrial(2, {0, 0, 0, 0, 0, 0});
    odd->points = std::make_unique<TBMatrice>(4, 6);
    odd->analog = std::make_unique<TBMatrice>(10, 8);
    odd->analog->SetValue(50.0f, 9, 2);
    odd->analogPeriod = 10.0f / 3.5f;
    vectors = odd->GetVectogramme();
    ASSERT_NE(vectors, nullptr);
    EXPECT_EQ(vectors->memory.get()[3 * 6 + 2], -50.0f);
}

TEST(ForcePlateAnalyses, BoundingBoxOfTheMarkers)
{
    auto trial = movalt::data::testing::sampleTrial(3, 300);
    float box[6];
    EXPECT_FALSE(trial->GetBox(box, 5, false));
    ASSERT_TRUE(trial->GetBox(box, 6, false));
    EXPECT_EQ(box[0], 0.0f) << "the box always holds the origin";
    EXPECT_EQ(box[1], 29720.5f) << "frame 297 is the last visited, every third";
    EXPECT_EQ(box[5], 29722.5f);

    trial->points->SetValue(-1.0f, 0, 6);
    trial->points->SetValue(-500.0f, 0, 7);
    ASSERT_TRUE(trial->GetBox(box, 6, false));
    EXPECT_EQ(box[2], 0.0f) << "a marker whose x is missing is passed over";
    trial->AddC3DAngle("M3", nullptr, nullptr);
    ASSERT_TRUE(trial->GetBox(box, 6, false));
    EXPECT_EQ(box[1], 29710.5f) << "angles are not markers";

    ASSERT_TRUE(trial->GetBox(box, 6, true));
    EXPECT_FLOAT_EQ(box[1] - box[0], box[3] - box[2]);
    EXPECT_FLOAT_EQ(box[1] - box[0], box[5] - box[4]);
    EXPECT_EQ(box[4], 0.0f);

    trial->dimension = 2;
    EXPECT_FALSE(trial->GetBox(box, 3, false));
    EXPECT_TRUE(trial->GetBox(box, 4, false));
    trial->dimension = 1;
    EXPECT_FALSE(trial->GetBox(box, 6, false));
}
