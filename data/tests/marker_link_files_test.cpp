#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::markerName;
using movalt::data::testing::pointAt;
using movalt::data::testing::sampleTrial;
using movalt::platform::testing::readFile;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

class MarkerLinkFiles : public ::testing::Test {
protected:
    // A trial whose markers are labelled with the given names, in order.
    static std::unique_ptr<TDataFile> trialOf(const std::vector<std::string>& names)
    {
        auto trial = sampleTrial(static_cast<int32_t>(names.size()), 3);
        for (size_t m = 0; m < names.size(); ++m) trial->RenameMarker(static_cast<int32_t>(m), names[m].c_str(), nullptr, nullptr);
        return trial;
    }
    static std::vector<std::string> labels(const TDataFile& trial)
    {
        std::vector<std::string> names;
        for (int32_t m = 0; m < trial.GetNbMarkers(); ++m) names.push_back(markerName(trial, m));
        return names;
    }
    std::string write(const std::string& content) { return dir_.write("links.mkr", content).string(); }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
    std::string trialPath_ = (dir_ / "walk.c3d").string();
};

}  // namespace

TEST_F(MarkerLinkFiles, BothFormsAsWritten)
{
    auto trial = trialOf({"A", "B", "C", "D"});
    trial->linkText = "1-2-3,4";
    trial->RenameMarker(1, "B", nullptr, "back");
    ASSERT_TRUE(trial->WriteMKR(trialPath_.c_str(), true));
    EXPECT_EQ(trial->markerLinkFileName, (dir_ / "walk.mkr").string());
    EXPECT_EQ(readFile(dir_ / "walk.mkr"), "!MKR#1\r\n4\r\nA\r\nB\tback\r\nC\r\nD\r\n\r\n3\r\nA,B\r\nB,C\r\nD\r\n");
    ASSERT_TRUE(trial->WriteMKR(trialPath_.c_str(), false));
    EXPECT_EQ(readFile(dir_ / "walk.mkr"), "!MKR#2\r\n[labels list]\r\nA\r\nB\tback\r\nC\r\nD\r\n\r\nA,B,C\r\nD\r\n");
    trial->linkText = "1-2-3-1";
    EXPECT_EQ(trial->WriteMKRData(false, "[Walk]"), "!MKR#2\r\n[Walk]\r\nA\r\nB\tback\r\nC\r\nD\r\n\r\nA,B,C\r\n");
    trial->linkText.clear();
    EXPECT_EQ(trial->WriteMKRData(true, nullptr), "!MKR#1\r\n4\r\nA\r\nB\tback\r\nC\r\nD\r\n");

    trial->dimension = 2;
    EXPECT_FALSE(trial->WriteMKR(trialPath_.c_str(), true)) << "no links for flat trials";
}

TEST_F(MarkerLinkFiles, RepeatedLabelsAreWrittenOnceAndCounted)
{
    auto trial = trialOf({"A", "B", "a", "C"});
    trial->linkText = "1-2";
    const std::string text = trial->WriteMKRData(true, nullptr);
    EXPECT_EQ(text, "!MKR#1\r\n3\r\nA\r\nB\r\nC\r\n\r\n1\r\nA,B\r\n");
    auto back = trialOf({"A", "B", "C"});
    ASSERT_TRUE(back->ReadMkr1(write(text).c_str(), true));
    EXPECT_EQ(back->linkText, "1-2") << "the count matches the names, so the links are read as links";
}

TEST_F(MarkerLinkFiles, RoundTripsOfBothForms)
{
    auto trial = trialOf({"A", "B", "C", "D"});
    trial->linkText = "1-2,2-3,4";
    ASSERT_TRUE(trial->WriteMKR(trialPath_.c_str(), true));
    auto back = trialOf({"A", "B", "C", "D"});
    ASSERT_TRUE(back->ReadMkrFile((dir_ / "walk.mkr").string().c_str(), nullptr));
    EXPECT_EQ(back->linkText, "1-2,2-3,4");

    trial->linkText = "1-2-3,4";
    ASSERT_TRUE(trial->WriteMKR(trialPath_.c_str(), false));
    ASSERT_TRUE(back->ReadMkrFile((dir_ / "walk.mkr").string().c_str(), "[labels list]"));
    EXPECT_EQ(back->linkText, "1-2-3-1") << "three names make a closed chain; one adds nothing";
    EXPECT_EQ(labels(*back), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(MarkerLinkFiles, TheFirstFormPutsTheMarkersInItsOrder)
{
    auto trial = trialOf({"A", "B", "C", "D"});
    trial->RenameMarker(0, "A", "mm", "first");
    ASSERT_TRUE(trial->ReadMkr1(write("!MKR#1\n4\nB\nA\tdescription\nC\nD\n\n1\nB, C\n").c_str(), true));
    EXPECT_EQ(labels(*trial), (std::vector<std::string>{"B", "A", "C", "D"}));
    EXPECT_EQ(trial->linkText, "1-3");
    EXPECT_EQ(pointAt(*trial, 2, 0), 210.5f) << "marker B's values moved with it";
    EXPECT_EQ(pointAt(*trial, 2, 3), 200.5f);
    char text[TEvent::textSize];
    trial->GetMarkerDescription(text, 1);
    EXPECT_STREQ(text, "first") << "descriptions follow their markers";

    auto kept = trialOf({"A", "B", "C", "D"});
    kept->reorderMarkers = false;
    ASSERT_TRUE(kept->ReadMkr1(write("!MKR#1\n4\nB\nA\nC\nD\n\n2\nB,C\nD\n").c_str(), true));
    EXPECT_EQ(labels(*kept), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(kept->linkText, "2-3,4");
}

TEST_F(MarkerLinkFiles, RepeatedNamesNeverLoseAMarker)
{
    auto trial = trialOf({"A", "B", "C"});
    ASSERT_TRUE(trial->ReadMkr1(write("!MKR#1\n3\nA\nA\nB\n\n1\nA,C\n").c_str(), true));
    EXPECT_EQ(labels(*trial), (std::vector<std::string>{"A", "B", "C"}));
    for (int32_t m = 0; m < 3; ++m) EXPECT_EQ(pointAt(*trial, 1, 3 * m), 100.5f + 10 * m) << "marker " << m;
    EXPECT_EQ(trial->linkText, "1-3");

    auto second = trialOf({"A", "B", "C"});
    ASSERT_TRUE(second->ReadMkr2(write("!MKR#2\n[S]\nC\nC\nA\nA,C\n").c_str(), "[S]"));
    EXPECT_EQ(labels(*second), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(pointAt(*second, 0, 3), 0.5f);
    EXPECT_EQ(second->linkText, "2-1");
}

TEST_F(MarkerLinkFiles, FirstFormEdgeCases)
{
    auto trial = trialOf({"A", "B"});
    trial->linkText = "1-2";
    EXPECT_FALSE(trial->ReadMkr1(write("!MKR#1\n0\n").c_str(), true));
    EXPECT_FALSE(trial->ReadMkr1(write("!MKR#1\n2\nB\nA\n").c_str(), true)) << "no link count";
    EXPECT_FALSE(trial->ReadMkr1(write("2\nB\nA\n").c_str(), true));
    EXPECT_EQ(labels(*trial), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(trial->linkText, "1-2");
    EXPECT_TRUE(trial->ReadMkr1(write("header\n!mkr#1\n2\nB\nA\n0\n").c_str(), true)) << "a link count of 0 is a file";
    EXPECT_EQ(labels(*trial), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(trial->ReadMkr1(write("!MKR#1\n2\nA\nB\n5\nA,B\n").c_str(), true)) << "fewer links than announced";
    EXPECT_EQ(trial->linkText, "1-2");
}

TEST_F(MarkerLinkFiles, SecondFormSectionsNamesAndLinks)
{
    auto trial = trialOf({"A", "B", "C"});
    ASSERT_TRUE(trial->ReadMkr2(write("!MKR#2\n[Other]\nB\n[Walk]\nA\nC\n").c_str(), "[walk]"));
    EXPECT_EQ(labels(*trial), (std::vector<std::string>{"A", "C", "B"}));

    auto autolabel = trialOf({"A", "B", "C"});
    const std::string file = write("!MKR#2\n[Autolabel]\n#comment\nA\nB\nC\nLeg=A,B,C\n[Next]\nB,C\n");
    ASSERT_TRUE(autolabel->ReadMkrFile(file.c_str(), nullptr));
    EXPECT_EQ(autolabel->linkText, "1-2-3-1");

    auto list = trialOf({"A", "B", "C"});
    ASSERT_TRUE(list->ReadMkr2(write("!MKR#2\n[labels list]\nA\nB\nA,B\nLeg=A,B,C\nB,C\n").c_str(), "[labels list]"));
    EXPECT_EQ(list->linkText, "1-2") << "a key line ends the links of other sections";

    auto missing = trialOf({"A", "B"});
    EXPECT_FALSE(missing->ReadMkr2(write("!MKR#2\n[Walk]\nA\n").c_str(), "[Run]"));
    EXPECT_STREQ(missing->GetErrorText(), "Unable to find section [Run]");
    EXPECT_FALSE(missing->ReadMkr2((dir_ / "none.mkr").string().c_str(), "[Run]"));
    EXPECT_STREQ(missing->GetErrorText(), "Unable to open mkr#2 file");
}

TEST_F(MarkerLinkFiles, SeveralSubjectsShareTheLinks)
{
    auto trial = trialOf({"S1:A", "S1:B", "S2:A", "S2:B"});
    trial->usesPrefixes = true;
    trial->subjects = -2;
    trial->subjectNames = TC3DData::NewList(0, nullptr);
    TC3DData::InsertInList("S1", 0, trial->subjectNames.get());
    TC3DData::InsertInList("S2", 1, trial->subjectNames.get());
    ASSERT_TRUE(trial->ReadMkrFile(write("!MKR#2\n[Autolabel]\nB\nA\nA,B\n").c_str(), nullptr));
    EXPECT_EQ(trial->linkText, "1-2,3-4");
    EXPECT_EQ(markerName(*trial, 0), "S1:A") << "never reordered";
}

TEST_F(MarkerLinkFiles, FormsAreToldByTheirFirstLine)
{
    EXPECT_EQ(TDataFile::MKRFile(write("").c_str()), -1);
    EXPECT_EQ(TDataFile::MKRFile(write("\n  \n").c_str()), -1);
    EXPECT_EQ(TDataFile::MKRFile((dir_ / "none.mkr").string().c_str()), -1);
    EXPECT_EQ(TDataFile::MKRFile(write("\n  !mkr#2\n").c_str()), 2);
    EXPECT_EQ(TDataFile::MKRFile(write("!MKR#1\r\n").c_str()), 1);
    EXPECT_EQ(TDataFile::MKRFile(write("[DFN]\n#P:10\n").c_str()), 0);
}

TEST_F(MarkerLinkFiles, TheFirstFileOfAFolderAndTheStoredOne)
{
    const std::filesystem::path cwd = std::filesystem::current_path();
    dir_.write("b.mkr", "!MKR#1\n2\nA\nB\n1\nA,B\n");
    dir_.write("A.MKR", "!MKR#1\n2\nA\nB\n1\nB\n");
    auto trial = trialOf({"A", "B"});
    EXPECT_TRUE(trial->ReadMkrPath(dir_.path().string().c_str()));
    EXPECT_EQ(trial->linkText, "2") << "A.MKR comes first";
    EXPECT_EQ(std::filesystem::current_path(), dir_.path()) << "the trial's folder becomes the current one";
    std::filesystem::current_path(cwd);

    trial->linkText.clear();
    EXPECT_TRUE(trial->ResetMkrFile());
    EXPECT_EQ(trial->linkText, "2");
    TDataFile none(nullptr, true, true, true);
    EXPECT_FALSE(none.ResetMkrFile());
    const TempDir empty;
    EXPECT_FALSE(trial->ReadMkrPath(empty.path().string().c_str()));
    std::filesystem::current_path(cwd);
}
