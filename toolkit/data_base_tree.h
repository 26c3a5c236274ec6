#pragma once

#include <memory>
#include <string>
#include <vector>

namespace movalt::toolkit {

// The pictures of the browser's tree, in the order of its image strip.
enum TreeImage : int {
    ImageFolderClosed = 0,
    ImageFolderOpen = 1,
    ImageC3D = 2,
    ImageSelected = 3,
    ImageC3DReadOnly = 4,
    ImageOther = 5,
    ImageOtherReadOnly = 6,
    ImageFound = 7,
};

// One folder or file of the browser's tree. The full path is kept beside the label so that a
// label holding date and size never has to be taken apart again.
struct DataBaseNode {
    std::string label;
    std::string path;  // folders end with '/'
    bool folder = false;
    int image = ImageFolderClosed;
    // A folder that could not be listed: its reason.
    std::string error;
    DataBaseNode* parent = nullptr;
    int row = 0;  // index among the parent's children
    std::vector<std::unique_ptr<DataBaseNode>> children;

    DataBaseNode* append(std::unique_ptr<DataBaseNode> child);
    // Removes a child and renumbers the rows after it.
    void remove(const DataBaseNode* child);
    // Children in label order (without regard to case) at every level.
    void sortChildren();
};

}  // namespace movalt::toolkit
