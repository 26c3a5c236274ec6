// The built module's table and its answers to the engine, its handles, and the real skeleton files
// of other writers read by scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "extensions/testing/module_scripts.h"
#include "extensions/testing/module_test.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::extensions::testing;

using BelvaneModule = ModuleTest;

// Pins the order, argument counts and usage texts that the module registers, since the table is
// compared entry by entry.
TEST_F(BelvaneModule, AddsItsFourFunctionsInOrderWithTheirUsage)
{
    const auto entries = module().exportedEntries();
    struct Expected {
        const char* name;
        int32_t argumentCount;
        const char* usage;
    };
    const Expected expected[] = {
        {"vskOpen", 1, " var id := vskOpen(filename);"},
        {"vskClose", 1, " var ok := vskClose(id);"},
        {"vskGetMarkerNames", 1, " var List := vskGetMarkerNames(id);"},
        {"vskGetParameterValue", 2, " var value := vskGetParameterValue(id, ParamName);"},
    };
    // An assertion that ends the test, because the loop below indexes expected by the position in
    // entries and would run past its end if there were more.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].argumentCount, expected[i].argumentCount);
        // Not a column of the table above, as the value is the same for all four functions.
        EXPECT_EQ(entries[i].procedure, 0);
        EXPECT_EQ(entries[i].usage, expected[i].usage);
    }
    EXPECT_EQ(module().displayName(), "Vicon Skeleton File extension");
    EXPECT_EQ(module().helpFile(), "belvane.html");
}

// The 257 opens fill slots 0 to 255 and the last one gets -1. Closing 3 leaves a single gap, so
// the first open in b gets 3 and the second -1. Once 0 to 255 are closed, the open in the result
// expression gets 0 again. The numbers of b stand in line with the others, which makes seven
// values from six expressions.
TEST_F(BelvaneModule, HandlesAreTheLowestFreeSlotsAndRunOutAfter256)
{
    const movalt::platform::testing::TempDir folder;
    // A bare root element is enough for a successful read, so the test depends on the handles
    // alone.
    const std::string path = folder.write("subject.vsk", "<KinematicModel/>").string();
    const Evaluation evaluation = evaluate(
        "v := FVector(257, 0.0, 0.0);\n"
        "FOR r := 0 TO 256 DO v[r] := vskOpen(\"" + path + "\"); END;\n"
        "vskClose(3);\n"
        "b := {vskOpen(\"" + path + "\"), vskOpen(\"" + path + "\")};\n"
        "FOR r := 0 TO 255 DO vskClose(r); END;\n",
        "{v[0], v[1], v[255], v[256], b, vskOpen(\"" + path + "\")}");
    ASSERT_EQ(evaluation.outcome.result, 0) << evaluation.outcome.format();
    EXPECT_TRUE(evaluation.outcome.boxes.empty()) << "running out of handles is said by -1 alone";
    EXPECT_EQ(evaluation.numbers, (std::vector<double>{0, 1, 255, -1, 3, -1, 0}));
}

TEST_F(BelvaneModule, ScriptsReadTheRealSkeletonFiles)
{
    const std::filesystem::path external = std::filesystem::path(MOVALT_FIXTURES_DIR) / "external";
    // Without the fixture files the test is skipped, not failed.
    if (!std::filesystem::exists(external / "Test.vsk")) GTEST_SKIP() << "no outside fixtures in " << external;
    struct Case {
        const char* file;
        const char* output;
    };
    // The output holds the marker count, the first two names, then three parameter values. A whole
    // Real prints without decimals, as 75 does, and the closing 0 is the answer for a name that is
    // not there.
    const Case cases[] = {
        {"Sample_SM.vsk", "35 LFHD RFHD 75 215.91 0\n"},
        {"Test.vsk", "39 LFHD RFHD 85 306 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // BODYMASS and interasisdistance are spelt in one case throughout, so the lookup by name
        // has to ignore case to find them.
        const auto outcome = runMainBody(
            "h, names",
            "  h := vskOpen(\"" + (external / c.file).string() + "\");\n"
            "  names := vskGetMarkerNames(h);\n"
            "  PRINT SizeOf(names), \" \", names[0], \" \", names[1], \" \",\n"
            "        vskGetParameterValue(h, \"BODYMASS\"), \" \", vskGetParameterValue(h, \"interasisdistance\"), \" \",\n"
            "        vskGetParameterValue(h, \"NoSuchThing\"), ENDL;\n"
            "  vskClose(h);");
        EXPECT_EQ(outcome.result, 0) << outcome.format();
        EXPECT_TRUE(outcome.boxes.empty()) << outcome.format();
        EXPECT_EQ(outcome.output, c.output);
    }
}
