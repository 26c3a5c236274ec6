/*
 * Compares the information line of the data base browser with a direct read of the same C3D files.
 * External trials are copied into several folders of a temporary tree, the browser builds its own
 * tree over them step by step, and collectFiles flattens that tree into a list. Each file is then
 * selected in the browser, and its line must equal the sentence readerSays composes from TC3DData.
 * The language is set outside the browser, so it is chosen before the browser exists and put back
 * at the end.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/c3d_data.h"
#include "data/tests/c3d_test_support.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/data_base_browser.h"
#include "toolkit/file_lang.h"

using namespace movalt::toolkit;
using movalt::data::testing::externalFixtures;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;

namespace {

// What the C3D reader gives of a whole file, in the words of the information line.
std::string readerSays(const std::filesystem::path& file)
{
    TC3DData trial;
    // A failed read gives the error text instead of the counts, so the caller compares it like any
    // other line.
    if (!trial.ReadC3DFile(file.c_str(), false, false, true, true)) return trial.GetErrorText();
    // The period is in milliseconds: 10 gives 100 Hz. A zero period gives 0 rather than a division
    // by zero.
    const double rate = trial.framePeriod != 0 ? 1000.0 / trial.framePeriod : 0;
    char text[200];
    if (trial.GetNbAnalogChannels() > 0)
        std::snprintf(text, sizeof text, "%d frames , %d markers, %.0f Hz - %d analog channels, %.0f Hz - %d force plates",
                      trial.GetNbFrames(), trial.GetNbMarkers(), rate, trial.GetNbAnalogChannels(),
                      trial.analogPeriod != 0 ? 1000.0 / trial.analogPeriod : 0, trial.GetNbForcePlates());
    else
        std::snprintf(text, sizeof text, "%d frames , %d markers, %.0f Hz", trial.GetNbFrames(), trial.GetNbMarkers(),
                      rate);
    return text;
}

// Walks depth first and adds files only; folders are entered but not listed. The pointers are
// borrowed from the tree, so they last no longer than its nodes.
void collectFiles(const DataBaseNode& node, std::vector<const DataBaseNode*>& files)
{
    for (const auto& child : node.children) {
        if (child->folder)
            collectFiles(*child, files);
        else
            files.push_back(child.get());
    }
}

}  // namespace

TEST(DataBaseFixtures, InformationLineAgreesWithTheC3DReader)
{
    SKIP_WITHOUT_FIXTURES();
    const std::vector<std::pair<std::string, std::string>> copies = {
        {"Eb015pi.c3d", "intel"},       {"Eb015pr.c3d", "intel"},      {"TESTDPI.c3d", "dec"},
        {"TYPE-4.C3D", "plates"},       {"Kistler.c3d", "plates"},     {"1123x01EMG.c3d", "emg/session 1"},
        {"Sample_Static.c3d", "vicon"}, {"MotionMonitorC3D.c3d", "."}, {"Dance.c3d", "."},
    };
    TempDir dir;
    for (const auto& [name, folder] : copies) {
        std::filesystem::create_directories(dir.path() / folder);
        std::filesystem::copy_file(externalFixtures() / name, dir.path() / folder / name);
    }
    // This one is there to be left out: the count expected below is that of the C3D copies alone.
    std::filesystem::copy_file(externalFixtures() / "Gait.trc", dir.path() / "Gait.trc");

    ScriptedUi ui;
    set_file_lang(1);
    DataBaseBrowser browser;
    browser.setRootFolder(dir.path().string());
    ASSERT_TRUE(browser.MakeDataBase());
    // Each call gets a deadline one second ahead and returns true while work remains, so the empty
    // loop runs the build to its end.
    while (browser.buildStep(DataBaseBuilder::Clock::now() + std::chrono::seconds(1))) {
    }
    std::vector<const DataBaseNode*> files;
    collectFiles(*browser.tree(), files);
    ASSERT_EQ(files.size(), copies.size()) << "every C3D file, in any case, and nothing else";
    for (const DataBaseNode* file : files) {
        browser.TvnSelChanged(file);
        EXPECT_EQ(browser.infoLine(), readerSays(file->path)) << file->path;
        // Both sides could agree on the same error text, so equality alone does not show that the
        // file was read.
        EXPECT_EQ(browser.infoLine().find("Cannot"), std::string::npos) << file->path;
    }
    EXPECT_TRUE(ui.boxes.empty());
    set_file_lang(0);
}
