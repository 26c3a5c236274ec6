// Reading VSK skeleton files: the records taken from the three sections, the attribute rules, the
// texts that tell why a file could not be read, and the real files of other writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "extensions/belvane/vsk_file.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::belvane;
using movalt::platform::testing::TempDir;

namespace {

// Both read and failure write the text to a file and pass it through readVskFile, so the tests
// cover the file access too. When the outcome is of the other kind they record a failure and
// return an empty value, and the test goes on to its own checks.
class VskFile : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so tests do not share files.
    TempDir folder;

    std::string write(const std::string& name, const std::string& content)
    {
        return folder.write(name, content).string();
    }

    VskSkeleton read(const std::string& content)
    {
        // ReadsMarkersSticksAndParametersInFileOrder expects this file name in the skeleton's
        // path; change both together.
        auto result = readVskFile(write("subject.vsk", content));
        if (auto* failure = std::get_if<std::string>(&result)) {
            ADD_FAILURE() << *failure;
            return {};
        }
        return std::get<VskSkeleton>(std::move(result));
    }

    std::string failure(const std::string& content)
    {
        // The name must stay the one failureTextFor builds its path from, or the expected texts no
        // longer match.
        auto result = readVskFile(write("broken.vsk", content));
        if (std::holds_alternative<VskSkeleton>(result)) {
            ADD_FAILURE() << "read without complaint";
            return {};
        }
        return std::get<std::string>(result);
    }

    // Builds the whole expected message: the heading with the file's full path, then detail, which
    // brings its own line ends.
    std::string failureTextFor(const std::string& detail) const
    {
        return "XML Parsing error inside file '" + (folder.path() / "broken.vsk").string() + "'.\n" + detail;
    }
};

// One subject with the ordinary and the odd cases side by side: attribute names in mixed case, an
// unknown attribute, lists that are too long, too short or hold a word, a marker element of
// another name, and records with attributes left out. The lines end in CR LF.
const char* const kSubject =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<KinematicModel MODEL=\"Test\">\r\n"
    "  <Parameters>\r\n"
    "    <StaticParameter NAME=\"Bodymass\" VALUE=\"75.5\" PRIOR=\"65\" REQUIRED=\"1\" QUANTITY=\"mass\"/>\r\n"
    "    <Parameter name=\"HipWidth\" Value=\"123.25\" SD=\"0.5\" HIDDEN=\"1\" ADVANCED=\"2\" READONLY=\"3\"\r\n"
    "               EXPRESSION=\"$a+1\" UNKNOWN=\"7\"/>\r\n"
    "  </Parameters>\r\n"
    "  <MarkerSet>\r\n"
    "    <Markers>\r\n"
    "      <Marker NAME=\"LASI\" POSITION=\"1.5 -2 3e2\" RADIUS=\"14\" RGB=\"255 0 128\" SEGMENT=\"pelvis\"\r\n"
    "              STATUS=\"required\" COVARIANCE=\"1 2 3 4 5 6 7 8 9 10 11 12\"/>\r\n"
    "      <Marker NAME=\"RASI\" COVARIANCE=\"1 2 3 4\"/>\r\n"
    "      <Anything NAME=\"\" RGB=\"1 x 3\" POSITION=\"7\"/>\r\n"
    "    </Markers>\r\n"
    "    <Sticks>\r\n"
    "      <Stick MARKER1=\"LASI\" MARKER2=\"RASI\" RGB=\"10 20 30\"/>\r\n"
    "      <Stick marker1=\"RASI\" Marker2=\"LASI\"/>\r\n"
    "    </Sticks>\r\n"
    "  </MarkerSet>\r\n"
    "</KinematicModel>\r\n";

}  // namespace

TEST_F(VskFile, ReadsMarkersSticksAndParametersInFileOrder)
{
    const VskSkeleton skeleton = read(kSubject);
    EXPECT_EQ(skeleton.path, (folder.path() / "subject.vsk").string());

    // Asserted, since the elements are indexed next; the same goes for the sticks and parameters
    // below.
    ASSERT_EQ(skeleton.markers.size(), 3u);
    const VskMarker& lasi = skeleton.markers[0];
    EXPECT_EQ(lasi.name, "LASI");
    // The third number is written 3e2, so exponents are understood.
    EXPECT_EQ(lasi.position, (std::array<float, 3>{1.5f, -2.0f, 300.0f}));
    EXPECT_EQ(lasi.radius, 14.0f);
    EXPECT_EQ(lasi.rgb, (std::array<int32_t, 3>{255, 0, 128}));
    EXPECT_EQ(lasi.segment, "pelvis");
    EXPECT_EQ(lasi.status, "required");
    EXPECT_EQ(lasi.covariance, (std::array<float, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "the first nine of twelve";

    const VskMarker& rasi = skeleton.markers[1];
    // Four numbers were given; the remaining five places stay 0.
    EXPECT_EQ(rasi.covariance, (std::array<float, 9>{1, 2, 3, 4, 0, 0, 0, 0, 0}));
    // A missing segment or status reads as the word None, whereas a missing number reads as 0.
    EXPECT_EQ(rasi.segment, "None");
    EXPECT_EQ(rasi.status, "None");
    EXPECT_EQ(rasi.radius, 0.0f);

    const VskMarker& unnamed = skeleton.markers[2];
    EXPECT_EQ(unnamed.name, "") << "any child of Markers is a marker";
    // The text is "1 x 3": the bad word still takes up its place, so the 3 stays the third value.
    EXPECT_EQ(unnamed.rgb, (std::array<int32_t, 3>{1, 0, 3})) << "a word that is no number gives 0";
    EXPECT_EQ(unnamed.position, (std::array<float, 3>{7, 0, 0}));

    ASSERT_EQ(skeleton.sticks.size(), 2u);
    EXPECT_EQ(skeleton.sticks[0].marker1, "LASI");
    EXPECT_EQ(skeleton.sticks[0].marker2, "RASI");
    EXPECT_EQ(skeleton.sticks[0].rgb, (std::array<int32_t, 3>{10, 20, 30}));
    EXPECT_EQ(skeleton.sticks[1].marker1, "RASI");
    EXPECT_EQ(skeleton.sticks[1].marker2, "LASI");
    EXPECT_EQ(skeleton.sticks[1].rgb, (std::array<int32_t, 3>{}));

    ASSERT_EQ(skeleton.parameters.size(), 2u);
    const VskParameter& mass = skeleton.parameters[0];
    EXPECT_EQ(mass.name, "Bodymass");
    EXPECT_EQ(mass.value, 75.5f);
    EXPECT_EQ(mass.prior, 65.0f);
    EXPECT_EQ(mass.required, 1);
    EXPECT_EQ(mass.quantity, "mass");
    // Comes from the element's name, not from an attribute: StaticParameter gives 1, and
    // Parameter, as for HipWidth below, gives 0.
    EXPECT_EQ(mass.isStatic, 1);
    const VskParameter& hip = skeleton.parameters[1];
    EXPECT_EQ(hip.name, "HipWidth");
    EXPECT_EQ(hip.value, 123.25f);
    EXPECT_EQ(hip.sd, 0.5f);
    EXPECT_EQ(hip.hidden, 1);
    // The flags 2 and 3 come back as written and are not reduced to 0 or 1.
    EXPECT_EQ(hip.advanced, 2);
    EXPECT_EQ(hip.readonly, 3);
    EXPECT_EQ(hip.expression, "$a+1");
    EXPECT_EQ(hip.isStatic, 0);
}

// XML itself is case-sensitive, so name and NAME are two different attributes to the parser and no
// duplicate error arises. Both match the same field here, and the one written later overwrites the
// earlier.
TEST_F(VskFile, NamesCompareWithoutCaseAndTheLaterAttributeWins)
{
    const VskSkeleton skeleton = read(
        "<kinematicmodel><MARKERSET><markers>"
        "<m name=\"first\" NAME=\"second\" Rgb=\"1 2 3\" rgb=\"4\"/>"
        "</markers></MARKERSET><PARAMETERS><staticparameter Name=\"x\" VALUE=\"1\" value=\"2\"/></PARAMETERS>"
        "</kinematicmodel>");
    ASSERT_EQ(skeleton.markers.size(), 1u);
    EXPECT_EQ(skeleton.markers[0].name, "second");
    // First "1 2 3", then "4": the later list replaces the whole array, where a partial overwrite
    // would have left 4, 2, 3.
    EXPECT_EQ(skeleton.markers[0].rgb, (std::array<int32_t, 3>{4, 0, 0}));
    ASSERT_EQ(skeleton.parameters.size(), 1u);
    EXPECT_EQ(skeleton.parameters[0].value, 2.0f);
    EXPECT_EQ(skeleton.parameters[0].isStatic, 1);
}

// Five things must be passed over: Markers outside a MarkerSet, a marker nested in another, a
// second Markers list, a second MarkerSet and a second Parameters.
TEST_F(VskFile, TakesOnlyTheFirstSectionOfEachNameAtItsPlace)
{
    const VskSkeleton skeleton = read(
        "<KinematicModel>"
        "<Skeleton><Markers><Marker NAME=\"not in a marker set\"/></Markers></Skeleton>"
        "<MarkerSet><Markers><Marker NAME=\"A\"><Marker NAME=\"nested\"/></Marker></Markers>"
        "<Markers><Marker NAME=\"second list\"/></Markers></MarkerSet>"
        "<MarkerSet><Markers><Marker NAME=\"second set\"/></Markers><Sticks><Stick/></Sticks></MarkerSet>"
        "<Parameters><Parameter NAME=\"p\"/></Parameters><Parameters><Parameter NAME=\"q\"/></Parameters>"
        "</KinematicModel>");
    ASSERT_EQ(skeleton.markers.size(), 1u);
    EXPECT_EQ(skeleton.markers[0].name, "A");
    // The first MarkerSet has no Sticks, and the second set is not searched to make up for it.
    EXPECT_TRUE(skeleton.sticks.empty());
    ASSERT_EQ(skeleton.parameters.size(), 1u);
    EXPECT_EQ(skeleton.parameters[0].name, "p");
}

// The root element alone makes a valid file, so empty lists are not a failure.
TEST_F(VskFile, MissingSectionsGiveNoRecords)
{
    const VskSkeleton skeleton = read("<?xml version=\"1.0\"?>\n<KinematicModel/>\n");
    EXPECT_TRUE(skeleton.markers.empty());
    EXPECT_TRUE(skeleton.sticks.empty());
    EXPECT_TRUE(skeleton.parameters.empty());
}

TEST_F(VskFile, LongListsAndTextsAreReadWhole)
{
    std::string covariance;
    // 200000 times four characters makes an attribute of 800,000 characters, of which nine numbers
    // are kept.
    for (int i = 0; i < 200000; ++i) covariance += "1.5 ";
    const std::string longName(5000, 'n');
    const VskSkeleton skeleton = read("<KinematicModel><MarkerSet><Markers><Marker NAME=\"" + longName +
                                      "\" COVARIANCE=\"" + covariance + "\"/></Markers></MarkerSet></KinematicModel>");
    ASSERT_EQ(skeleton.markers.size(), 1u);
    EXPECT_EQ(skeleton.markers[0].name, longName);
    // Index 8 is the last place kept, so it shows that the list was read up to there.
    EXPECT_EQ(skeleton.markers[0].covariance[8], 1.5f);
}

TEST_F(VskFile, AnotherFirstElementIsRefusedWithWhereItStands)
{
    EXPECT_EQ(failure("<?xml version=\"1.0\"?>\n  <Skeleton><KinematicModel/></Skeleton>"),
              failureTextFor("The first element is not the one required\nAt line 2, column 3.\n"
                             "First Tag should be 'KinematicModel'.\n"));
}

TEST_F(VskFile, BrokenXmlTellsTheFaultAndWhereItIs)
{
    struct Case {
        const char* content;
        const char* detail;
    };
    // Lines and columns count from 1. The mismatched end tag is reported at its name, behind the
    // two characters "</", hence column 3; the duplicate attribute at the start of the second
    // NAME, column 21. Text that ends too soon is reported just past its end: 16 and 11 characters
    // of tags give column 28.
    const Case cases[] = {
        {"<KinematicModel>\n<MarkerSet>\n</KinematicModel>",
         "mismatched tag\nAt line 3, column 3.\n"},
        {"<KinematicModel>\n  <Markers NAME=\"a\" NAME=\"b\"/>\n</KinematicModel>",
         "duplicate attribute\nAt line 2, column 21.\n"},
        {"", "no element found\nAt line 1, column 1.\n"},
        {"<KinematicModel><MarkerSet>", "no element found\nAt line 1, column 28.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(failure(c.content), failureTextFor(c.detail));
    }
}

TEST_F(VskFile, EntitiesCannotBlowUpAndOutsideFilesAreNotRead)
{
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE KinematicModel [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    // Each entity from b to k names the one before it ten times. With a standing for 10
    // characters, b comes to 100 and k, ten steps on, to 10^11, from a file of a few hundred
    // bytes. The parser has to stop the expansion before memory runs out.
    for (char e = 'b'; e <= 'k'; ++e) {
        laughs += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(e - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<KinematicModel><Parameters><Parameter NAME=\"&k;\"/></Parameters></KinematicModel>";
    // Only one word of the message is looked for, so its position and exact wording are left open.
    EXPECT_NE(failure(laughs).find("amplification"), std::string::npos);

    // The file really exists beside the one being parsed, so the error cannot come from a missing
    // file.
    write("secret.txt", "hidden");
    EXPECT_EQ(failure("<?xml version=\"1.0\"?>\n<!DOCTYPE KinematicModel [\n<!ENTITY s SYSTEM \"secret.txt\">\n]>\n"
                      "<KinematicModel><Parameters><Parameter NAME=\"x&s;\"/></Parameters></KinematicModel>"),
              failureTextFor("reference to external entity in attribute\nAt line 5, column 47.\n"));
}

// Both failures come before any parsing, so line and column are 0, unlike the counted positions of
// XML faults. The reasons are the system's own error texts. A directory passes the opening and
// fails only at the first read, which is why its message differs.
TEST_F(VskFile, AFileThatCannotBeReadSaysWhy)
{
    const std::string missing = (folder.path() / "missing.vsk").string();
    EXPECT_EQ(std::get<std::string>(readVskFile(missing)),
              "XML Parsing error inside file '" + missing +
                  "'.\nCannot open the file: No such file or directory\nAt line 0, column 0.\n");
    const std::string directory = folder.path().string();
    EXPECT_EQ(std::get<std::string>(readVskFile(directory)),
              "XML Parsing error inside file '" + directory +
                  "'.\nCannot read the file: Is a directory\nAt line 0, column 0.\n");
}

// A plain TEST, because it reads existing files and needs no temporary folder.
TEST(VskFixtureFiles, ReadsTheSkeletonsOfOtherWriters)
{
    const std::filesystem::path external = std::filesystem::path(MOVALT_FIXTURES_DIR) / "external";
    if (!std::filesystem::exists(external / "Sample_SM.vsk")) GTEST_SKIP() << "no outside fixtures in " << external;
    struct Case {
        const char* file;
        size_t markers;
        const char* firstMarker;
        float bodymass;
    };
    const Case cases[] = {
        {"Sample_SM.vsk", 35, "LFHD", 75.0f},
        {"Test.vsk", 39, "LFHD", 85.0f},
    };
    size_t read = 0;
    // Each .vsk file in the folder gets the general checks; those listed in cases are compared
    // with their known values as well. A new fixture file is therefore covered without an entry.
    for (const auto& entry : std::filesystem::directory_iterator(external)) {
        if (entry.path().extension() != ".vsk") continue;
        SCOPED_TRACE(entry.path().string());
        auto result = readVskFile(entry.path().string());
        // The assertion ends the test here, since std::get on the wrong alternative would throw
        // below. The message is evaluated only on failure, when the variant does hold a string.
        ASSERT_TRUE(std::holds_alternative<VskSkeleton>(result)) << std::get<std::string>(result);
        const VskSkeleton& skeleton = std::get<VskSkeleton>(result);
        EXPECT_FALSE(skeleton.markers.empty());
        EXPECT_FALSE(skeleton.parameters.empty());
        for (const VskMarker& marker : skeleton.markers) EXPECT_FALSE(marker.name.empty());
        for (const Case& c : cases) {
            if (entry.path().filename() != c.file) continue;
            EXPECT_EQ(skeleton.markers.size(), c.markers);
            EXPECT_EQ(skeleton.markers.front().name, c.firstMarker);
            EXPECT_EQ(skeleton.parameters.front().name, "Bodymass");
            // Exact comparison works because whole numbers of this size have an exact float value.
            EXPECT_EQ(skeleton.parameters.front().value, c.bodymass);
            EXPECT_EQ(skeleton.parameters.front().isStatic, 1);
        }
        ++read;
    }
    // Keeps the test from passing on a loop that found no files; further fixtures may raise the
    // count.
    EXPECT_GE(read, 2u);
}
