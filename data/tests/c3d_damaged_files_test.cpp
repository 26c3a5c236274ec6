#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/c3d_data.h"
#include "data/testing/c3d_file_builder.h"
#include "data/tests/c3d_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::C3DFileBuilder;
using movalt::data::testing::label;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

class C3DDamagedFile : public ::testing::Test {
protected:
    // Reads the bytes; a refusal must come with a message and leave no data behind.
    bool read(const std::string& bytes)
    {
        path_ = dir_.write("damaged.c3d", bytes).string();
        return readAgain();
    }
    bool readAgain()
    {
        const bool read = trial_.ReadC3DFile(path_.c_str(), false, true, true, false);
        if (!read) {
            EXPECT_STRNE(trial_.GetErrorText(), "") << std::filesystem::file_size(path_) << " bytes";
            EXPECT_FALSE(trial_.points) << std::filesystem::file_size(path_) << " bytes";
        }
        return read;
    }
    std::string message() const { return trial_.GetErrorText(); }

    // A trial with groups, labels, plates and analog data: parameters over two blocks.
    static C3DFileBuilder fullTrial()
    {
        C3DFileBuilder builder;
        builder.samplesPerFrame = 2;
        builder.events = {{0.02f, "HS"}};
        builder.group(1, "POINT");
        builder.group(2, "ANALOG");
        builder.group(3, "FORCE_PLATFORM");
        builder.integers(1, "USED", {2});
        builder.texts(1, "LABELS", {"LASI", "RASI"});
        builder.texts(1, "DESCRIPTIONS", {std::string(300, 'd').substr(0, 200), "x"});
        builder.reals(2, "SCALE", {1.0f, 2.0f});
        builder.integers(2, "OFFSET", {0, 1});
        builder.texts(2, "LABELS", {"FZ", "MX"});
        builder.integers(3, "USED", {1});
        builder.integers(3, "TYPE", {2});
        builder.integers(3, "CHANNEL", {1, 2, 1, 2, 1, 2}, {6, 1});
        builder.reals(3, "CORNERS", std::vector<float>(12, 1.0f), {3, 4, 1});
        for (int f = 0; f < 5; ++f) builder.frame({{1, 2, 3, 1}, {4, 5, 6, 2}}, {1, 2, 3, 4});
        return builder;
    }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
    std::string path_;
    TC3DData trial_;
};

}  // namespace

TEST_F(C3DDamagedFile, CutAnywhereIsRefused)
{
    const C3DFileBuilder builder = fullTrial();
    const std::string whole = builder.build();
    ASSERT_GT(builder.dataSectionStart(), 1024u) << "the parameters take more than one block";
    ASSERT_TRUE(read(whole)) << message();
    // Every length short of the whole file: inside the header, the parameter section header, a
    // record, the padding, a frame. Cut in place, from the end, so that no block is freed.
    for (size_t length = whole.size(); length-- > 0;) {
        std::filesystem::resize_file(path_, length);
        if (readAgain()) ADD_FAILURE() << "a file cut to " << length << " bytes was read";
        if (length == builder.dataSectionStart()) {
            EXPECT_EQ(message(), "File <" + path_ + "> is truncated.");
        }
    }
}

TEST_F(C3DDamagedFile, RecordsThatDoNotFitTheSectionAreRefused)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
    };
    const Case cases[] = {
        // name length 4, group 1, "USED", offset 7, type 2, 1 dimension of 255 x 255 x ... bytes.
        {"dimensions past the section", {4, 1, 'U', 'S', 'E', 'D', 7, 0, 2, 4, 255, 255, 255, 255}},
        {"more than seven dimensions", {4, 1, 'U', 'S', 'E', 'D', 15, 0, 1, 8, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"a negative dimension count", {4, 1, 'U', 'S', 'E', 'D', 7, 0, 2, 0xFF, 1, 0, 0}},
        {"an offset past the section", {5, static_cast<uint8_t>(-7), 'E', 'V', 'E', 'N', 'T', 0xFF, 0xFF}},
        {"a name past the section", {100, 1, 'X'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C3DFileBuilder builder;
        builder.frame({{1, 2, 3, 1}});
        builder.group(1, "POINT");
        builder.integers(1, "USED", {1});
        const size_t position = builder.parameterSectionStart() + 4 + 10 + 13;
        builder.rawRecord(c.record);
        std::string bytes = builder.build();
        // The record is the last thing before the data: cut the padding so that it reaches them.
        bytes.erase(position + c.record.size(), builder.dataSectionStart() - position - c.record.size());
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position + c.record.size()),
                     builder.dataSectionStart() - position - c.record.size(), '\xEE');
        EXPECT_FALSE(read(bytes));
        EXPECT_EQ(message(), "Damaged parameter section in <" + path_ + "> at byte " + std::to_string(position) + ".");
    }
}

TEST_F(C3DDamagedFile, HeaderCountsThatDoNotFitTheFileAreRefusedWithoutHugeAllocations)
{
    struct Case {
        const char* what;
        int points, analogWords, samples, firstFrame;
    };
    const Case cases[] = {
        {"65535 points", 65535, 0, 1, 1},
        {"65535 analog words", 1, 65535, 1, 1},
        {"65535 samples per frame", 1, 65535, 65535, 1},
        {"last frame before the first", 1, 0, 1, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C3DFileBuilder builder;
        for (int f = 0; f < 3; ++f) builder.frame({{1, 2, 3, 1}});
        builder.pointCount = c.points;
        builder.analogWords = c.analogWords;
        builder.samplesPerFrame = c.samples;
        std::string bytes = builder.build();
        if (c.firstFrame != 1) {
            // First frame 40000, last frame 3.
            bytes[6] = static_cast<char>(40000 & 0xFF);
            bytes[7] = static_cast<char>(40000 >> 8);
        }
        EXPECT_FALSE(read(bytes));
    }
}

TEST_F(C3DDamagedFile, ALastParameterWithADamagedLinkIsReadWhenTheRecordIsWhole)
{
    // Big-endian words, as in the processor family where such a file was found: the link of the
    // last parameter has its bytes swapped and points far past the section.
    C3DFileBuilder builder;
    builder.processor = 3;
    builder.integerData = true;
    builder.pointScale = 0.5f;
    builder.group(1, "POINT");
    builder.integers(1, "USED", {2});
    builder.texts(1, "LABELS", {"LASI", "RASI"});
    for (int f = 0; f < 3; ++f) builder.frame({{1.0f + f, 2, 3, 1}, {4, 5, 6, 2}});
    std::string bytes = builder.build();
    const size_t labels = builder.parameterSectionStart() + 4 + 10 + 13;
    ASSERT_EQ(bytes.substr(labels + 2, 6), "LABELS");
    std::swap(bytes[labels + 8], bytes[labels + 9]);

    ASSERT_TRUE(read(bytes)) << message();
    EXPECT_EQ(label(trial_.pointLabels.get(), 1), "RASI");
    EXPECT_NE(trial_.GetC3DGroupName("POINT")->GetParams("LABELS"), nullptr);
    EXPECT_FLOAT_EQ(trial_.points->memory.get()[2 * trial_.points->cols], 3.0f);

    // The same record running past the section is damage, whatever its link says.
    std::string runsOn = bytes;
    runsOn[labels + 13] = static_cast<char>(200);  // 200 labels of 4 characters
    ASSERT_GT(labels + 14 + 4 * 200, builder.dataSectionStart());
    EXPECT_FALSE(read(runsOn));
    EXPECT_EQ(message(), "Damaged parameter section in <" + path_ + "> at byte " + std::to_string(labels) + ".");
}

namespace {

// 16 channels at 8 samples per frame beside one marker; the header may count the analog words of a
// frame wrongly, as some writers and damaged files do.
C3DFileBuilder sixteenChannels(int headerAnalogWords, int frames = 20)
{
    C3DFileBuilder builder;
    builder.samplesPerFrame = 8;
    builder.analogWords = headerAnalogWords;
    builder.group(2, "ANALOG");
    builder.integers(2, "USED", {16});
    for (int f = 0; f < frames; ++f) {
        std::vector<float> analog(128);
        for (size_t k = 0; k < analog.size(); ++k) analog[k] = static_cast<float>(f * 1000 + static_cast<int>(k));
        builder.frame({{1.0f + f, 2, 3, 1}}, analog);
    }
    return builder;
}

}  // namespace

TEST_F(C3DDamagedFile, AnAnalogLayoutThatTheFileDoesNotBearOutIsRefused)
{
    const auto expectSixteenChannels = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(trial_.GetNbAnalogChannels(), 16);
        ASSERT_EQ(trial_.analog->rows, 20 * 8);
        EXPECT_FLOAT_EQ(trial_.analog->memory.get()[19 * 8 * 16 + 7 * 16 + 15], 19127.0f);
        EXPECT_FLOAT_EQ(trial_.points->memory.get()[19 * trial_.points->cols], 20.0f);
    };
    // The channel count where the header wants channels x samples: the parameters and the file's
    // length tell the layout.
    const std::string countInPlace = sixteenChannels(16).build();
    ASSERT_TRUE(read(countInPlace)) << message();
    expectSixteenChannels("the channel count in the header");

    // A damaged samples-per-frame word: ANALOG:USED and the file's length tell it.
    std::string damagedSamples = sixteenChannels(128).build();
    damagedSamples[18] = '\xFF';
    damagedSamples[19] = '\x7F';
    ASSERT_TRUE(read(damagedSamples)) << message();
    expectSixteenChannels("32767 samples per frame");
    const auto copy = dir_ / "copy.c3d";
    ASSERT_TRUE(trial_.WriteC3DFile(copy.c_str(), "Lab", "Movalt", nullptr, true)) << message();
    TC3DData back;
    ASSERT_TRUE(back.ReadC3DFile(copy.c_str(), false, true, true, false)) << back.GetErrorText();
    EXPECT_EQ(back.GetNbAnalogChannels(), 16) << "a save keeps every channel";

    // Cut short by 1 %, the file no longer bears out 16 channels in place of the channel count,
    // and the header's own layout would read 2 of them and the markers from analog words.
    EXPECT_FALSE(read(countInPlace.substr(0, countInPlace.size() * 99 / 100)));
    EXPECT_EQ(message(), "The analog data of <" + path_ +
                             "> do not fit its size: the header gives 16 values per frame at 8 samples, "
                             "ANALOG:USED 16 channels (the file is damaged or truncated).");
    EXPECT_FALSE(read(damagedSamples.substr(0, damagedSamples.size() * 99 / 100)));
    EXPECT_EQ(message(), "File <" + path_ + "> is truncated.");

    // A header that splits its words into fewer channels than ANALOG:USED, with nothing to tell
    // which is right.
    C3DFileBuilder fewer = sixteenChannels(128);
    fewer.samplesPerFrame = 16;
    EXPECT_FALSE(read(fewer.build()));
    EXPECT_NE(message().find("at 16 samples, ANALOG:USED 16 channels"), std::string::npos) << message();
    // ANALOG:RATE tells.
    fewer.reals(2, "RATE", {800.0f});
    ASSERT_TRUE(read(fewer.build())) << message();
    expectSixteenChannels("8 samples per frame from ANALOG:RATE");

    // More channels in the frames than ANALOG:USED names lose nothing: the frames are read.
    C3DFileBuilder moreChannels;
    moreChannels.samplesPerFrame = 2;
    moreChannels.group(2, "ANALOG");
    moreChannels.integers(2, "USED", {3});
    for (int f = 0; f < 4; ++f) moreChannels.frame({{1, 2, 3, 1}}, std::vector<float>(8, 1.0f));
    ASSERT_TRUE(read(moreChannels.build())) << message();
    EXPECT_EQ(trial_.GetNbAnalogChannels(), 4);
}
