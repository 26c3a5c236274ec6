#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QImage>

namespace movalt::skorva {

// The film of a movie control, read through OpenCV's video input: the file a script names is found
// as an image control finds its file, and the control shows one frame at a time, chosen by its
// position (the control's numeric value).
class MovieFile {
public:
    explicit MovieFile(std::string sourceFolder);
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    // Opens the file found for name and reads its first frame. A file that cannot be found or
    // opened leaves the previous film; false then.
    bool open(const std::string& name);
    // The path of the film open, empty when none.
    const std::string& fileName() const { return fileName_; }
    int32_t frameCount() const { return frameCount_; }
    double framesPerSecond() const { return framesPerSecond_; }
    int32_t position() const { return position_; }
    // Shows frame index (clamped to the film); false when there is no film or the frame cannot be
    // read, the previous frame then staying.
    bool seek(int32_t index);
    const QImage& frame() const { return frame_; }

private:
    struct Capture;
    std::string sourceFolder_;
    std::unique_ptr<Capture> capture_;
    std::string fileName_;
    int32_t frameCount_ = 0;
    double framesPerSecond_ = 0;
    int32_t position_ = 0;
    QImage frame_;
};

}  // namespace movalt::skorva
