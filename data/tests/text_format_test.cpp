/*
 * Runs text tables through the reader and writer of TDataFile, from single fields up to whole
 * trials with their definition files. Files are written into a temporary folder and read back,
 * while a scripted user interface records the questions and supplies the answers. A definition
 * file beside the table answers those questions, and a successful read without one writes it. A
 * test that wants to be asked again in the same folder must therefore delete it first. Rates are
 * given in Hz but kept as periods in milliseconds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/testing/c3d_file_builder.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::analogValue;
using movalt::data::testing::C3DFileBuilder;
using movalt::data::testing::markerName;
using movalt::data::testing::pointAt;
using movalt::data::testing::sampleTrial;
using movalt::platform::testing::readFile;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;

namespace {

// Each test gets its own folder and its own scripted answers. The locale is declared first, so it
// is set before the other members are built and outlives them; the tests compare error texts and
// prompts in English.
class TextFormat : public ::testing::Test {
protected:
    // The values of a text file read with the given separator, row by row.
    std::vector<std::vector<float>> table(const std::string& content, char separator = '\t')
    {
        const std::string file = dir_.write("table.txt", content).string();
        TDataFile trial(nullptr, true, true, true);
        trial.separator = separator;
        int32_t columns = 0;
        int32_t rows = 0;
        // Reading takes two passes: this one only measures the table and sets columns and rows,
        // the next one fills a matrix that must already have that size.
        EXPECT_TRUE(trial.ReadTextFile(file.c_str(), false, columns, rows, nullptr, ';'));
        TBMatrice values(rows, columns);
        EXPECT_TRUE(trial.ReadTextFile(file.c_str(), true, columns, rows, &values, ';'));
        std::vector<std::vector<float>> result(static_cast<size_t>(rows));
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) result[r].push_back(values.memory.get()[r * columns + c]);
        return result;
    }
    // A text trial without definition file, read with the questions answered by ui_.
    bool readUndefined(TDataFile& trial, const std::string& content)
    {
        // The name is fixed, so a walk.dfn left in the folder by an earlier read would answer in
        // place of ui_.
        const std::string file = dir_.write("walk.txt", content).string();
        return trial.ReadData(file.c_str(), true, TypeFromExtension, true);
    }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
    ScriptedUi ui_;
};

using Rows = std::vector<std::vector<float>>;

}  // namespace

TEST_F(TextFormat, FieldsAndWhatReadsAsMissing)
{
    // A missing value reads as -1, so a real -1 in a table cannot be told apart from it.
    EXPECT_EQ(table("1,2,,4\n", ','), (Rows{{1, 2, -1, 4}}));
    EXPECT_EQ(table("\t5\t6\n"), (Rows{{-1, 5, 6}}));
    // Numbers out of range count as missing too: 1e999 is too large for a double, and 1e39 fits a
    // double but not a float, whose limit is about 3.4e38.
    EXPECT_EQ(table("NaN\tna\t#\t1e999\t0\t-nan\t+NAN\t-3.5e2\t1e39\n"), (Rows{{-1, -1, -1, -1, 0, -1, -1, -350, -1}}));
    EXPECT_EQ(table("1\t2\t\n3\n"), (Rows{{1, 2}, {3, -1}})) << "a separator that ends a line adds no field";
    EXPECT_EQ(table("; a comment\n\n1\t2\n;\n3\t4\n"), (Rows{{1, 2}, {3, 4}}));
    EXPECT_EQ(table("\xEF\xBB\xBF" "1\t2\n  3\t4\n"), (Rows{{1, 2}, {3, 4}})) << "a byte order mark and blanks go";
    EXPECT_EQ(table("x\t1\n"), (Rows{{0, 1}})) << "text is a row whose fields read as 0";
}

TEST_F(TextFormat, AFileThatIsNotATableOfNumbersIsRefused)
{
    C3DFileBuilder c3d;
    for (int f = 0; f < 50; ++f) c3d.frame({{1, 2, 3, 1}, {4, 5, 6, 1}});
    struct Case {
        const char* what;
        std::string content;
    };
    // In the letter, "information", "Infinitely" and "Nancy" start with what strtod accepts as
    // infinity or NaN, and they must not pass for numbers. The last case gives its length, 9,
    // because a string built from the bare literal would end at the NUL and leave a good table.
    const Case cases[] = {
        {"an empty file", ""},
        {"a letter", "Dear colleague,\n\nthe information you asked for is late.\nInfinitely yours,\nNancy\n"},
        {"a script", "PROCEDURE Main()\n  PRINT \"hello\";\nEND;\n"},
        {"a binary C3D file", c3d.build()},
        {"numbers after a NUL byte", std::string("1\t2\n\0\n3\t4\n", 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, so that the count of files below sees this case
        // alone.
        TempDir folder;
        const std::string file = folder.write("trial.dat", c.content).string();
        TDataFile trial(nullptr, true, true, true);
        EXPECT_FALSE(trial.ReadData(file.c_str(), true, TypeFromExtension, true));
        EXPECT_EQ(trial.points, nullptr);
        EXPECT_EQ(std::string(trial.GetErrorText()),
                  "<" + file + "> is not a table of numbers: it holds binary bytes or no number at all.");
        EXPECT_TRUE(ui_.questions.empty()) << "nothing is asked";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
            << "nothing is written beside the file";
    }
}

TEST_F(TextFormat, EveryLineEndReadsTheSame)
{
    const Rows expected{{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(table("1\t2\r\n3\t4\r\n5\t6\r\n"), expected);
    EXPECT_EQ(table("1\t2\n3\t4\n5\t6"), expected);
    EXPECT_EQ(table("1\t2\r3\t4\r5\t6\r"), expected);
    // A CR LF split by the reader's chunks of a megabyte is one line end.
    const std::string wide = "1" + std::string((1 << 20) - 2, ' ');
    // The text before the line end is 1 + (2^20 - 2) = 2^20 - 1 characters, so the CR is the last
    // byte of the first megabyte and the LF the first byte of the second. Taken as two line ends
    // or one, the rows must stay three.
    EXPECT_EQ(table(wide + "\r\n2\r\n3\n"), (Rows{{1}, {2}, {3}}));
}

TEST_F(TextFormat, ALineTooLongIsAFailure)
{
    const std::string file = dir_.write("long.txt", "1\t2\n" + std::string(9 << 20, '7') + "\n3\t4\n").string();
    TDataFile trial(nullptr, true, true, true);
    // With defaults set no question stands between the read and the failure under test.
    trial.SetDefaultParams(1, 100.0f);
    EXPECT_FALSE(trial.ReadData(file.c_str(), true, TypeFromExtension, true));
    EXPECT_EQ(trial.points, nullptr);
    EXPECT_NE(std::string(trial.GetErrorText()).find("Line 2 of <" + file + "> is longer than"), std::string::npos)
        << trial.GetErrorText();
}

TEST_F(TextFormat, WithoutDefinitionTheRateAndDimensionAreAsked)
{
    TDataFile trial(nullptr, true, true, true);
    ASSERT_TRUE(readUndefined(trial, "1\t2\t3\t4\t5\t6\n7\t8\t9\t10\t11\t12\n"));
    const std::string file = (dir_ / "walk.txt").string();
    // The rate is asked first, under the path of the file, and the dimension second; scripted
    // answers have to follow that order.
    EXPECT_EQ(ui_.questions, (std::vector<std::string>{file, "Dimension (2-..)"}));
    EXPECT_EQ(ui_.prompts, (std::vector<std::string>{"Frequency (Hz) ", "  "}));
    EXPECT_FLOAT_EQ(trial.framePeriod, 20.0f) << "the proposal, 50 Hz, was taken";
    EXPECT_EQ(trial.dimension, 3) << "six columns propose three values per marker";
    // 6 columns / 3 values per marker = 2 markers.
    EXPECT_EQ(trial.GetNbMarkers(), 2);
    EXPECT_EQ(pointAt(trial, 1, 5), 12.0f);

    ui_.questions.clear();
    TDataFile again(file.c_str(), true, true, true);
    EXPECT_TRUE(ui_.questions.empty()) << "the definition file written by the first read answers";
    EXPECT_EQ(again.dimension, 3);
    // Markers are indexed from 0 but their default names count from 1.
    EXPECT_EQ(markerName(again, 1), "Marker #2");
}

TEST_F(TextFormat, AnswersToTheQuestions)
{
    struct Case {
        std::vector<ScriptedUi::StringAnswer> answers;
        bool read;
        float period;
        int32_t dimension;
    };
    // Periods are 1000 / rate, so 200 Hz gives 5 ms. The refused reads cover a cancel at either
    // question, a rate of 0 and a rate that is not a number.
    const Case cases[] = {
        {{{true, "200"}, {true, "2"}}, true, 5.0f, 2},
        {{{true, "100"}, {true, "4"}}, true, 10.0f, 1},  // 4 does not divide 6 columns
        {{{false, ""}}, false, 0, 0},
        {{{true, "100"}, {false, ""}}, false, 0, 0},
        {{{true, "0"}}, false, 0, 0},
        {{{true, "fast"}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        ui_.stringAnswers.assign(c.answers.begin(), c.answers.end());
        // A case that succeeded has written this file, and with it in place the next case would
        // not be asked anything.
        std::filesystem::remove(dir_ / "walk.dfn");
        TDataFile trial(nullptr, true, true, true);
        EXPECT_EQ(readUndefined(trial, "1\t2\t3\t4\t5\t6\n"), c.read) << c.answers[0].value;
        if (!c.read) continue;
        EXPECT_FLOAT_EQ(trial.framePeriod, c.period);
        EXPECT_EQ(trial.dimension, c.dimension);
    }
    // This read needs the question about the rate, so it relies on the refused case before it
    // having left no definition file.
    TDataFile trial(nullptr, true, true, true);
    ui_.stringAnswers = {{true, "0"}};
    readUndefined(trial, "1\t2\n");
    EXPECT_NE(std::string(trial.GetErrorText()).find("Impossible frequency"), std::string::npos) << trial.GetErrorText();
}

TEST_F(TextFormat, DefaultsAnswerInsteadOfTheUser)
{
    TDataFile trial(nullptr, true, true, true);
    trial.SetDefaultParams(3, 100.0f);
    ASSERT_TRUE(readUndefined(trial, "1\t2\t3\t4\t5\t6\n"));
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_FLOAT_EQ(trial.framePeriod, 10.0f);
    EXPECT_EQ(trial.dimension, 3);

    // The read above wrote this file; left in place, it would answer for the second trial and hide
    // the effect of the zero rate.
    std::filesystem::remove(dir_ / "walk.dfn");
    TDataFile zero(nullptr, true, true, true);
    zero.SetDefaultParams(3, 0.0f);
    ASSERT_TRUE(readUndefined(zero, "1\t2\t3\n"));
    // Both questions come back, the one about the dimension as well, although a dimension of 3 was
    // given.
    EXPECT_EQ(ui_.questions.size(), 2u) << "a default rate of 0 is no rate";
}

TEST_F(TextFormat, WrittenBytes)
{
    auto trial = sampleTrial(1, 2);
    const std::string file = (dir_ / "out.txt").string();
    ASSERT_TRUE(trial->WriteTextFile(file.c_str(), false));
    // By default a row ends with a lone CR and fields are parted by tabs. Point values follow f *
    // 100 + m * 10 + k + 0.5, so the second row starts at 100.5.
    EXPECT_EQ(readFile(file), "0.5\t1.5\t2.5\r100.5\t101.5\t102.5\r");
    trial->endOfLine = 10;
    trial->separator = ',';
    trial->points->SetValue(1234567.0f, 0, 0);
    trial->points->SetValue(0.00001f, 0, 1);
    ASSERT_TRUE(trial->WriteTextFile(file.c_str(), true));
    // The flag puts three header lines first, beginning with the rate, and an endOfLine of 10
    // gives CR LF. Numbers keep six significant digits: 1234567 becomes 1.23457e+06, so longer
    // values do not survive a round trip unchanged.
    EXPECT_EQ(readFile(file), "100\r\n3\r\n2\r\n1.23457e+06,1e-05,2.5\r\n100.5,101.5,102.5\r\n");
}

TEST_F(TextFormat, NumbersIgnoreTheProcessLocale)
{
    // Qt programs set the process locale from the environment; a French one writes "2,5" with printf.
    const char* commaLocale = nullptr;
    // setlocale returns null for a locale that is not installed and changes nothing; the first one
    // that works stays set for the whole process.
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = name;
            break;
        }
    if (!commaLocale) GTEST_SKIP() << "no locale with a decimal comma is installed";
    auto trial = sampleTrial(1, 1);
    const std::string file = (dir_ / "out.txt").string();
    // The result is kept and asserted later: a fatal assertion here would leave the test with the
    // comma locale still set for the tests that follow. The file is also read back under that
    // locale, where strtod would stop at the point in "2.5".
    const bool written = trial->WriteTextFile(file.c_str(), false);
    TDataFile back(file.c_str(), true, true, true);
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(written);
    EXPECT_EQ(readFile(file), "0.5\t1.5\t2.5\r") << commaLocale;
    ASSERT_EQ(back.GetNbCols(), 3);
    EXPECT_EQ(pointAt(back, 0, 2), 2.5f);
}

TEST_F(TextFormat, RoundTripWithItsDefinitionFile)
{
    auto trial = sampleTrial(3, 20, 3);
    trial->framePeriod = 8.0f;
    // The name holds a colon, which also parts key and value in the definition file, as in
    // "#1:Head". It has to come back whole.
    trial->RenameMarker(1, "Matt:C7", nullptr, nullptr);
    trial->linkText = "1-2,2-3";
    trial->AddEvent(4, "Heel strike");
    const std::string file = (dir_ / "walk.tx1").string();
    ASSERT_TRUE(trial->SaveCopyAs(file.c_str(), TypeText));
    // The definition file takes over the digit of the extension: .tx1 goes with .df1, as .txt goes
    // with .dfn.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "walk.df1"));

    TDataFile back(file.c_str(), true, true, true);
    ASSERT_EQ(back.GetNbFrames(), 20) << back.GetErrorText();
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_EQ(back.GetNbMarkers(), 3);
    EXPECT_FLOAT_EQ(back.framePeriod, 8.0f);
    // Exact comparison works because the largest value, 19 * 100 + 2 * 10 + 2 + 0.5 = 1922.5,
    // needs only five of the six digits written, and halves are exact in binary.
    for (int32_t r = 0; r < 20; ++r)
        for (int32_t c = 0; c < 9; ++c) EXPECT_EQ(pointAt(back, r, c), pointAt(*trial, r, c));
    EXPECT_EQ(markerName(back, 1), "Matt:C7");
    EXPECT_EQ(back.linkText, "1-2,2-3");
    // Fatal on purpose, since the next lines dereference the event list.
    ASSERT_EQ(back.eventCount, 1);
    EXPECT_STREQ((*back.events)[0].text, "Heel strike");
    EXPECT_EQ((*back.events)[0].number, 4);
    EXPECT_EQ(back.fileType, TypeText);
    EXPECT_EQ(back.markersRead, 3);
    EXPECT_EQ(back.lastFrame, 20);
}

TEST_F(TextFormat, AnalogDataFromATextFile)
{
    auto trial = sampleTrial(1, 4);
    trial->framePeriod = 10.0f;
    const std::string file = dir_.write("emg.txt", "1\t2\n3\t4\n5\t6\n").string();
    // #P is the period in milliseconds, and only the first of the two channels is named.
    dir_.write("emg.dfn", "[DFN]\r\n#P:5\r\n#1:Biceps\r\n");
    ASSERT_TRUE(trial->ReadAnalogData(file.c_str()));
    EXPECT_FLOAT_EQ(trial->analogPeriod, 5.0f);
    // 10 ms per frame / 5 ms per sample = 2 samples, times 4 frames = 8 rows. The file fills the
    // first three.
    EXPECT_EQ(trial->analog->rows, 8) << "two samples per frame for four frames";
    EXPECT_EQ(trial->analog->cols, 2);
    EXPECT_EQ(analogValue(*trial, 2, 1), 6.0f);
    EXPECT_EQ(analogValue(*trial, 7, 1), 0.0f) << "rows past the file stay zero";
    char name[TEvent::textSize];
    // Channels are numbered from 1 here, unlike the markers of GetMarkerName, which start at 0.
    ASSERT_TRUE(trial->GetAnalogPointName(name, 1));
    EXPECT_STREQ(name, "Biceps");
    ASSERT_TRUE(trial->GetAnalogPointName(name, 2));
    EXPECT_STREQ(name, "Channel 2");
    EXPECT_EQ(trial->analogFileName, file);
    EXPECT_EQ(trial->fileType, TypeText);

    std::filesystem::remove(dir_ / "emg.dfn");
    // One answer is enough: 1000 / 400 Hz = 2.5 ms.
    ui_.stringAnswers = {{true, "400"}};
    ASSERT_TRUE(trial->ReadAnalogData(file.c_str()));
    EXPECT_FLOAT_EQ(trial->analogPeriod, 2.5f) << "asked for the rate";
}

TEST_F(TextFormat, NamesOnlyWithoutTheValues)
{
    const std::string file = dir_.write("walk.txt", "1\t2\t3\n4\t5\t6\n").string();
    dir_.write("walk.dfn", "#P:10\r\n#R:3\r\n#1:Head\r\n");
    TDataFile trial(nullptr, true, true, true);
    // The last argument leaves out the values. The rows are still counted and the matrix gets its
    // size, but the cell that holds 6 in the file stays 0.
    ASSERT_TRUE(trial.ReadData(file.c_str(), true, TypeFromExtension, false));
    EXPECT_EQ(trial.GetNbFrames(), 2);
    EXPECT_EQ(pointAt(trial, 1, 2), 0.0f);
}
