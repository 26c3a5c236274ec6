// The module's table, and its image windows in a process with a Qt application (on the offscreen
// platform): what a window shows, and Esc stopping a movie where it stands.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "extensions/testing/module_scripts.h"
#include "extensions/testing/module_test.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace {

using movalt::extensions::testing::runMainBody;

QLabel* windowTitled(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == title) return qobject_cast<QLabel*>(widget);
    return nullptr;
}

class TindralWindows : public movalt::extensions::testing::ModuleTest {
protected:
    static void SetUpTestSuite()
    {
        movalt::toolkit::testing::qtApplication();
        ModuleTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        ModuleTest::SetUp();
        cv::Mat image(48, 64, CV_8UC3, cv::Scalar(10, 20, 30));
        image.at<cv::Vec3b>(20, 30) = cv::Vec3b(200, 100, 50);
        ASSERT_TRUE(cv::imwrite(path("picture.png"), image));
        cv::VideoWriter writer(path("movie.avi"), cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                               25, cv::Size(64, 48));
        ASSERT_TRUE(writer.isOpened());
        for (int k = 0; k < 5; ++k) writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(40 * k)));
    }

    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

    movalt::platform::testing::TempDir folder_;
};

TEST_F(TindralWindows, RegistersItsElevenFunctionsWithTheirUsageTexts)
{
    struct Expected {
        const char* name;
        int32_t arguments;
        int32_t procedure;
        const char* usage;
    };
    const Expected expected[] = {
        {"cvOpenWindow", 1, 1, "cvOpenWindow(WindowName)"},
        {"cvCloseWindow", 1, 1, "cvCloseWindow(WindowName)"},
        {"cvShowImage", 2, 1, "cvShowImage(ImageHandle, WindowNam)"},
        {"cvSaveImage", 2, 1, "cvSaveImage(ImageHandle, FileName)"},
        {"cvOpenImage", 1, 0, "ImageHandle := cvOpenImage(FileName)"},
        {"cvDeleteImage", 1, 1, "cvDeleteImage(ImageHandle)"},
        {"cvOpenMovie", 1, 0, " MovieHandle := cvOpenMovie(FileName)"},
        {"cvPlayMovie", 2, 0, "var ok := cvPlayMovie(MovieHandle)"},
        {"cvDeleteMovie", 1, 1, "cvDeleteMovie(MovieHandle)"},
        {"cvShowMovieFrame", 2, 0, "ok := cvShowMovieFrame(MovieHandle, WindowName)"},
        {"cvGetMovieFrame", 2, 0, " ImageHandle := cvGetMovieFrame(MovieHandle, FrameNumber)"},
    };
    const auto entries = module().exportedEntries();
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].argumentCount, expected[i].arguments);
        EXPECT_EQ(entries[i].procedure, expected[i].procedure);
        EXPECT_EQ(entries[i].usage, expected[i].usage);
    }
}

TEST_F(TindralWindows, ShowsAnImageAtItsSizeInItsColours)
{
    const auto outcome = runMainBody("h", "h := cvOpenImage(\"" + path("picture.png") + "\");\n"
                                          "cvShowImage(h, \"view\");\n");
    EXPECT_TRUE(outcome.boxes.empty());
    QLabel* window = windowTitled("view");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(64, 48));
    const QImage shown = window->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(30, 20), QColor(50, 100, 200)) << "blue, green, red in the file";
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(30, 20, 10));

    runMainBody("unused", "cvCloseWindow(\"view\");\n");
    EXPECT_EQ(windowTitled("view"), nullptr);
}

TEST_F(TindralWindows, EscStopsPlayingWhereTheMovieStands)
{
    runMainBody("unused", "cvOpenWindow(\"movie\");\n");
    QLabel* window = windowTitled("movie");
    ASSERT_NE(window, nullptr);
    // Waiting for the first key wait of the playback, which stops it at once; played to its end, the
    // movie would stand at its start again.
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    const auto outcome = runMainBody("m, n, ok",
                                     "m := cvOpenMovie(\"" + path("movie.avi") + "\");\n"
                                     "cvShowMovieFrame(m, \"movie\");\n"
                                     "cvShowMovieFrame(m, \"movie\");\n"
                                     "ok := cvPlayMovie(m, \"movie\");\n"
                                     "n := 0;\n"
                                     "WHILE cvShowMovieFrame(m, \"movie\") DO n := n + 1; END;\n"
                                     "PRINT ok, \" \", n, \" \", cvPlayMovie(m, \"movie\");\n");
    EXPECT_EQ(outcome.output, "TRUE 3 TRUE");
    EXPECT_EQ(window->size(), QSize(64, 48));
    runMainBody("unused", "cvCloseWindow(\"movie\");\n");
}

}  // namespace
