#pragma once

#include <string>

#include <QImage>

namespace movalt::skorva {

// Where an image or movie control finds the file a script names: the name as given when that file
// can be read; otherwise its name and extension in the current folder, then in the running script's
// folder (sourceFolder, ending in '/'). Back slashes count as folder separators. Empty when none
// can be read.
std::string findControlFile(const std::string& name, const std::string& sourceFolder);

// The picture of an image control: PNG, JPEG, BMP and the other formats Qt reads.
class ImageFile {
public:
    explicit ImageFile(std::string sourceFolder) : sourceFolder_(std::move(sourceFolder)) {}

    // Loads the file found for name. A file that cannot be found or read leaves the previous
    // picture; false then.
    bool load(const std::string& name);
    const QImage& image() const { return image_; }

private:
    std::string sourceFolder_;
    QImage image_;
};

}  // namespace movalt::skorva
