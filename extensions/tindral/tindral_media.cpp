#include "extensions/tindral/tindral_media.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

namespace movalt::tindral {

namespace {

struct ImageEntry {
    int32_t handle;
    cv::Mat image;
};

struct MovieEntry {
    int32_t handle;
    std::unique_ptr<cv::VideoCapture> capture;
};

std::vector<ImageEntry> images;
std::vector<MovieEntry> movies;
int32_t nextImageHandle = 0;
int32_t nextMovieHandle = 0;

template <typename Entry>
auto entryWith(std::vector<Entry>& entries, int32_t handle)
{
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.handle == handle; });
}

cv::VideoCapture* findCapture(int32_t handle)
{
    auto entry = entryWith(movies, handle);
    return entry == movies.end() ? nullptr : entry->capture.get();
}

int32_t keepImage(cv::Mat image)
{
    images.push_back({nextImageHandle, std::move(image)});
    return nextImageHandle++;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void resetMedia()
{
    images.clear();
    movies.clear();
    nextImageHandle = 0;
    nextMovieHandle = 0;
}

int32_t openImage(const std::string& path)
{
    try {
        cv::Mat image = cv::imread(path, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
        if (image.empty()) return -1;
        return keepImage(std::move(image));
    } catch (const std::exception&) {
        return -1;
    }
}

const cv::Mat* findImage(int32_t handle)
{
    auto entry = entryWith(images, handle);
    return entry == images.end() ? nullptr : &entry->image;
}

bool saveImage(const cv::Mat& image, const std::string& path)
{
    try {
        return cv::imwrite(path, image);
    } catch (const std::exception&) {
        return false;  // no writer for the extension, or the codec refused the image
    }
}

void deleteImage(int32_t handle)
{
    auto entry = entryWith(images, handle);
    if (entry != images.end()) images.erase(entry);
}

int32_t openMovie(const std::string& path)
{
    // Only files: the default back-end would also take the text as a camera address or a media
    // pipeline, which could start anything the pipeline elements can do.
    if (!isRegularFile(path)) return -1;
    try {
        for (int backend : {cv::CAP_FFMPEG, cv::CAP_OPENCV_MJPEG}) {
            auto capture = std::make_unique<cv::VideoCapture>();
            if (capture->open(path, backend) && capture->isOpened()) {
                movies.push_back({nextMovieHandle, std::move(capture)});
                return nextMovieHandle++;
            }
        }
    } catch (const std::exception&) {
    }
    return -1;
}

bool movieExists(int32_t handle)
{
    return findCapture(handle) != nullptr;
}

std::optional<cv::Mat> nextFrame(int32_t handle)
{
    cv::VideoCapture* capture = findCapture(handle);
    if (!capture) return std::nullopt;
    try {
        cv::Mat frame;
        if (!capture->grab() || !capture->retrieve(frame) || frame.empty()) return std::nullopt;
        return frame;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool seekMovie(int32_t handle, int32_t frame)
{
    cv::VideoCapture* capture = findCapture(handle);
    if (!capture) return false;
    try {
        return capture->set(cv::CAP_PROP_POS_FRAMES, frame);
    } catch (const std::exception&) {
        return false;
    }
}

int32_t grabFrameImage(int32_t handle, int32_t frame)
{
    // A movie has no frame before its first; the decoder would quietly give the first instead.
    if (!movieExists(handle) || frame < 0) return -1;
    seekMovie(handle, frame);
    std::optional<cv::Mat> grabbed = nextFrame(handle);
    // The capture reuses its frame buffer, so the image keeps a copy of its own.
    return grabbed ? keepImage(grabbed->clone()) : -1;
}

void deleteMovie(int32_t handle)
{
    auto entry = entryWith(movies, handle);
    if (entry != movies.end()) movies.erase(entry);
}

}  // namespace movalt::tindral
