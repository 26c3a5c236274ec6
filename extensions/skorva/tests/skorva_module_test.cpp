// The built module as the engine loads it: its table, its texts, and what its functions give when a
// script calls them without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "engine/extensions/extension_manager.h"
#include "extensions/testing/module_scripts.h"
#include "extensions/testing/module_test.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::extensions::testing;

using SkorvaModule = ModuleTest;

// Compares the table row by row: position i must match in name, argument count and procedure flag,
// so a function added, removed or moved in the module needs the same change here.
TEST_F(SkorvaModule, AddsItsFiftyOneFunctionsInOrder)
{
    struct Expected {
        const char* name;
        int32_t arguments;
        int32_t procedure;
    };
    const Expected expected[] = {
        {"WaitKey", 1, 0}, {"WaitMouse", 1, 0}, {"UdNew", 6, 0}, {"UdCreate", 1, 0}, {"UdDelete", 1, 0},
        {"UdExecute", 1, 0}, {"UdSetBuffer", 2, 0}, {"UdAddStatic", 6, 0}, {"UdAddUrl", 7, 0}, {"UdAddEdit", 6, 0},
        {"UdAddText", 6, 0}, {"UdAddNumber", 8, 0}, {"UdAddDecoration", 6, 0}, {"UdAddCheckBox", 7, 0},
        {"UdAddGroupBox", 6, 0}, {"UdAddRadioButton", 8, 0}, {"UdAddComboBox", 7, 0}, {"UdAddListBox", 7, 0},
        {"UdAddButton", 7, 0}, {"UdAddSlider", 9, 0}, {"UdAddGauge", 9, 0}, {"UdAddImage", 8, 0},
        {"UdAddMovie", 8, 0}, {"UdGetNbItems", 1, 0}, {"UdHide", 1, 1}, {"UdShow", 1, 1}, {"UdRestore", 1, 1},
        {"UdMinimize", 1, 1}, {"UdEnableControl", 3, 1}, {"UdShowControl", 3, 1}, {"UdSetControlCaption", 3, 1},
        {"UdGetControlCaption", 2, 0}, {"UdGetControlType", 2, 0}, {"UdSetTextControl", 3, 1},
        {"UdGetTextControl", 2, 0}, {"UdSetItemControl", 3, 1}, {"UdGetItemControl", 2, 0}, {"UdOnChange", 3, 1},
        {"UdOnClick", 3, 1}, {"UtNew", 5, 0}, {"UtCreate", 1, 0}, {"UtDelete", 1, 0}, {"UtExecute", 1, 0},
        {"UtAddDialog", 2, 0}, {"UtSetBuffer", 2, 0}, {"UwNew", 5, 0}, {"UwCreate", 1, 0}, {"UwDelete", 1, 0},
        {"UwExecute", 1, 0}, {"UwAddDialog", 2, 0}, {"UwSetBuffer", 2, 0},
    };
    const auto entries = module().exportedEntries();
    // An ASSERT, since the loop indexes expected by the rows of entries and a longer table would
    // read past its end.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].argumentCount, expected[i].arguments);
        EXPECT_EQ(entries[i].procedure, expected[i].procedure);
        EXPECT_EQ(entries[i].usage, i == 0 ? "var keyEvent := WaitKey(ms)" : i == 1 ? "var mouseEvent := WaitMouse(ms)" : "");
    }
    EXPECT_EQ(module().displayName(), "GUI extension");
    EXPECT_EQ(module().helpFile(), "skorva.html");
}

// Two rounds share the module's state: dialog 0, made in the first without a host, is still there
// in the second, where UdDelete(0) gives TRUE. The second also shows that tabbed dialogs and
// wizards are numbered apart, as the first of each gets 0.
TEST_F(SkorvaModule, ContainersNeedAHostWindowWhileDialogsDoNot)
{
    _SetParentExtension(nullptr);
    Evaluation evaluation = evaluate("", "{UtNew(0, 0, 300, 200, \"T\"), UwNew(0, 0, 300, 200, \"W\"), "
                                         "UdNew(0, 0, 300, 200, \"D\", TRUE)}");
    // -1 is the refusal of UtNew and UwNew without a parent; UdNew needs none and gets number 0.
    EXPECT_EQ(evaluation.numbers, (std::vector<double>{-1, -1, 0}));
    // The address of a plain int is enough for a host here: the script makes the containers but
    // never calls UtCreate or UwCreate.
    int host = 0;
    _SetParentExtension(&host);
    evaluation = evaluate("", "{UtNew(0, 0, 300, 200, \"T\"), UwNew(0, 0, 300, 200, \"W\"), UdDelete(0)}");
    // Taken back before the checks, as host is a local and its address must not stay in the module
    // after the test.
    _SetParentExtension(nullptr);
    // Two numbers for three expressions: the truth value of UdDelete is not among them and is
    // looked for in the printed output.
    EXPECT_EQ(evaluation.numbers, (std::vector<double>{0, 0})) << evaluation.outcome.format();
    EXPECT_NE(evaluation.outcome.output.find("TRUE"), std::string::npos) << evaluation.outcome.format();
}

TEST_F(SkorvaModule, ArgumentsOfTheWrongTypeAreReportedInOrder)
{
    const auto outcome = runMainBody("d", "  d := UdNew(0, 0, 300, \"tall\", 5, TRUE);\n  PRINT \"not reached\";");
    EXPECT_EQ(outcome.result, 1);
    ASSERT_FALSE(outcome.boxes.empty());
    EXPECT_NE(outcome.boxes.front().find("Wrong type or number of argument"), std::string::npos) << outcome.format();
}

TEST_F(SkorvaModule, ScriptsStepThroughAFilmAndReadItsPlace)
{
    const movalt::platform::testing::TempDir folder;
    const std::string film = (folder.path() / "steps.avi").string();
    {
        // Closed by its destructor at the end of the block, before the script opens the film.
        cv::VideoWriter writer(film, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 10.0, cv::Size(32, 24));
        ASSERT_TRUE(writer.isOpened());
        for (int i = 0; i < 4; ++i) writer.write(cv::Mat(24, 32, CV_8UC3, cv::Scalar(60.0 * i, 0, 0)));
    }
    // The pixels are left unset; the script asks the control for its type and value and not for
    // its colours.
    ASSERT_TRUE(QImage(16, 16, QImage::Format_RGB32).save(QString::fromStdString((folder.path() / "dot.png").string())));
    const auto outcome = runMainBody(
        "d, m, p, i",
        "  d := UdNew(0, 0, 300, 200, \"Film\", FALSE);\n"
        "  m := UdAddMovie(d, 10, 10, 32, 24, \"" + film + "\", FALSE, FALSE);\n"
        "  p := UdAddImage(d, 50, 10, 16, 16, \"" + (folder.path() / "dot.png").string() + "\", TRUE, TRUE);\n"
        "  PRINT UdGetControlType(d, m), \" \", UdGetControlType(d, p), \" \", UdGetItemControl(d, p), ENDL;\n"
        "  FOR i := 0 TO 5 DO UdSetItemControl(d, m, i); PRINT UdGetItemControl(d, m), \" \"; END;\n"
        "  PRINT ENDL, UdGetTextControl(d, m) = \"" + film + "\", ENDL;\n"
        "  UdSetTextControl(d, m, \"missing.avi\");\n"
        "  PRINT UdGetTextControl(d, m) = \"" + film + "\", ENDL;");
    EXPECT_EQ(outcome.result, 0) << outcome.format();
    // The movie is type 14 and the picture type 13, with -1 as its item value. Four frames end at
    // index 3, so positions 4 and 5 both read back as 3. The last TRUE shows that the failed
    // change to missing.avi kept the film.
    EXPECT_EQ(outcome.output, "14 13 -1\n0 1 2 3 3 3 \nTRUE\nTRUE\n");
}

TEST_F(SkorvaModule, PositionsAndSizesBeyondAnyScreenAreBoundedAsTheScriptGivesThem)
{
    // Windows are made when the process has an application, offscreen here.
    static int argc = 1;
    // QApplication keeps references to argc and argv, so they are static and outlive this function
    // along with the application.
    static char name[] = "skorva_tests";
    static char* argv[] = {name, nullptr};
    // A process may hold only one application, hence the test for an existing one; it is not
    // deleted here, so later tests can use it.
    if (!QApplication::instance()) new QApplication(argc, argv);
    const auto outcome = runMainBody(
        "d",
        "  d := UdNew(2147483647, -2147483647, 2147483647, 2147483647, \"Far\", TRUE);\n"
        "  UdAddEdit(d, 2147483647, 0, 2147483647, 20, \"wide\");\n"
        "  UdAddNumber(d, -2147483647, -2147483647, 2147483647, 2147483647, \"1\", 0, 5);\n"
        "  UdAddSlider(d, 10, 2147483647, -2147483647, 2147483647, 1, 0, 2, TRUE);\n"
        "  PRINT UdCreate(d), ENDL;");
    ASSERT_EQ(outcome.output, "TRUE\n") << outcome.format();
    // The script hands out no pointer to its window, so it is found by its title.
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == "Far") window = top;
    ASSERT_NE(window, nullptr);
    int controls = 0;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->objectName().startsWith("ctl-")) continue;
        ++controls;
        SCOPED_TRACE(child->objectName().toStdString());
        const QRect place = child->geometry();
        // Each stays where its bounded numbers put it, with the size they give (none for a
        // negative one), rather than somewhere a wrapped sum put it.
        EXPECT_LE(std::abs(qint64(place.x())), 1000000 + 90);
        EXPECT_LE(std::abs(qint64(place.y())), 1000000 + 65);
        // Summed in 64 bits so that the check itself cannot overflow. The edit field reaches the
        // limit exactly: 1000000 + 1000000.
        EXPECT_LE(qint64(place.x()) + place.width(), 2000000);
    }
    EXPECT_EQ(controls, 6) << "three controls, the arrows of the number, OK and Cancel";
    const QWidget* edit = window->findChild<QWidget*>(QStringLiteral("ctl-100"));
    ASSERT_NE(edit, nullptr);
    // 2147483647 is cut to 1000000 for both the left edge and the width, while 0 and 20 lie within
    // the bounds and pass unchanged.
    EXPECT_EQ(edit->geometry(), QRect(1000000, 0, 1000000, 20));
    delete window;
}
