// Real trials read, their events deleted, added and moved, their frames cut, then saved as C3D: the
// saved file, read by an independent decoder in Python as another program would read it, must hold
// in its header and in its EVENT group the events, frame range and rates that the trial holds.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/c3d_rates.h"
#include "data/data_file.h"
#include "data/testing/c3d_file_builder.h"
#include "data/tests/c3d_test_support.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/temp_dir.h"
#include "platform/text.h"

using movalt::data::testing::C3DFileBuilder;
using movalt::data::testing::externalFixtures;
using movalt::data::testing::runPython;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

// What the decoder printed of a file: each key with its values.
class Decoded {
public:
    explicit Decoded(const std::string& output)
    {
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            for (size_t start = 0;;) {
                const size_t tab = line.find('\t', start);
                fields.push_back(line.substr(start, tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            values_.emplace(fields[0], std::vector<std::string>(fields.begin() + 1, fields.end()));
        }
    }

    bool has(const std::string& key) const { return values_.count(key) != 0; }

    std::vector<std::string> texts(const std::string& key) const
    {
        const auto found = values_.find(key);
        return found == values_.end() ? std::vector<std::string>{} : found->second;
    }

    std::vector<double> numbers(const std::string& key) const
    {
        std::vector<double> numbers;
        for (const std::string& text : texts(key)) {
            double value = NAN;
            std::from_chars(text.data(), text.data() + text.size(), value);
            numbers.push_back(value);
        }
        return numbers;
    }

    // The first value, NaN when there is none.
    double number(const std::string& key) const
    {
        const std::vector<double> all = numbers(key);
        return all.empty() ? NAN : all.front();
    }

private:
    std::map<std::string, std::vector<std::string>> values_;
};

struct Event {
    std::string label;
    int32_t frame;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& event)
{
    return out << event.label << "@" << event.frame;
}

std::vector<Event> eventsOf(const TC3DData& trial)
{
    std::vector<Event> events;
    for (int32_t k = 0; trial.events && k < trial.eventCount; ++k)
        events.push_back({(*trial.events)[k].text, (*trial.events)[k].number});
    return events;
}

class C3DRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_FIXTURES(); }
    void TearDown() override { std::filesystem::current_path(cwd_); }

    static std::unique_ptr<TDataFile> open(const std::string& name)
    {
        auto trial = std::make_unique<TDataFile>((externalFixtures() / name).c_str(), true, false, true);
        EXPECT_GT(trial->GetNbFrames(), 0) << name << ": " << trial->GetErrorText();
        return trial;
    }

    // The trial saved as C3D, as the decoder reads the file; nothing when Python is not at hand.
    std::optional<Decoded> save(TDataFile& trial)
    {
        const std::string file = (dir_ / "saved.c3d").string();
        EXPECT_TRUE(trial.SaveCopyAs(file.c_str(), TypeC3D)) << trial.GetErrorText();
        const std::string output =
            runPython({(std::filesystem::path(MOVALT_SOURCE_DIR) / "data" / "tests" / "c3d_decoder.py").string(), file});
        if (output.empty()) return std::nullopt;
        return Decoded(output);
    }

    std::unique_ptr<TDataFile> readSaved() const
    {
        return std::make_unique<TDataFile>((dir_ / "saved.c3d").c_str(), true, false, true);
    }

    // What every saved file must say of the trial: frames 1 to its frame count at its rate, and analog
    // data at that rate times the samples per frame.
    static void expectFramesAndRates(const Decoded& file, const TDataFile& trial, float rate)
    {
        const int32_t frames = trial.GetNbFrames();
        EXPECT_EQ(file.number("file:data_fits"), 1.0);
        EXPECT_EQ(file.number("header:first_frame"), 1.0);
        EXPECT_EQ(file.number("header:last_frame"), frames);
        EXPECT_EQ(static_cast<float>(file.number("header:rate")), rate);
        EXPECT_EQ(static_cast<float>(file.number("POINT:RATE")), rate);
        EXPECT_EQ(file.number("POINT:FRAMES"), frames);
        if (trial.analog) {
            const int32_t samples = trial.analog->rows / frames;
            EXPECT_EQ(file.number("header:samples_per_frame"), samples);
            EXPECT_EQ(static_cast<float>(file.number("ANALOG:RATE")), static_cast<float>(rate * samples));
        }
        if (file.has("TRIAL:ACTUAL_START_FIELD")) {
            EXPECT_EQ(file.numbers("TRIAL:ACTUAL_START_FIELD"), (std::vector<double>{1, 0}));
            EXPECT_EQ(file.numbers("TRIAL:ACTUAL_END_FIELD"), (std::vector<double>{static_cast<double>(frames), 0}));
        }
        if (file.has("POINT:LONG_FRAMES")) {
            EXPECT_EQ(file.number("POINT:LONG_FRAMES"), frames);
        }
    }

    // ... and its events in the header (when they fit) and in the EVENT group, at times that give
    // their frames back.
    static void expectFileHoldsTrial(const Decoded& file, const TDataFile& trial, float rate)
    {
        expectFramesAndRates(file, trial, rate);

        const std::vector<Event> events = eventsOf(trial);
        const auto n = static_cast<double>(events.size());
        const auto frameOf = [&](double seconds) { return static_cast<int32_t>(std::nearbyint(seconds * rate)); };
        ASSERT_EQ(file.number("header:event_count"), events.size() <= 18 ? n : 0.0);
        for (size_t k = 0; k < events.size() && events.size() <= 18; ++k) {
            EXPECT_EQ(frameOf(file.numbers("header:event_times")[k]), events[k].frame) << k;
            EXPECT_EQ(file.texts("header:event_labels")[k],
                      movalt::platform::upperAscii(events[k].label.substr(0, 4)));
        }
        if (events.empty()) {
            EXPECT_FALSE(file.has("EVENT:USED")) << "no group left over from the file read";
            return;
        }
        ASSERT_EQ(file.number("EVENT:USED"), n);
        ASSERT_EQ(file.numbers("dims:EVENT:TIMES"), (std::vector<double>{2, n}));
        ASSERT_EQ(file.texts("EVENT:LABELS").size(), events.size());
        ASSERT_EQ(file.texts("EVENT:CONTEXTS").size(), events.size());
        ASSERT_EQ(file.texts("EVENT:DESCRIPTIONS").size(), events.size());
        const std::vector<double> times = file.numbers("EVENT:TIMES");
        for (size_t k = 0; k < events.size(); ++k) {
            EXPECT_EQ(file.texts("EVENT:LABELS")[k], events[k].label);
            EXPECT_EQ(frameOf(times[2 * k] * 60.0 + times[2 * k + 1]), events[k].frame) << events[k];
        }
    }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    const std::filesystem::path cwd_ = std::filesystem::current_path();
    TempDir dir_;
};

}  // namespace

TEST_F(C3DRoundTrip, HeaderEventsEditedAndFramesCut)
{
    auto trial = open("2198928.c3d");
    ASSERT_EQ(eventsOf(*trial), (std::vector<Event>{{"LSC", 18}, {"LTO", 45}, {"LEC", 45}, {"RSC", 41}, {"RTO", 69},
                                                    {"REC", 69}}))
        << "the header's events, not the EVENT group's";

    // Every event deleted and one added, as a new user did.
    for (const Event& event : eventsOf(*trial)) trial->DeleteEvent(event.frame);
    trial->AddEvent(50, "Foot Strike");
    auto file = save(*trial);
    if (!file) GTEST_SKIP() << "no Python 3 to decode the saved file";
    expectFileHoldsTrial(*file, *trial, 60.0f);
    EXPECT_EQ(file->texts("EVENT:CONTEXTS"), std::vector<std::string>{""});
    EXPECT_EQ(file->number("ANALOG:RATE"), 600.0);

    // One event moved, two deleted, one added, then the first ten frames cut.
    trial = open("2198928.c3d");
    trial->DeleteEvent(18);
    trial->AddEvent(20, "LSC");
    trial->DeleteEvent(69);
    trial->AddEvent(100, "Gait");
    trial->CutBorder(10, 179);
    const std::vector<Event> made{{"LTO", 35}, {"LEC", 35}, {"RSC", 31}, {"LSC", 10}, {"Gait", 90}};
    ASSERT_EQ(eventsOf(*trial), made);
    file = save(*trial);
    expectFileHoldsTrial(*file, *trial, 60.0f);
    EXPECT_EQ(file->number("header:last_frame"), 170);
    EXPECT_EQ(eventsOf(*readSaved()), made) << "the header's events under the group's whole labels";
}

TEST_F(C3DRoundTrip, GroupEventsKeepWhatTheTrialDoesNotHoldWhileUnchanged)
{
    auto trial = open("gait-pig.c3d");
    ASSERT_EQ(eventsOf(*trial), (std::vector<Event>{{"Foot Strike", 28}, {"Foot Off", 58}, {"Foot Strike", 52},
                                                    {"Foot Off", 81}, {"Foot Strike", 76}, {"Foot Strike", 124},
                                                    {"Foot Off", 106}, {"Foot Strike", 100}, {"Foot Off", 130}}))
        << "a header without events: those of the EVENT group, at the nearest frame of their times";
    trial->DeleteEvent(58);
    trial->DeleteEvent(81);
    trial->AddEvent(83, "Foot Off");
    trial->AddEvent(135, "Foot Strike");
    trial->CutBorder(5, 141);
    auto file = save(*trial);
    if (!file) GTEST_SKIP() << "no Python 3 to decode the saved file";
    expectFileHoldsTrial(*file, *trial, 50.0f);

    const std::string strike = "The moment any part of the foot first contacts the floor during a gait cycle.";
    const std::string off = "The moment the foot ceases all contact with the floor during a gait cycle.";
    const struct {
        const char* context;
        std::string description;
        const char* subject;
        double icon;
        double seconds;  // an unchanged event keeps its time, moved with the frames cut
    } expected[] = {
        {"Left", strike, "A22", 1, 0.57 - 0.1},     {"Right", strike, "A22", 1, 1.03625 - 0.1},
        {"Left", strike, "A22", 1, 1.52 - 0.1},     {"Left", strike, "A22", 1, 2.48 - 0.1},
        {"Left", off, "A22", 2, 2.12 - 0.1},        {"Right", strike, "A22", 1, 2.0 - 0.1},
        {"Right", off, "A22", 2, 2.6 - 0.1},        {"", "", "", 0, 78 / 50.0},
        {"", "", "", 0, 130 / 50.0},
    };
    ASSERT_EQ(file->number("EVENT:USED"), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(file->texts("EVENT:CONTEXTS")[k], expected[k].context);
        EXPECT_EQ(file->texts("EVENT:DESCRIPTIONS")[k], expected[k].description);
        EXPECT_EQ(file->texts("EVENT:SUBJECTS")[k], expected[k].subject);
        EXPECT_EQ(file->numbers("EVENT:ICON_IDS")[k], expected[k].icon);
        EXPECT_EQ(file->numbers("EVENT:GENERIC_FLAGS")[k], 0.0);
        EXPECT_NEAR(file->numbers("EVENT:TIMES")[2 * k + 1], expected[k].seconds, 1e-6);
    }
    EXPECT_TRUE(file->has("EVENT_CONTEXT:LABELS")) << "the contexts' own group is kept";
}

TEST_F(C3DRoundTrip, FilesThatStartAfterFrameOneKeepTheirEventsOnTheirFrames)
{
    const struct {
        const char* name;
        int32_t firstFrame;
        float rate;
        std::vector<Event> events;
    } files[] = {
        {"gait-pig-nz.c3d", 300, 120.0f,
         {{"Foot Strike", 77}, {"Foot Off", 158}, {"Foot Strike", 208}, {"Foot Off", 92}, {"Foot Strike", 137},
          {"Foot Strike", 267}, {"Foot Off", 222}}},
        {"Qualisys.c3d", 705, 200.0f,
         {{"LHS", 14}, {"RTO", 33}, {"RHS", 106}, {"LTO", 128}, {"LHS", 203}, {"RTO", 226}, {"RHS", 302}}},
    };
    for (const auto& expected : files) {
        SCOPED_TRACE(expected.name);
        const auto trial = open(expected.name);
        ASSERT_EQ(eventsOf(*trial), expected.events) << "the group's times count from frame 1 of the capture";
        EXPECT_EQ(trial->firstFrame, 0);
        EXPECT_EQ(trial->lastFrame, trial->GetNbFrames());
        const auto file = save(*trial);
        if (!file) GTEST_SKIP() << "no Python 3 to decode the saved file";
        expectFileHoldsTrial(*file, *trial, expected.rate);

        const auto back = readSaved();
        ASSERT_EQ(back->GetNbFrames(), trial->GetNbFrames());
        EXPECT_EQ(back->firstFrame, 0);
        EXPECT_EQ(back->lastFrame, trial->lastFrame);
        EXPECT_EQ(eventsOf(*back), expected.events);
    }
}

TEST_F(C3DRoundTrip, UnchangedEventsKeepTheGroupAsRead)
{
    auto trial = open("2198928.c3d");
    trial->CutBorder(0, 150);
    auto file = save(*trial);
    if (!file) GTEST_SKIP() << "no Python 3 to decode the saved file";
    EXPECT_EQ(file->number("header:event_count"), 6);
    ASSERT_EQ(file->number("EVENT:USED"), 8) << "the file's own group, its eight events where they were";
    EXPECT_EQ(file->texts("EVENT:LABELS")[0], "Foot Strike");
    EXPECT_EQ(static_cast<float>(file->numbers("EVENT:TIMES")[1]), 0.28833333f);
    EXPECT_EQ(file->numbers("TRIAL:ACTUAL_END_FIELD"), (std::vector<double>{151, 0}));

    for (const Event& event : eventsOf(*trial)) trial->DeleteEvent(event.frame);
    file = save(*trial);
    expectFileHoldsTrial(*file, *trial, 60.0f);
    EXPECT_TRUE(file->has("EVENT_CONTEXT:USED"));
}

TEST_F(C3DRoundTrip, KeptParametersThatNoLongerHoldAreLeftOut)
{
    auto trial = open("2198928.c3d");
    auto file = save(*trial);
    if (!file) GTEST_SKIP() << "no Python 3 to decode the saved file";
    ASSERT_EQ(file->number("ANALOG:USED"), 40);
    EXPECT_EQ(file->numbers("dims:ANALOG:GAIN"), std::vector<double>{40});
    EXPECT_TRUE(file->has("FORCE_PLATFORM:CHANNEL"));

    trial->DeleteAnalogData();
    file = save(*trial);
    expectFramesAndRates(*file, *trial, 60.0f);
    EXPECT_EQ(file->number("ANALOG:USED"), 0);
    EXPECT_EQ(file->number("FORCE_PLATFORM:USED"), 0);
    for (const char* gone : {"ANALOG:RATE", "ANALOG:GEN_SCALE", "ANALOG:SCALE", "ANALOG:OFFSET", "ANALOG:LABELS",
                             "ANALOG:GAIN", "FORCE_PLATFORM:CHANNEL", "FORCE_PLATFORM:CORNERS", "FORCE_PLATFORM:TYPE"})
        EXPECT_FALSE(file->has(gone)) << gone << " described the channels deleted";
    EXPECT_EQ(file->numbers("ANALOG:BOARD_CHANNELS"), std::vector<double>{64}) << "not one per channel: kept";
    EXPECT_EQ(file->number("TRIAL:CAMERA_RATE"), 60.0);
}

TEST(C3DEventGroup, EventsOfTheGroupWhenTheHeaderHasNone)
{
    TempDir dir;
    const struct {
        const char* what;
        int firstFrame;
        bool headerEvent;
        bool times;
        std::vector<Event> expected;
    } cases[] = {
        {"first frame 11: frames counted from frame 1 move back 10", 11, false, true, {{"Heel", 5}, {"", 10}}},
        {"first frame 0 counts as 1", 0, false, true, {{"Heel", 15}, {"", 20}}},
        {"the header's events come first", 1, true, true, {{"HS", 3}}},
        {"a group without times has no events", 1, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C3DFileBuilder builder;
        builder.firstFrame = c.firstFrame;
        if (c.headerEvent) builder.events = {{0.03f, "HS"}};
        builder.group(1, "POINT");
        builder.group(2, "EVENT");
        builder.integers(2, "USED", {3});
        // Three events said, two timed, one labelled.
        if (c.times) builder.reals(2, "TIMES", {0.0f, 0.15f, 0.0f, 0.2f}, {2, 2});
        builder.texts(2, "LABELS", {"Heel"});
        for (int f = 0; f < 30; ++f) builder.frame({{1, 2, 3, 1}});
        const auto file = dir / "events.c3d";
        dir.write("events.c3d", builder.build());
        TC3DData trial;
        ASSERT_TRUE(trial.ReadC3DFile(file.c_str(), false, false, true, false)) << trial.GetErrorText();
        EXPECT_EQ(eventsOf(trial), c.expected);
    }
}

TEST(C3DRates, RatesAreWrittenAsTheyWereGiven)
{
    EXPECT_EQ(movalt::data::rateOfPeriod(1.0f / 60.0f * 1000.0f), 60.0f);
    EXPECT_EQ(movalt::data::rateOfPeriod(1000.0f / 60.0f), 60.0f) << "the period of either division";
    EXPECT_EQ(movalt::data::rateOfPeriod(1000.0f / 29.97f), 29.97f);
    EXPECT_EQ(movalt::data::rateOfPeriod(1.0f / 120.0f * 1000.0f), 120.0f);
    EXPECT_EQ(movalt::data::rateOfPeriod(0.0f), 0.0f);

    TempDir dir;
    for (const float rate : {60.0f, 120.0f, 29.97f, 59.94f, 1000.0f / 3.0f, 148.0f, 25.000002f}) {
        SCOPED_TRACE(rate);
        TDataFile trial(2, 10, rate, 1, 10, 3);
        const auto file = dir / "rate.c3d";
        ASSERT_TRUE(trial.SaveCopyAs(file.c_str(), TypeC3D));
        TC3DData back;
        ASSERT_TRUE(back.ReadC3DFile(file.c_str(), false, false, true, false));
        EXPECT_EQ(back.frameRate, rate) << "the header";
        EXPECT_EQ(back.GetC3DGroupName("POINT")->GetParams("RATE")->numberAt(0), rate);
        EXPECT_EQ(static_cast<float>(back.GetC3DGroupName("ANALOG")->GetParams("RATE")->numberAt(0)),
                  static_cast<float>(rate * 10.0));
    }
}
