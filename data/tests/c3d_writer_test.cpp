#include <sys/resource.h>

#include <bit>
#include <csignal>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "data/c3d_data.h"
#include "data/tests/c3d_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::analogAt;
using movalt::data::testing::label;
using movalt::data::testing::pointAt;
using movalt::platform::testing::readFile;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

class C3DWriter : public ::testing::Test {
protected:
    // A trial of markers x frames at 100 Hz; point (f, m) = (f + 1, m + 1, f + m) with the residual
    // 0.5 and the camera mask m + 1 when the dimension has them.
    static std::unique_ptr<TC3DData> trial(int32_t markers, int32_t frames, int32_t dimension = 4)
    {
        auto trial = std::make_unique<TC3DData>();
        trial->dimension = dimension;
        trial->framePeriod = 10.0f;
        trial->points = std::make_unique<TBMatrice>(frames, markers * dimension);
        for (int32_t f = 0; f < frames; ++f)
            for (int32_t m = 0; m < markers; ++m) {
                const float values[] = {static_cast<float>(f + 1), static_cast<float>(m + 1), static_cast<float>(f + m), 0.5f,
                                        static_cast<float>(m + 1)};
                for (int32_t k = 0; k < dimension; ++k) trial->points->SetValue(values[k], f, m * dimension + k);
            }
        trial->pointLabels = TC3DData::NewList(markers, "M");
        return trial;
    }

    bool write(TC3DData& trial, bool keep = false)
    {
        return trial.WriteC3DFile(path_.c_str(), "Lab", "Movalt", version_, keep);
    }
    bool readBack(bool camera = true)
    {
        return back_.ReadC3DFile(path_.c_str(), false, camera, true, false);
    }
    uint16_t headerWord(int word) const
    {
        const std::string bytes = readFile(path_);
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * word]) | static_cast<uint8_t>(bytes[2 * word + 1]) << 8);
    }
    size_t dataStart() const { return (headerWord(8) - 1u) * 512u; }
    float headerReal(int word) const { return std::bit_cast<float>(headerWord(word) | uint32_t{headerWord(word + 1)} << 16); }
    // The float value at a byte position of the file.
    float realAt(size_t position) const
    {
        float value;
        std::memcpy(&value, readFile(path_).data() + position, sizeof(value));
        return value;
    }
    const C3DParam* parameter(const char* group, const char* name) const
    {
        const C3DGroup* found = back_.GetC3DGroupName(group);
        return found ? found->GetParams(name) : nullptr;
    }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
    std::string path_ = (dir_ / "written.c3d").string();
    const int32_t version_[3] = {2, 1, 7};
    TC3DData back_;
};

}  // namespace

TEST_F(C3DWriter, HeaderParametersAndFramesOfASmallTrial)
{
    auto written = trial(2, 100);
    ASSERT_TRUE(write(*written)) << written->GetErrorText();
    EXPECT_EQ(headerWord(0), 0x5002);
    EXPECT_EQ(headerWord(1), 2);
    EXPECT_EQ(headerWord(2), 0);
    EXPECT_EQ(headerWord(3), 1);
    EXPECT_EQ(headerWord(4), 100);
    EXPECT_EQ(headerWord(5), 10);
    EXPECT_EQ(headerReal(6), -0.0625f);
    EXPECT_EQ(headerReal(10), 100.0f);
    EXPECT_EQ(headerWord(149), 12345);
    const uint16_t dataBlock = headerWord(8);
    EXPECT_EQ(std::filesystem::file_size(path_), (dataBlock - 1u) * 512u + 100u * 32u) << "frames of 32 bytes";
    EXPECT_EQ(static_cast<uint8_t>(readFile(path_)[512 + 2]), dataBlock - 2) << "parameter blocks";
    EXPECT_EQ(written->processor, 1);

    ASSERT_TRUE(readBack()) << back_.GetErrorText();
    EXPECT_EQ(parameter("POINT", "USED")->int16Data[0], 2);
    EXPECT_EQ(parameter("POINT", "DATA_START")->int16Data[0], dataBlock);
    EXPECT_EQ(parameter("POINT", "FRAMES")->int16Data[0], 100);
    EXPECT_EQ(parameter("POINT", "RATE")->floatData[0], 100.0f);
    EXPECT_EQ(parameter("ANALOG", "USED")->int16Data[0], 0);
    EXPECT_EQ(back_.GetC3DGroupName("ANALOG")->parameters.size(), 1u) << "nothing more without channels";
    EXPECT_EQ(parameter("FORCE_PLATFORM", "USED")->int16Data[0], 0);
    EXPECT_EQ(std::string(parameter("MANUFACTURER", "COMPANY")->characters()), "Lab");
    EXPECT_EQ(std::string(parameter("MANUFACTURER", "SOFTWARE")->characters()), "Movalt");
    EXPECT_EQ(parameter("MANUFACTURER", "VERSION")->int16Data, (std::vector<int16_t>{2, 1, 7}));
    EXPECT_EQ(std::string(parameter("DFN", "MODEL")->characters()), std::string(31, ' '));
    EXPECT_EQ(back_.Get_bm_name(), "");
    EXPECT_EQ(pointAt(back_, 99, 1, 0), 100.0f);
    EXPECT_EQ(pointAt(back_, 99, 1, 2), 100.0f);
    EXPECT_EQ(pointAt(back_, 99, 1, 3), 0.5f);
    EXPECT_EQ(label(back_.pointLabels.get(), 1), "M2");

    EXPECT_TRUE(written->WriteC3DFile(path_.c_str(), "", nullptr, nullptr, false));
    ASSERT_TRUE(readBack());
    EXPECT_EQ(back_.GetC3DGroupName("MANUFACTURER")->parameters.size(), 0u) << "no empty texts, no version";
}

TEST_F(C3DWriter, FourthValueOfEveryPoint)
{
    auto withCamera = trial(1, 1, 5);
    withCamera->points->SetValue(12.0f, 0, 4);
    ASSERT_TRUE(write(*withCamera));
    EXPECT_EQ(realAt(dataStart() + 12), 3080.0f) << "12 x 256 + 0.5 / 0.0625";

    auto plain = trial(1, 1, 3);
    ASSERT_TRUE(write(*plain));
    EXPECT_EQ(realAt(dataStart() + 12), 768.0f);

    // Residuals past the byte are clamped, not wrapped into the camera mask or the sign.
    auto large = trial(3, 1, 5);
    large->points->SetValue(10.0f, 0, 3);
    large->points->SetValue(-2.0f, 0, 8);
    large->points->SetValue(400.0f, 0, 14);
    ASSERT_TRUE(write(*large));
    EXPECT_EQ(realAt(dataStart() + 12), 1.0f * 256 + 127);
    EXPECT_EQ(realAt(dataStart() + 28), 2.0f * 256);
    EXPECT_EQ(realAt(dataStart() + 44), 255.0f * 256 + 8);
    ASSERT_TRUE(readBack());
    EXPECT_EQ(pointAt(back_, 0, 0, 3), 127 * 0.0625f);
    EXPECT_EQ(pointAt(back_, 0, 0, 4), 1.0f);
    EXPECT_EQ(pointAt(back_, 0, 2, 4), 255.0f);
}

TEST_F(C3DWriter, MissingSamplesAreWrittenAsInvalidPoints)
{
    auto written = trial(2, 2);
    written->missing = -1.0f;
    for (int k = 0; k < 3; ++k) written->points->SetValue(-1.0f, 1, 4 + k);
    ASSERT_TRUE(write(*written));
    const size_t frame1 = dataStart() + 32u;
    EXPECT_EQ(realAt(frame1 + 16), 0.0f);
    EXPECT_EQ(realAt(frame1 + 24), 0.0f);
    EXPECT_EQ(realAt(frame1 + 28), -1.0f);
    ASSERT_TRUE(readBack());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(pointAt(back_, 1, 1, k), back_.missing);
    EXPECT_EQ(pointAt(back_, 1, 0, 0), 2.0f) << "the other marker of that frame stays";
}

TEST_F(C3DWriter, AnalogChannelsAndForcePlatesComeBack)
{
    auto written = trial(1, 4);
    written->analogPeriod = 2.5f;
    written->analog = std::make_unique<TBMatrice>(16, 8);
    for (int32_t r = 0; r < 16; ++r)
        for (int32_t c = 0; c < 8; ++c) written->analog->SetValue(r * 0.5f - c, r, c);
    written->ResetAnalogLabels(0);
    written->SetLabelAnalogName("FZ1", 2, "N", "vertical force");
    const int32_t channels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double corners[] = {0, 0, 0, -600, 0, 0, -600, 400, 0, 0, 400, 0};
    const double origin[] = {1, 2, -40};
    ASSERT_TRUE(written->NewForcePlate(2, channels, corners, origin));
    ASSERT_TRUE(written->NewForcePlate(3, channels, corners, origin));
    written->calibrations = {std::vector<float>(36, 0.5f), std::vector<float>(36, 0.25f)};
    written->zeroFirst = 1;
    written->zeroLast = 10;
    ASSERT_TRUE(write(*written)) << written->GetErrorText();
    EXPECT_EQ(headerWord(2), 32) << "8 channels x 4 samples";
    EXPECT_EQ(headerWord(9), 4);
    ASSERT_TRUE(readBack());
    ASSERT_EQ(back_.analog->rows, 16);
    EXPECT_EQ(analogAt(back_, 15, 7), 7.5f - 7.0f);
    EXPECT_EQ(back_.analogPeriod, 2.5f);
    EXPECT_EQ(label(back_.analogLabels.get(), 2), "FZ1");
    EXPECT_EQ(label(back_.analogUnits.get(), 2), "N");
    EXPECT_EQ(label(back_.analogDescriptions.get(), 2), "vertical force");
    ASSERT_EQ(back_.GetNbForcePlates(), 2);
    EXPECT_EQ(back_.plateTypes, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(back_.corners[1][3], -600.0f);
    EXPECT_EQ(back_.origins[0][2], -40.0f);
    EXPECT_EQ(back_.channels[0].size(), 8u) << "eight channels per plate once a plate has type 3";
    EXPECT_EQ(back_.GetFPChannelData(), written->GetFPChannelData());
    EXPECT_EQ(back_.calibrations.size(), 2u);
    EXPECT_EQ(back_.calibrations[1][35], 0.25f);
    EXPECT_EQ(back_.zeroLast, 10);
}

TEST_F(C3DWriter, LongLabelListsAreSplitIntoParametersOf255)
{
    auto written = trial(300, 1, 3);
    written->SetLabelPointName("A_RATHER_LONG_MARKER_NAME_OF_40_LETTERS", 299, nullptr, nullptr);
    ASSERT_TRUE(write(*written));
    ASSERT_TRUE(readBack());
    EXPECT_EQ(parameter("POINT", "LABELS")->dimension(1), 255);
    EXPECT_EQ(parameter("POINT", "LABELS2")->dimension(1), 45);
    EXPECT_EQ(label(back_.pointLabels.get(), 254), "M255");
    EXPECT_EQ(label(back_.pointLabels.get(), 255), "M256");
    EXPECT_EQ(label(back_.pointLabels.get(), 299), "A_RATHER_LONG_MARKER_NAME_OF_40_LETTERS")
        << "a label wider than the width read is not cut";
}

TEST_F(C3DWriter, EventsInTheHeader)
{
    auto written = trial(1, 1);
    written->events = std::make_unique<TNameList>();
    written->events->emplace_back(12, "hs");
    written->events->emplace_back(-3, "LATE");
    written->events->emplace_back(40, "Heel strike");
    written->eventCount = 3;
    ASSERT_TRUE(write(*written));
    EXPECT_EQ(headerWord(150), 3);
    EXPECT_EQ(headerReal(152), 0.12f);
    EXPECT_EQ(readFile(path_).substr(2 * 198, 12), std::string("HS  \0\0\0\0HEEL", 12))
        << "short labels padded, negative frames left empty, long labels cut";
    ASSERT_TRUE(readBack());
    EXPECT_EQ(back_.GetEventPos("HS"), 12);
    EXPECT_EQ(back_.GetEventPos("HEEL"), 40) << "the header's labels: it lacks the event of a negative frame";

    for (int k = 0; k < 16; ++k) written->events->emplace_back(k, "E");
    written->eventCount = 19;
    ASSERT_TRUE(write(*written));
    EXPECT_EQ(headerWord(150), 0) << "19 events do not fit the header";
}

TEST_F(C3DWriter, EveryEventFrameReadsBackAsWritten)
{
    for (const float rate : {60.0f, 100.0f, 120.0f, 250.0f}) {
        auto written = trial(1, 1);
        written->framePeriod = 1.0f / rate * 1000.0f;
        for (int32_t first = 0; first < 2000; first += 18) {
            written->events = std::make_unique<TNameList>();
            for (int32_t frame = first; frame < first + 18; ++frame) written->events->emplace_back(frame, "EV");
            written->eventCount = 18;
            ASSERT_TRUE(write(*written));
            ASSERT_TRUE(readBack());
            for (int32_t k = 0; k < 18; ++k)
                ASSERT_EQ((*back_.events)[k].number, first + k) << rate << " Hz";
        }
    }
}

TEST_F(C3DWriter, KeptParametersAndGroups)
{
    auto written = trial(2, 1);
    written->AddGroupName("POINT", -1, false);
    written->AddGroupName("TRIAL", -5, false);
    written->AddGroupName("SUBJECTS", -6, false);
    const uint8_t one[] = {1};
    const uint8_t labelDims[] = {4, 1};
    const uint8_t word[] = {7, 0};
    written->GetC3DGroupName("POINT")->AddParam("X_SCREEN", C3DParam::typeChar, one, 1,
                                                reinterpret_cast<const uint8_t*>("X"), 1, false);
    written->GetC3DGroupName("POINT")->AddParam("LABELS2", C3DParam::typeChar, labelDims, 2,
                                                reinterpret_cast<const uint8_t*>("OLD "), 1, false);
    written->GetC3DGroupName("POINT")->AddParam("USED", C3DParam::typeInt16, nullptr, 0, word, 1, true);
    written->GetC3DGroupName("TRIAL")->AddParam("CAMERA_RATE", C3DParam::typeInt16, nullptr, 0, word, 1, true);
    written->GetC3DGroupName("SUBJECTS")->AddParam("IS_STATIC", C3DParam::typeInt16, nullptr, 0, word, 1, false);

    ASSERT_TRUE(write(*written, false));
    ASSERT_TRUE(readBack());
    EXPECT_EQ(back_.GetC3DGroupName("TRIAL"), nullptr) << "other groups only when kept";
    EXPECT_EQ(parameter("POINT", "X_SCREEN"), nullptr);
    EXPECT_NE(parameter("SUBJECTS", "IS_STATIC"), nullptr) << "SUBJECTS is always written";

    ASSERT_TRUE(write(*written, true));
    ASSERT_TRUE(readBack());
    ASSERT_NE(parameter("TRIAL", "CAMERA_RATE"), nullptr);
    EXPECT_TRUE(parameter("TRIAL", "CAMERA_RATE")->flag);
    EXPECT_EQ(parameter("POINT", "X_SCREEN")->characters(), "X");
    EXPECT_EQ(parameter("POINT", "USED")->int16Data[0], 2) << "the generated value, not the kept one";
    EXPECT_EQ(parameter("POINT", "LABELS2"), nullptr) << "a stale continuation of the labels is left out";
    EXPECT_EQ(TC3DData::ListCount(back_.pointLabels.get()), 2);
}

TEST_F(C3DWriter, CountsTooLargeForTheFormatAreRefusedAndTheOldFileStays)
{
    const std::string old = "the previous trial";
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TC3DData>()> make;
        std::string message;
    };
    const Case cases[] = {
        {"frames", [] { return trial(1, 65536, 3); }, "Too large for a C3D file: POINT:FRAMES = 65536 (at most 65535)."},
        {"markers", [] { return trial(65536, 1, 3); }, "Too large for a C3D file: POINT:USED = 65536 (at most 65535)."},
        {"channels",
         [] {
             auto many = trial(1, 1);
             many->analog = std::make_unique<TBMatrice>(1, 256);
             return many;
         },
         "Too large for a C3D file: ANALOG:USED = 256 (at most 255)."},
        {"analog words",
         [] {
             auto many = trial(1, 1);
             many->analog = std::make_unique<TBMatrice>(300, 255);
             return many;
         },
         "Too large for a C3D file: ANALOG:USED x samples per frame = 76500 (at most 65535)."},
        {"events",
         [] {
             auto many = trial(1, 1);
             many->events = std::make_unique<TNameList>(256, TEvent(0, "E"));
             many->eventCount = 256;
             return many;
         },
         "Too large for a C3D file: EVENT:USED = 256 (at most 255)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.write("written.c3d", old);
        auto written = c.make();
        EXPECT_FALSE(write(*written));
        EXPECT_EQ(written->GetErrorText(), c.message);
        EXPECT_EQ(readFile(path_), old);
    }
    auto flat = trial(1, 1, 2);
    EXPECT_FALSE(write(*flat)) << "fewer than three values per marker";
}

TEST_F(C3DWriter, AFailedWriteLeavesThePreviousFile)
{
    dir_.write("written.c3d", "the previous trial");
    auto large = trial(50, 200);
    // A file system that takes no more than 4 KB.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = write(*large);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(std::string(large->GetErrorText()).find("Cannot write <" + path_ + ">"), std::string::npos)
        << large->GetErrorText();
    EXPECT_EQ(readFile(path_), "the previous trial");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1) << "no temporary file left";

    EXPECT_FALSE(large->WriteC3DFile((dir_ / "missing" / "x.c3d").c_str(), nullptr, nullptr, nullptr, false));
}
