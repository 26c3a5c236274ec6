#include <sys/resource.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::markerName;
using movalt::data::testing::sampleTrial;
using movalt::platform::testing::readFile;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

class DefinitionFile : public ::testing::Test {
protected:
    // A trial of 4 markers read for points from a text file with this definition file.
    std::unique_ptr<TDataFile> readWith(const std::string& definition)
    {
        auto trial = sampleTrial(4, 10);
        dir_.write("walk.dfn", definition);
        trial->ReadDfn(file_.c_str(), false, 0);
        return trial;
    }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
    std::string file_ = (dir_ / "walk.txt").string();
};

}  // namespace

TEST_F(DefinitionFile, NamesBesideTheTrial)
{
    EXPECT_EQ(TDataFile::DefinitionFileName("C:\\d\\walk.tx2"), "C:\\d\\walk.df2");
    EXPECT_EQ(TDataFile::DefinitionFileName("C:\\d\\walk.txt"), "C:\\d\\walk.dfn");
    EXPECT_EQ(TDataFile::DefinitionFileName("/d/walk.c3d"), "/d/walk.dfn");
    EXPECT_EQ(TDataFile::DefinitionFileName("/d/walk.tr1"), "/d/walk.df1");
    EXPECT_EQ(TDataFile::DefinitionFileName("/d.x/walk"), "/d.x/walk.dfn");
    EXPECT_EQ(TDataFile::DefinitionFileName("walk.tx"), "walk.dfn");
    TDataFile empty(nullptr, true, true, true);
    EXPECT_EQ(empty.GetDfnName(), "");
}

TEST_F(DefinitionFile, WrittenLines)
{
    auto trial = sampleTrial(3, 20);
    trial->framePeriod = 10.0f;
    trial->linkText = "1-2,2-3";
    trial->AddEvent(12, "Heel");
    for (int32_t m = 0; m < 3; ++m) trial->RenameMarker(m, std::string(1, static_cast<char>('A' + m)).c_str(), nullptr, nullptr);
    ASSERT_TRUE(trial->WriteDfn(file_.c_str()));
    EXPECT_EQ(readFile(dir_ / "walk.dfn"),
              "[DFN]\r\n#P:10\r\n#X:-1\r\n#D:9\r\n#R:3\r\n#S:1-2,2-3\r\n#I:0\r\n#E:Heel,12\r\n#1:A\r\n#2:B\r\n#3:C\r\n\r\n[MKR]\r\n"
              "!MKR#1\r\n3\r\nA\r\nB\r\nC\r\n\r\n2\r\nA,B\r\nB,C\r\n");

    trial->videoFileName = "C:\\video\\walk.avi";
    trial->videoValues = {3, 250};
    trial->formatText = "Format Intel Float";
    trial->preScriptName = "\\models\\leg.mod";
    trial->modelName = "body.mod";
    trial->flagI = true;
    trial->analog = std::make_unique<TBMatrice>(20, 2);
    trial->analogFileName = "/elsewhere/walk.emg";
    ASSERT_TRUE(trial->WriteDfn(file_.c_str()));
    const std::string text = readFile(dir_ / "walk.dfn");
    for (const char* line : {"\r\n#A:walk.emg\r\n#I:1\r\n", "\r\n#V:C:\\video\\walk.avi,3,250\r\n#C:Format Intel Float\r\n",
                             "\r\n#L:models\\leg.mod\r\n#B:body.mod\r\n\r\n[MKR]\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(DefinitionFile, ReadLines)
{
    auto trial = readWith("[DFN]\n#P:8\n#X:-9\n#D:44\n#R:2\n#S:1-2\n#I:1\n#E:Heel,12\n#E:,,,\n#E:\n"
                          "#E:SYNCHRO,250\n#E:Toe\n#2:Knee\n#5:Ankle\n#V:C;\\v.avi,4\n#C:Format DEC Integer\n#B:\\m\\b.mod\n"
                          "#FP:2\n[MKR]\n!MKR#1\n");
    EXPECT_FLOAT_EQ(trial->framePeriod, 8.0f);
    EXPECT_FLOAT_EQ(trial->missing, -9.0f);
    EXPECT_EQ(trial->separator, ',');
    EXPECT_EQ(trial->dimension, 2);
    EXPECT_EQ(trial->linkText, "1-2");
    EXPECT_TRUE(trial->flagI);
    ASSERT_EQ(trial->eventCount, 4);
    EXPECT_STREQ((*trial->events)[1].text, "Event");
    EXPECT_EQ((*trial->events)[1].number, -1);
    EXPECT_EQ(trial->synchroFrame, 250);
    EXPECT_STREQ((*trial->events)[3].text, "Toe");
    EXPECT_EQ((*trial->events)[3].number, -1);
    EXPECT_EQ(markerName(*trial, 1), "Knee");
    EXPECT_EQ(markerName(*trial, 4), "Ankle") << "with 2 values per marker the trial has 6 markers";
    EXPECT_EQ(markerName(*trial, 0), "Marker #1") << "labels start from the defaults";
    EXPECT_EQ(trial->videoFileName, "C:\\v.avi");
    EXPECT_EQ(trial->videoValues[0], 4);
    EXPECT_EQ(trial->videoValues[1], -1) << "a value not given stays";
    EXPECT_EQ(trial->formatText, "Format DEC Integer");
    EXPECT_EQ(trial->modelName, "\\m\\b.mod");
    EXPECT_EQ(trial->plateCount, 0) << "reading for points ignores the plates";

    for (const char* line : {"#R:12\n", "#R:0\n", "#P:0\n", "#P:-5\n", "#P:1e999\n"}) {
        auto unchanged = readWith(line);
        EXPECT_EQ(unchanged->dimension, 3) << line;
        EXPECT_FLOAT_EQ(unchanged->framePeriod, 10.0f) << line;
    }
    EXPECT_FLOAT_EQ(readWith("#P:\n")->framePeriod, 20.0f);
    EXPECT_EQ(readWith("#5:Knee\n")->pointLabels->size(), 4u) << "no fifth marker";
}

TEST_F(DefinitionFile, ValuesMayHoldColons)
{
    auto trial = sampleTrial(2, 5);
    trial->RenameMarker(0, "Matt:C7", nullptr, nullptr);
    trial->AddEvent(3, "Foot:Strike");
    trial->modelName = "lab:model.mod";
    ASSERT_TRUE(trial->WriteDfn(file_.c_str()));
    auto back = sampleTrial(2, 5);
    ASSERT_TRUE(back->ReadDfn(file_.c_str(), false, 0));
    EXPECT_EQ(markerName(*back, 0), "Matt:C7");
    EXPECT_STREQ((*back->events)[0].text, "Foot:Strike");
    EXPECT_EQ(back->modelName, "lab:model.mod");
}

TEST_F(DefinitionFile, AnalogDefinitionWithForcePlates)
{
    auto trial = sampleTrial(2, 10, 3, 16, 2);
    dir_.write("walk.dfn",
               "#P:5\n#E:Heel,3\n#R:1\n#S:1-2\n#3:Fz1\n#FP:2\n#Fo:1 1 2 -30\n#Fp:2 0 0 0 600 0 0 600 400 0 0 400 0\n"
               "#Fc:1 2 1 2 3 4 5 6 0 0\n#Fc:2 3 7 8 9 10 11 12 13 14\n#Fc:9 2 1 2 3 4 5 6 0 0\n#Fp:1 1 2 3\n#FZ:5\n#FR:20\n");
    ASSERT_TRUE(trial->ReadDfn(file_.c_str(), true, 0));
    EXPECT_FLOAT_EQ(trial->analogPeriod, 5.0f);
    EXPECT_FLOAT_EQ(trial->framePeriod, 10.0f);
    EXPECT_EQ(trial->eventCount, 0) << "analog definitions hold no events";
    EXPECT_EQ(trial->dimension, 3);
    EXPECT_EQ(trial->linkText, "");
    char name[TEvent::textSize];
    ASSERT_TRUE(trial->GetAnalogPointName(name, 3));
    EXPECT_STREQ(name, "Fz1");
    ASSERT_TRUE(trial->GetAnalogPointName(name, 16));
    EXPECT_STREQ(name, "Channel 16");
    ASSERT_EQ(trial->GetNbForcePlates(), 2);
    EXPECT_EQ(trial->origins[0][2], -30.0f);
    EXPECT_EQ(trial->corners[1][6], 600.0f);
    EXPECT_EQ(trial->corners[0][0], 0.0f) << "a corner line without its 12 numbers is passed over";
    EXPECT_EQ(trial->GetFPType(1), 3);
    int32_t channels[8];
    int32_t n = 0;
    ASSERT_TRUE(trial->GetFPChannels(1, channels, n));
    EXPECT_EQ(n, 8);
    EXPECT_EQ(channels[7], 13);
    EXPECT_EQ(trial->zeroFirst, 5);
    EXPECT_EQ(trial->zeroLast, 20);
    EXPECT_EQ(trial->plateTypes.size(), 2u);
}

TEST_F(DefinitionFile, InformationAfterAC3DRead)
{
    auto trial = sampleTrial(3, 10);
    trial->AddEvent(4, "FromC3D");
    trial->linkText = "1-2";
    dir_.write("walk.dfn", "#S:2-3\n#B:body.mod\n#1:Renamed\n");
    EXPECT_TRUE(trial->ReadInfoFromDfn(file_.c_str(), true, true, true));
    ASSERT_EQ(trial->eventCount, 1) << "a definition file without events leaves the trial's";
    EXPECT_STREQ((*trial->events)[0].text, "FromC3D");
    EXPECT_EQ(trial->linkText, "2-3");
    EXPECT_EQ(trial->modelName, "body.mod");
    EXPECT_EQ(markerName(*trial, 0), "M1") << "labels are not information read here";

    dir_.write("walk.dfn", "#E:Heel,2\n#E:Toe,7\n#S:1-3\n");
    EXPECT_TRUE(trial->ReadInfoFromDfn(file_.c_str(), true, false, false));
    ASSERT_EQ(trial->eventCount, 2);
    EXPECT_STREQ((*trial->events)[1].text, "Toe");
    EXPECT_EQ(trial->linkText, "2-3");
    std::filesystem::remove(dir_ / "walk.dfn");
    EXPECT_TRUE(trial->ReadInfoFromDfn(file_.c_str(), true, true, true)) << "no definition file is no failure";
    EXPECT_EQ(trial->eventCount, 2);
}

TEST_F(DefinitionFile, AnalogFileNamedInTheTrialsFolder)
{
    auto trial = sampleTrial(2, 10);
    std::string analog;
    dir_.write("walk.dfn", "#A:first.emg\n#A:sub/walk.emg\n");
    ASSERT_TRUE(trial->GetAnalogDfnName(file_.c_str(), analog));
    EXPECT_EQ(analog, (dir_ / "sub/walk.emg").string());
    for (const char* outside : {"#A:../secret.txt\n", "#A:/etc/passwd\n", "#A:sub\\..\\..\\x.emg\n", "#A:C:\\x.emg\n"}) {
        dir_.write("walk.dfn", outside);
        EXPECT_FALSE(trial->GetAnalogDfnName(file_.c_str(), analog)) << outside;
        EXPECT_NE(std::string(trial->GetErrorText()).find("outside the trial's folder"), std::string::npos);
    }
}

TEST_F(DefinitionFile, ATextTrialFindsItsAnalogFile)
{
    dir_.write("walk.txt", "1\t2\t3\n4\t5\t6\n");
    dir_.write("walk.dfn", "#P:10\n#R:3\n#A:walk.tr1\n");
    auto analog = sampleTrial(1, 4, 2);
    analog->framePeriod = 5.0f;
    ASSERT_TRUE(analog->WriteTrtFile((dir_ / "walk.tr1").string().c_str()));
    TDataFile trial(file_.c_str(), true, true, true);
    ASSERT_NE(trial.analog, nullptr) << trial.GetErrorText();
    EXPECT_EQ(trial.analog->rows, 4);
    EXPECT_FLOAT_EQ(trial.analogPeriod, 5.0f);
    EXPECT_EQ(trial.analogFileName, (dir_ / "walk.tr1").string());

    dir_.write("walk.dfn", "#P:10\n#R:3\n#A:../walk.tr1\n");
    TDataFile refused(file_.c_str(), true, true, true);
    EXPECT_EQ(refused.GetNbFrames(), 2) << "the trial reads without the analog file";
    EXPECT_EQ(refused.analog, nullptr);
}

TEST_F(DefinitionFile, AFileNamedInAnotherCaseIsFound)
{
    dir_.write("WALK.DFN", "#R:1\n#1:Upper\n");
    auto trial = sampleTrial(2, 3);
    ASSERT_TRUE(trial->ReadDfn(file_.c_str(), false, 0));
    EXPECT_EQ(markerName(*trial, 0), "Upper");
    ASSERT_TRUE(trial->WriteDfn(file_.c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "walk.dfn")) << "the file there is rewritten, not doubled";
    EXPECT_NE(readFile(dir_ / "WALK.DFN").find("#1:Upper"), std::string::npos);
}

TEST_F(DefinitionFile, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    auto trial = sampleTrial(2, 3);
    trial->linkText = "1-2";
    struct Case {
        const char* file;
        bool (*write)(TDataFile&, const char*);
    };
    const Case cases[] = {
        {"walk.dfn", [](TDataFile& t, const char* f) { return t.WriteDfn(f); }},
        {"walk.txt", [](TDataFile& t, const char* f) { return t.WriteTextFile(f, false); }},
        {"walk.trt", [](TDataFile& t, const char* f) { return t.WriteTrtFile(f); }},
        {"walk.mat", [](TDataFile& t, const char* f) { return t.WriteMat(f); }},
        {"walk.mkr", [](TDataFile& t, const char* f) { return t.WriteMKR(f, true); }},
        {"walk.c3d", [](TDataFile& t, const char* f) { return t.SaveCopyAs(f, TypeC3D); }},
    };
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        dir_.write(c.file, "previous");
        trial->message.clear();
        setrlimit(RLIMIT_FSIZE, &tiny);
        const bool written = c.write(*trial, (dir_ / c.file).string().c_str());
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(written) << c.file;
        EXPECT_NE(std::string(trial->GetErrorText()).find("Cannot write"), std::string::npos) << c.file;
        EXPECT_EQ(readFile(dir_ / c.file), "previous") << c.file;
    }
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(trial->markerLinkFileName, "") << "a marker-link file not written is not the trial's";
    EXPECT_FALSE(trial->WriteDfn((dir_ / "no such folder/walk.txt").string().c_str()));
}
