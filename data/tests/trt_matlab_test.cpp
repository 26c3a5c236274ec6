/*
 * Checks the two binary formats of TDataFile byte by byte: TRT, which is written and read back,
 * and MATLAB level 4, which is written only. TRT input comes either from the writer itself or from
 * a builder in the fixture, whose output the tests then cut or alter at known offsets. The MATLAB
 * output is checked once at fixed offsets and once through SciPy, so that a mistake shared by
 * writer and test would still show. The offsets depend on the exact header sizes, 50 bytes for TRT
 * and 20 plus the name for a MATLAB matrix.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::analogValue;
using movalt::data::testing::Bytes;
using movalt::data::testing::markerName;
using movalt::data::testing::pointAt;
using movalt::data::testing::runPython;
using movalt::data::testing::sampleTrial;
using movalt::platform::testing::readFile;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

// Supplies a folder for each test, English messages for the comparisons of error texts, and the
// builder for TRT files that the writer would not produce.
class TrtAndMatlab : public ::testing::Test {
protected:
    // A TRT file of rows x columns whose values are row * 10 + column.
    static std::string trtFile(int32_t rows, int32_t columns, float rate, int dimensionByte = -1)
    {
        Bytes bytes;
        // The literal is split because a hex escape takes every hex digit that follows, and the
        // "e" of "es" is one. The text fills 23 bytes, so rows lies at 23 to 26, the column count
        // at 27 and the rate at 28 to 31.
        bytes.text(std::string("Fichier de Donn\x82" "es TRT\x1A", 23)).add(rows).add(static_cast<uint8_t>(columns)).add(rate);
        // These fields take the header to 50 bytes, where the values start.
        bytes.add(int32_t{0}).add(int32_t{0}).add(rows - 1).add(uint8_t{1}).add(static_cast<uint8_t>(columns)).add(0.0f);
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) bytes.add(static_cast<float>(r * 10 + c));
        // A pair of floats for each column follows the values, 8 bytes per column.
        for (int32_t c = 0; c < columns; ++c) bytes.add(1.0f).add(0.0f);
        // A negative dimensionByte leaves the byte out, so that the file ends after the pairs.
        if (dimensionByte >= 0) bytes.add(static_cast<uint8_t>(dimensionByte));
        return bytes.str();
    }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
};

}  // namespace

TEST_F(TrtAndMatlab, TrtRoundTrip)
{
    auto trial = sampleTrial(10, 100, 3);
    trial->framePeriod = 10.0f;
    trial->RenameMarker(2, "Knee", nullptr, nullptr);
    const std::string file = (dir_ / "walk.tr1").string();
    ASSERT_TRUE(trial->SaveCopyAs(file.c_str(), TypeTrt));
    const std::string bytes = readFile(file);
    // Header 50, values 100 rows * 30 columns * 4 bytes = 12000, column pairs 30 * 8 = 240, and
    // one last byte for the dimension.
    EXPECT_EQ(bytes.size(), 50u + 12000u + 240u + 1u);
    EXPECT_EQ(bytes.back(), '\3');
    EXPECT_TRUE(std::filesystem::exists(dir_ / "walk.df1"));

    TDataFile back(file.c_str(), true, true, true);
    ASSERT_EQ(back.GetNbFrames(), 100) << back.GetErrorText();
    EXPECT_EQ(back.fileType, TypeTrt);
    EXPECT_EQ(back.dimension, 3);
    EXPECT_FLOAT_EQ(back.framePeriod, 10.0f);
    EXPECT_EQ(markerName(back, 2), "Knee");
    for (int32_t r = 0; r < 100; ++r)
        for (int32_t c = 0; c < 30; ++c) ASSERT_EQ(pointAt(back, r, c), pointAt(*trial, r, c));

    // Changes one value in the trial that was read, so that the second read can tell the rewritten
    // file from the first one.
    back.points->SetValue(-7.0f, 3, 3);
    ASSERT_TRUE(back.Save());
    TDataFile saved(file.c_str(), true, true, true);
    EXPECT_EQ(pointAt(saved, 3, 3), -7.0f) << "Save rewrites the file it came from";
}

TEST_F(TrtAndMatlab, TrtFilesAsTheyAreFound)
{
    const std::string file = (dir_ / "a.trt").string();
    dir_.write("a.trt", trtFile(4, 6, 50.0f, 2));
    TDataFile trial(file.c_str(), true, true, true);
    ASSERT_EQ(trial.GetNbFrames(), 4);
    // The last byte gives 2 values per marker, so 6 columns make 3 markers; 50 Hz is a period of
    // 20 ms.
    EXPECT_EQ(trial.dimension, 2);
    EXPECT_EQ(trial.GetNbMarkers(), 3);
    EXPECT_FLOAT_EQ(trial.framePeriod, 20.0f);
    EXPECT_EQ(pointAt(trial, 3, 5), 35.0f);

    // No byte at all, a zero, and a number larger than the six columns: each falls back to a
    // dimension of 1 and the file is still read.
    for (const int dimensionByte : {-1, 0, 11}) {
        dir_.write("a.trt", trtFile(4, 6, 50.0f, dimensionByte));
        TDataFile odd(file.c_str(), true, true, true);
        EXPECT_EQ(odd.dimension, 1) << "dimension byte " << dimensionByte;
    }

    // The file left by the loop now serves as analog data. All four of its rows are kept, although
    // two frames of 20 ms at the same rate would need only two.
    TDataFile analog(2, 2, 50.0f, 0, 1, 3);
    ASSERT_TRUE(analog.ReadAnalogData(file.c_str()));
    EXPECT_EQ(analog.analog->rows, 4);
    EXPECT_FLOAT_EQ(analog.analogPeriod, 20.0f);
    EXPECT_EQ(analogValue(analog, 2, 1), 21.0f);
}

TEST_F(TrtAndMatlab, BrokenTrtFilesAreRefused)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string wrongMagic = trtFile(2, 3, 100.0f, 3);
    wrongMagic[5] = 'X';
    std::string negativeRows = trtFile(2, 3, 100.0f, 3);
    // Byte 26 is the highest byte of the little-endian row count, so 0x80 sets its sign bit.
    negativeRows[26] = '\x80';
    const std::string full = trtFile(2, 3, 100.0f, 3);
    // The cut at 30 falls inside the rate, before the header is complete. The cut at 50 + 20
    // leaves five of the 2 * 3 = 6 floats. NaN has its own case because every ordering comparison
    // with it is false, so a test such as rate <= 0 would let it pass.
    const Case cases[] = {
        {"another magic", wrongMagic, "is not a TRT file"},
        {"a header cut short", full.substr(0, 30), "is not a TRT file"},
        {"rows below zero", negativeRows, "Impossible size"},
        {"values cut short", full.substr(0, 50 + 20), "shorter than its header"},
        {"a rate of 0", trtFile(2, 3, 0.0f, 3), "Impossible frequency"},
        {"a rate that is not a number", trtFile(2, 3, std::numeric_limits<float>::quiet_NaN(), 3), "Impossible frequency"},
    };
    const std::string file = (dir_ / "bad.trt").string();
    for (const Case& c : cases) {
        dir_.write("bad.trt", c.bytes);
        TDataFile trial(file.c_str(), true, true, true);
        EXPECT_EQ(trial.points, nullptr) << c.what;
        EXPECT_NE(std::string(trial.GetErrorText()).find(c.message), std::string::npos) << c.what << ": " << trial.GetErrorText();
    }
}

TEST_F(TrtAndMatlab, TrtHoldsAtMost255Columns)
{
    // One marker with 256 values makes 256 columns, one more than the single byte for the column
    // count can hold.
    auto trial = sampleTrial(1, 2, 256);
    const std::string file = (dir_ / "wide.trt").string();
    // The old content shows that the refusal comes before the file is opened for writing, which
    // would have emptied it.
    dir_.write("wide.trt", "previous");
    EXPECT_FALSE(trial->WriteTrtFile(file.c_str()));
    EXPECT_EQ(readFile(file), "previous");
    EXPECT_NE(std::string(trial->GetErrorText()).find("Too many columns"), std::string::npos);
}

TEST_F(TrtAndMatlab, MatlabLevel4Matrices)
{
    auto trial = sampleTrial(2, 3, 3, 2, 2);
    trial->framePeriod = 10.0f;
    trial->analogPeriod = 5.0f;
    const std::string file = (dir_ / "walk.mat").string();
    ASSERT_TRUE(trial->SaveCopyAs(file.c_str(), TypeMatlab));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "walk.dfn"));
    EXPECT_EQ(trial->path, "") << "a copy leaves the trial's own path alone";

    const std::string bytes = readFile(file);
    // Copies the bytes instead of casting the pointer, because the 9-byte name puts the values at
    // odd offsets such as 29 and 33, where a float may not be read directly.
    const auto wordAt = [&](size_t at) {
        int32_t word;
        std::memcpy(&word, bytes.data() + at, 4);
        return word;
    };
    const auto realAt = [&](size_t at) {
        float real;
        std::memcpy(&real, bytes.data() + at, 4);
        return real;
    };
    EXPECT_EQ(wordAt(0), 10);
    // Three frames make 3 rows; the 7 columns are the time and 2 markers * 3 values. The name
    // length, 9, counts the closing NUL, so the values start at 20 + 9 = 29.
    EXPECT_EQ(wordAt(4), 3);
    EXPECT_EQ(wordAt(8), 7);
    EXPECT_EQ(wordAt(12), 0);
    EXPECT_EQ(wordAt(16), 9);
    EXPECT_EQ(bytes.substr(20, 9), std::string("MATMVT_K\0", 9));
    EXPECT_EQ(realAt(29), 0.0f);
    const float step = 10.0f * 0.001f;
    EXPECT_EQ(realAt(33), step) << "times add up in floats";
    // Values are stored column by column, so the three times lie next to each other at 29, 33 and
    // 37, in seconds. The sum is formed as the writer forms it, by adding steps and not by
    // multiplying.
    EXPECT_EQ(realAt(37), step + step);
    EXPECT_EQ(realAt(41 + 4 * 2), 200.5f) << "column 1 is the first point column, row by row";
    // The second matrix follows directly: 29 + 3 * 7 * 4 = 113. It has 3 frames * 2 samples = 6
    // rows, and 3 columns for the time and two channels.
    const size_t analogStart = 29 + 3 * 7 * 4;
    EXPECT_EQ(wordAt(analogStart + 4), 6);
    EXPECT_EQ(wordAt(analogStart + 8), 3);
    EXPECT_EQ(bytes.size(), analogStart + 20 + 9 + 6 * 3 * 4);
}

TEST_F(TrtAndMatlab, MatlabFilesReadByAnOutsideReader)
{
    auto trial = sampleTrial(3, 40, 3, 2, 4);
    trial->framePeriod = 8.0f;
    trial->analogPeriod = 2.0f;
    // A tiny negative value in the last cell shows up a lost sign, a rounded number or a matrix
    // cut short.
    trial->points->SetValue(-1.25e-7f, 39, 8);
    const std::string file = (dir_ / "walk.mat").string();
    ASSERT_TRUE(trial->WriteMat(file.c_str()));

    // The program uses double quotes only, since runPython wraps each argument in single quotes.
    // flatten() gives the values row by row although the file stores columns, and repr prints
    // enough digits for the cast back to float to be exact.
    const std::string program =
        "import sys, scipy.io\n"
        "m = scipy.io.loadmat(sys.argv[1])\n"
        "for name in (\"MATMVT_K\", \"MATMVT_A\"):\n"
        "    v = m[name]\n"
        "    print(name, v.dtype, v.shape[0], v.shape[1])\n"
        "    print(\" \".join(repr(float(x)) for x in v.flatten()))\n";
    const std::string output = runPython({"-c", program, file});
    if (output.empty()) GTEST_SKIP() << "no Python 3 with SciPy to read the file";
    std::istringstream in(output);
    // Takes its numbers from the shared stream, so the calls must come in the order in which the
    // program prints the matrices. A fatal assertion in here leaves only the lambda; the second
    // check would then go on from the middle of the first matrix.
    const auto check = [&](const char* name, const TBMatrice& values, float period) {
        std::string read;
        std::string type;
        int32_t rows = 0;
        int32_t columns = 0;
        in >> read >> type >> rows >> columns;
        EXPECT_EQ(read, name);
        EXPECT_EQ(type, "float32");
        ASSERT_EQ(rows, values.rows);
        ASSERT_EQ(columns, values.cols + 1);
        float time = 0.0f;
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < columns; ++c) {
                double value = 0.0;
                in >> value;
                const float expected = c == 0 ? time : values.memory.get()[r * values.cols + c - 1];
                ASSERT_EQ(static_cast<float>(value), expected) << name << " row " << r << " column " << c;
            }
            // Added up in floats like the writer's times; r * period * 0.001f could differ in the
            // last bit and fail the exact comparison.
            time += period * 0.001f;
        }
    };
    check("MATMVT_K", *trial->points, 8.0f);
    check("MATMVT_A", *trial->analog, 2.0f);
}
