#pragma once

#include "designer/core/dialog_document.h"

#include <string>
#include <unordered_map>

#include <QImage>

namespace movalt::designer {

// The pictures of a document's image controls. They are loaded when a caption names a new file,
// never while the window paints, and a file that cannot be loaded is reported once, not at every
// repaint.
class PictureStore {
public:
    // Finds and loads the file of every image control whose caption changed since the last call:
    // the caption as given, else its file name in the current folder, else in the document's
    // folder. The document stays as it is: a caption the user gives is looked for, and gives the
    // control the picture's size, when it is set (setObjectCaption).
    void update(const DialogDocument& document);
    const QImage* pictureOf(const TMyControl& control) const;

private:
    struct Entry {
        std::string caption;
        QImage picture;
        bool found = false;
    };
    std::unordered_map<const TMyControl*, Entry> entries_;
};

}  // namespace movalt::designer
