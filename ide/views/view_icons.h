#pragma once

#include <QIcon>

namespace movalt::ide {

// The 16x16 pictures of the information tree and the debugger list, by image number: 0-10 one per
// value type code, then file, module, function and the marks of errors, warnings, breakpoints,
// bookmarks and spies.
enum ViewImage {
    ImageFile = 11,
    ImageBreakpoint = 12,
    ImageBookmark = 13,
    ImageFunction = 14,
    ImageSpy = 15,
    ImageWarning = 16,
    ImageError = 17,
    ImageModule = 10,
};

QIcon viewIcon(int image);

}  // namespace movalt::ide
