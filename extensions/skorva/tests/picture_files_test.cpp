// Image and movie controls read the files made here: pictures in PNG, JPEG and BMP, and a film
// written with OpenCV's writer (MJPG in AVI), stepped through frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "extensions/skorva/image_file.h"
#include "extensions/skorva/movie_file.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::skorva;
using movalt::platform::testing::TempDir;

namespace {

// Colours far enough apart to survive JPEG compression.
bool near(QRgb pixel, QColor colour)
{
    // The limit is strict and holds for each channel by itself: against Qt::green (0, 255, 0) a
    // pixel passes with green above 215 and with red and blue below 40.
    return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40 &&
           std::abs(qBlue(pixel) - colour.blue()) < 40;
}

QImage picture(QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Restores the current folder afterwards.
class InFolder {
public:
    // saved_ is filled in the initializer list, before the body changes folder; taken later it
    // would hold the new folder.
    explicit InFolder(const std::filesystem::path& folder) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // Runs also when an ASSERT leaves the test early, so later tests in the process start from the
    // old folder.
    ~InFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

}  // namespace

TEST(ImageFile, ReadsPngJpegAndBmpAndKeepsThePictureWhenAFileFails)
{
    const TempDir folder;
    const struct {
        const char* name;
        const char* format;
        QColor colour;
    } files[] = {{"red.png", "PNG", Qt::red}, {"green.jpg", "JPEG", Qt::green}, {"blue.bmp", "BMP", Qt::blue}};
    // One ImageFile serves the whole test, so each load replaces the picture before it and the
    // failing loads meet a picture already held.
    ImageFile image("");
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = (folder.path() / file.name).string();
        ASSERT_TRUE(picture(file.colour).save(QString::fromStdString(path), file.format));
        ASSERT_TRUE(image.load(path));
        EXPECT_EQ(image.image().size(), QSize(40, 30));
        EXPECT_TRUE(near(image.image().pixel(20, 15), file.colour));
    }
    // A PNG signature followed by plain text: a check of the first bytes alone would accept this
    // file.
    const std::string corrupt = folder.write("broken.png", "\x89PNG\r\n\x1a\n and then nothing").string();
    EXPECT_FALSE(image.load(corrupt));
    EXPECT_FALSE(image.load((folder.path() / "missing.bmp").string()));
    EXPECT_FALSE(image.load(""));
    // Blue is the last row of the table, hence the picture that the three failed loads must leave
    // untouched.
    EXPECT_TRUE(near(image.image().pixel(20, 15), Qt::blue)) << "the last good picture stays";
}

TEST(ImageFile, FindsTheFileInTheCurrentFolderThenBesideTheScript)
{
    const TempDir current, script;
    ASSERT_TRUE(picture(Qt::red).save(QString::fromStdString((current.path() / "here.png").string())));
    ASSERT_TRUE(picture(Qt::green).save(QString::fromStdString((script.path() / "there.png").string())));
    // Declared after the two TempDirs and so destroyed before them: the process has left the
    // folder by the time its TempDir goes.
    const InFolder inCurrent(current.path());
    ImageFile image(script.path().string() + "/");
    // Here the name must be cut at a backslash. here.png lies in the current folder alone and
    // there.png beside the script alone, so each load proves one of the two places.
    EXPECT_TRUE(image.load("C:\\Data\\elsewhere\\here.png")) << "a Windows path of another machine";
    EXPECT_TRUE(near(image.image().pixel(0, 0), Qt::red));
    EXPECT_TRUE(image.load("/no/such/folder/there.png"));
    EXPECT_TRUE(near(image.image().pixel(0, 0), Qt::green));
    EXPECT_EQ(findControlFile("nowhere.png", script.path().string() + "/"), "");
}

TEST(MovieFile, PlaysAFilmWrittenHereFrameByFrame)
{
    const TempDir folder;
    const std::string path = (folder.path() / "walk.avi").string();
    const cv::Scalar colours[] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}, {0, 0, 0}};  // BGR
    {
        // The writer has a block of its own because its destructor closes the file; without that,
        // open below could meet an unfinished film.
        cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, cv::Size(64, 48));
        ASSERT_TRUE(writer.isOpened()) << "OpenCV cannot write MJPG in AVI here";
        // cv::Mat takes rows before columns, 48 by 64, whereas cv::Size above takes width before
        // height.
        for (const cv::Scalar& colour : colours) writer.write(cv::Mat(48, 64, CV_8UC3, colour));
    }
    MovieFile movie("");
    ASSERT_TRUE(movie.open(path));
    EXPECT_EQ(movie.fileName(), path);
    EXPECT_EQ(movie.frameCount(), 5);
    EXPECT_DOUBLE_EQ(movie.framesPerSecond(), 25.0);
    // Same order as colours above, where blue comes first within a scalar: {0, 0, 255} there is
    // red here.
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::black};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(movie.seek(i));
        EXPECT_EQ(movie.position(), i);
        EXPECT_EQ(movie.frame().size(), QSize(64, 48));
        EXPECT_TRUE(near(movie.frame().pixel(32, 24), expected[i]));
    }
    ASSERT_TRUE(movie.seek(1)) << "back to an earlier frame";
    EXPECT_TRUE(near(movie.frame().pixel(32, 24), Qt::green));
    // Seeking too far succeeds and is held to the last index, 5 - 1 = 4.
    EXPECT_TRUE(movie.seek(99));
    EXPECT_EQ(movie.position(), 4) << "a frame beyond the film shows the last";

    EXPECT_FALSE(movie.open(folder.write("notafilm.avi", "RIFF....AVI junk").string()));
    EXPECT_FALSE(movie.open((folder.path() / "missing.avi").string()));
    EXPECT_EQ(movie.fileName(), path) << "a film that cannot be opened leaves the one open";
    MovieFile none("");
    EXPECT_FALSE(none.seek(0));
    EXPECT_TRUE(none.frame().isNull());
}
