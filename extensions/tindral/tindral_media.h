#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <opencv2/core/mat.hpp>

// The images and movies that scripts name by handles. Each kind has its own counter from 0, and a
// handle is never given twice while the module stays initialised, so a stale handle of a deleted
// image can never reach a newer one. Nothing here throws: OpenCV's errors come back as the failure
// results below.
namespace movalt::tindral {

// Drops every image and movie and sets both counters back to 0.
void resetMedia();

// Loads a colour image (three 8-bit channels, as stored: no turn by its orientation tag); its new
// handle, or -1 when the file cannot be read as an image.
int32_t openImage(const std::string& path);
// The image of that handle, or null.
const cv::Mat* findImage(int32_t handle);
// Writes the image in the format of the path's extension; false when that failed.
bool saveImage(const cv::Mat& image, const std::string& path);
void deleteImage(int32_t handle);

// Opens a movie file; its new handle, or -1 when it is no movie that can be read.
int32_t openMovie(const std::string& path);
bool movieExists(int32_t handle);
// The movie's next frame, or nothing at its end (or for an unknown handle).
std::optional<cv::Mat> nextFrame(int32_t handle);
// Sets the movie's position to a frame number; false when the movie refused it.
bool seekMovie(int32_t handle, int32_t frame);
// A copy of the frame at that number as a new image; its handle, or -1 (also for a number before
// the first frame). The movie stands after it.
int32_t grabFrameImage(int32_t handle, int32_t frame);
void deleteMovie(int32_t handle);

}  // namespace movalt::tindral
