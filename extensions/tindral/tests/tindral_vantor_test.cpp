// The image and movie module in the real run-time program: the images and the movie are made here
// with OpenCV, a script in the same folder works on them through the module, and what the script
// saved is read back here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "platform/testing/temp_dir.h"
#include "runtime/tests/vantor_process.h"

namespace rt = movalt::runtime::testing;
using movalt::platform::testing::readFile;

namespace {

// With this size the pattern's channels stay within a byte: x * 4 reaches 252, y * 5 reaches 235
// and (x + y) * 2 reaches 220, so no value is clipped.
const cv::Size kFrameSize(64, 48);
constexpr int kFrames = 20;

// Colours that differ in every channel across the image, so that a swapped channel or a row
// offset shows.
cv::Mat patternImage()
{
    cv::Mat image(kFrameSize, CV_8UC3);
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x) image.at<cv::Vec3b>(y, x) = cv::Vec3b(x * 4, y * 5, (x + y) * 2);
    return image;
}

// Frame k is an even grey of 10 k; every frame of MJPEG is a key frame, so seeking is exact.
void writeMovie(const std::filesystem::path& path)
{
    cv::VideoWriter writer(path.string(), cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25,
                           kFrameSize);
    // A fatal assertion leaves only this function, but when it fails during SetUp, GoogleTest
    // skips the test body as well.
    ASSERT_TRUE(writer.isOpened());
    for (int k = 0; k < kFrames; ++k) writer.write(cv::Mat(kFrameSize, CV_8UC3, cv::Scalar::all(10 * k)));
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps image and movie bytes unchanged. The temporary stream is closed at the end
    // of the statement, so the file is complete before a program reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would never
    // reach the end.
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) text.replace(at, what.size(), with);
    return text;
}

class TindralInVantor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resolves symbolic links in the temporary path, so the tests and the program work with
        // the real folder.
        folder_ = std::filesystem::canonical(work_.path());
        ASSERT_TRUE(cv::imwrite((folder_ / "picture.png").string(), patternImage()));
        ASSERT_TRUE(cv::imwrite((folder_ / "picture.bmp").string(), patternImage()));
        ASSERT_TRUE(cv::imwrite((folder_ / "picture.jpg").string(), patternImage()));
        writeMovie(folder_ / "movie.avi");
    }

    rt::ProgramRun run(const std::string& script)
    {
        // The directive takes the first line, so each test's script can call the module without
        // loading it.
        writeBytes(folder_ / "script.kzs", "#use \"tindral\"\n" + script);
        // The program runs in the folder of the images, which lets the scripts use bare file
        // names.
        return rt::runProgram(rt::vantorProgram(), {{"--console", "script.kzs"}, folder_, home_.environment()});
    }

    // Gives three channels of 8 bits whatever the format, and an empty image if the file is
    // missing or unreadable.
    cv::Mat read(const std::string& name) { return cv::imread((folder_ / name).string(), cv::IMREAD_COLOR); }

    static bool equal(const cv::Mat& a, const cv::Mat& b)
    {
        // Size and type are compared first because cv::norm throws when they differ. The infinity
        // norm is the largest difference in a single channel, so 0 means identical pixels. Empty
        // images never count as equal, so two failed reads cannot pass.
        return !a.empty() && a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
    }

    movalt::platform::testing::TempDir work_;
    rt::IsolatedHome home_;
    std::filesystem::path folder_;
};

TEST_F(TindralInVantor, SavesImagesOfEveryFormatAndReadsThemBackEqual)
{
    const rt::ProgramRun result = run(R"(
PROCEDURE Main()
  VAR png, jpg, bmp, again;
  png := cvOpenImage("picture.png");
  jpg := cvOpenImage("picture.jpg");
  bmp := cvOpenImage("picture.bmp");
  PRINT png, " ", jpg, " ", bmp, ENDL;
  cvSaveImage(png, "png_as.bmp");
  cvSaveImage(jpg, "jpg_as.png");
  cvSaveImage(bmp, "bmp_as.png");
  cvSaveImage(png, "png_as.jpg");
  again := cvOpenImage("png_as.bmp");
  cvSaveImage(again, "png_round.png");
  cvDeleteImage(png);
  PRINT again, " ", cvOpenImage("png_round.png"), " ", cvOpenImage("png_as.jpg"), ENDL;
  cvShowImage(jpg, "view");
  cvShowImage(bmp, "view");
  cvSaveImage(jpg, "jpg_after_show.png");
END;
)");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // Images are numbered from 0 in the order they are opened. The number of the deleted png is
    // not given out again: the next image is 5, not 0.
    EXPECT_EQ(result.output, "0 1 2\n3 4 5\n");
    // Without a display the window says once that it shows nothing.
    EXPECT_EQ(result.errors, "tindral: no display, window \"view\" shows nothing\n");
    const cv::Mat pattern = patternImage();
    EXPECT_TRUE(equal(read("png_as.bmp"), pattern));
    EXPECT_TRUE(equal(read("bmp_as.png"), pattern));
    EXPECT_TRUE(equal(read("png_round.png"), pattern));
    // JPEG loses detail, so the copy is compared with the decoded picture.jpg and not with the
    // pattern.
    EXPECT_TRUE(equal(read("jpg_as.png"), read("picture.jpg")));
    // Showing an image must leave its pixels as they were.
    EXPECT_TRUE(equal(read("jpg_after_show.png"), read("picture.jpg")));
    // This file was compressed from the exact pattern, so only a bounded difference per channel
    // can be asked for.
    EXPECT_LT(cv::norm(read("png_as.jpg"), pattern, cv::NORM_INF), 40) << "a JPEG of the pattern";
}

TEST_F(TindralInVantor, StepsGrabsAndPlaysAMovie)
{
    const rt::ProgramRun result = run(R"(
FUNCTION Remaining(m)
  VAR n;
  n := 0;
  WHILE cvShowMovieFrame(m, "movie") DO n := n + 1; END;
  RETURN n;
END;

PROCEDURE Main()
  VAR m, frame;
  m := cvOpenMovie("movie.avi");
  PRINT "movie ", m, " frames ", Remaining(m), ENDL;
  frame := cvGetMovieFrame(m, 10);
  PRINT "frame image ", frame, " then ", Remaining(m), ENDL;
  cvSaveImage(frame, "frame10.png");
  PRINT "play at end ", cvPlayMovie(m, "movie"), " then ", Remaining(m), ENDL;
  frame := cvGetMovieFrame(m, 3);
  PRINT "play ", cvPlayMovie(m, "movie"), " then ", Remaining(m), ENDL;
  PRINT "past the end ", cvGetMovieFrame(m, 99), ENDL;
  cvSaveImage(cvGetMovieFrame(m, 19), "frame19.png");
  cvDeleteMovie(m);
  PRINT "deleted ", cvShowMovieFrame(m, "movie"), " ", cvPlayMovie(m, "movie"), " ", cvGetMovieFrame(m, 0), ENDL;
  PRINT "next movie ", cvOpenMovie("movie.avi"), ENDL;
END;
)");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // Grabbing frame 10 leaves the movie behind it, so frames 11 to 19 remain, which makes 9.
    // Playing at the end succeeds and leaves nothing to show. Playing after frame 3 was grabbed
    // leaves all 20 to show again, not the 16 that followed it. Images and movies are numbered
    // separately, hence frame image 0 beside movie 0, and a deleted movie's number is not reused.
    EXPECT_EQ(result.output,
              "movie 0 frames 20\n"
              "frame image 0 then 9\n"
              "play at end TRUE then 0\n"
              "play TRUE then 20\n"
              "past the end -1\n"
              "deleted FALSE FALSE -1\n"
              "next movie 1\n");
    // Frame k has grey 10 k, so frame 10 gives 100 and frame 19, the last one, gives 190.
    for (const auto& [name, grey] : {std::pair{"frame10.png", 100}, std::pair{"frame19.png", 190}}) {
        const cv::Mat frame = read(name);
        // Must hold before the pixel is read: an empty image has no row 20.
        ASSERT_EQ(frame.size(), kFrameSize) << name;
        const cv::Vec3b pixel = frame.at<cv::Vec3b>(20, 30);
        // The tolerance of 3 allows for the loss in MJPEG, while neighbouring frames lie 10 apart
        // and cannot be mistaken for each other.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], grey, 3) << name;
    }
}

// Files that are not what their names say: the module's failure results, and the program goes on.
TEST_F(TindralInVantor, RefusesBrokenImagesAndMovies)
{
    const std::string png = readFile(folder_ / "picture.png");
    const std::string movie = readFile(folder_ / "movie.avi");
    // The first half keeps the start of a real PNG, so the file is recognised but its data breaks
    // off.
    writeBytes(folder_ / "truncated.png", png.substr(0, png.size() / 2));
    writeBytes(folder_ / "truncated.avi", movie.substr(0, 600));
    // Both codes have four characters, so sizes and offsets inside the file stay valid and only
    // the codec is unknown.
    writeBytes(folder_ / "unknown_codec.avi", replaceAll(movie, "MJPG", "QZXW"));
    const rt::ProgramRun result = run(R"(
PROCEDURE Main()
  VAR m;
  PRINT cvOpenImage("truncated.png"), " ", cvOpenImage("movie.avi"), ENDL;
  m := cvOpenMovie("truncated.avi");
  PRINT m < 0 OR NOT cvShowMovieFrame(m, "w"), ENDL;
  m := cvOpenMovie("unknown_codec.avi");
  PRINT m < 0 OR NOT cvShowMovieFrame(m, "w"), " ", cvGetMovieFrame(m, 0), ENDL;
  PRINT "image ", cvOpenImage("picture.png"), ENDL;
  cvSaveImage(0, "picture.xyz");
  cvSaveImage(0, "no_such_folder/picture.png");
  m := cvOpenMovie("movie.avi");
  PRINT "before the start ", cvGetMovieFrame(m, -5), " ", cvGetMovieFrame(m, 2147483647), ENDL;
END;
)");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // A broken movie may be refused on opening or open without giving a frame; the script accepts
    // either, so both print TRUE. The good picture then gets number 0, so the failed opens used up
    // none. Positions far outside the movie, -5 and the largest 32-bit integer, give -1.
    EXPECT_EQ(result.output, "-1 -1\nTRUE\nTRUE -1\nimage 0\nbefore the start -1 -1\n");
    // A save that cannot happen is told, not passed over.
    EXPECT_NE(result.errors.find("The image could not be saved to picture.xyz."), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("The image could not be saved to no_such_folder/picture.png."), std::string::npos);
    // The failed save must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "picture.xyz"));
}

}  // namespace
