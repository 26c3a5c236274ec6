#include "extensions/skorva/movie_file.h"

#include <algorithm>

#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <opencv2/videoio/registry.hpp>

#include "extensions/skorva/image_file.h"

namespace movalt::skorva {

struct MovieFile::Capture {
    cv::VideoCapture video;
};

namespace {

// OpenCV frames are BGR; the copy owns its pixels once the capture reads the next frame.
QImage toImage(const cv::Mat& frame)
{
    cv::Mat rgb;
    if (frame.channels() == 1)
        cv::cvtColor(frame, rgb, cv::COLOR_GRAY2RGB);
    else if (frame.channels() == 4)
        cv::cvtColor(frame, rgb, cv::COLOR_BGRA2RGB);
    else
        cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
    return QImage(rgb.data, rgb.cols, rgb.rows, static_cast<qsizetype>(rgb.step), QImage::Format_RGB888).copy();
}

}  // namespace

MovieFile::MovieFile(std::string sourceFolder) : sourceFolder_(std::move(sourceFolder)) {}

MovieFile::~MovieFile() = default;

bool MovieFile::open(const std::string& name)
{
    const std::string path = findControlFile(name, sourceFolder_);
    if (path.empty()) return false;
    try {
        // A file that is no film is said by the result alone, not by OpenCV's log on standard error.
        cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
        auto capture = std::make_unique<Capture>();
        // FFmpeg reads every common film; the other back ends only where it is missing.
        const int backEnd = cv::videoio_registry::hasBackend(cv::CAP_FFMPEG) ? cv::CAP_FFMPEG : cv::CAP_ANY;
        if (!capture->video.open(path, backEnd)) return false;
        cv::Mat first;
        if (!capture->video.read(first) || first.empty()) return false;
        capture_ = std::move(capture);
        fileName_ = path;
        frameCount_ = std::max(1, static_cast<int32_t>(capture_->video.get(cv::CAP_PROP_FRAME_COUNT)));
        framesPerSecond_ = capture_->video.get(cv::CAP_PROP_FPS);
        position_ = 0;
        frame_ = toImage(first);
        return true;
    } catch (const cv::Exception&) {
        return false;
    }
}

bool MovieFile::seek(int32_t index)
{
    if (!capture_) return false;
    index = std::clamp(index, 0, frameCount_ - 1);
    try {
        // Reading on from the frame shown is exact; a jump asks the container to seek.
        if (index != position_ + 1) capture_->video.set(cv::CAP_PROP_POS_FRAMES, index);
        cv::Mat frame;
        if (!capture_->video.read(frame) || frame.empty()) return false;
        frame_ = toImage(frame);
        position_ = index;
        return true;
    } catch (const cv::Exception&) {
        return false;
    }
}

}  // namespace movalt::skorva
