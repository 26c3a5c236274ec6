#pragma once

#include <array>

#include <QIcon>
#include <QPixmap>

class QStyle;

namespace movalt::toolkit {

// The eight pictures of the browser's tree (TreeImage order), drawn from the style's folder and
// file icons with a mark for C3D files, read-only files, the selected file and filter matches.
std::array<QPixmap, 8> treeImages(const QStyle& style);

}  // namespace movalt::toolkit
