#include "extensions/tindral/tindral_functions.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/host_link.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skeleton/module_arguments.h"
#include "extensions/tindral/tindral_media.h"
#include "extensions/tindral/tindral_windows.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

namespace movalt::tindral {

namespace {

using extensions::numberArgument;
using extensions::stringArgument;

constexpr int kEscape = 27;

// Runs a callback's work after its failure result is set, so that an error thrown inside the
// libraries ends as that result instead of unwinding into the interpreter.
template <typename Work>
void guarded(Work&& work)
{
    try {
        work();
    } catch (const std::exception&) {
    }
}

void setNil(XUserFunction* node)
{
    node->ResultAs<CNil>(CType::NilCode);
}

// A save that did not happen would otherwise pass unnoticed, and the user would look for a file
// that is not there.
void tellSaveFailed(const std::string& path)
{
    platform::HostApplication* owner = ExtParentWindow() ? GetAppPointer() : nullptr;
    platform::ui().messageBox("The image could not be saved to " + path + ".", "OpenCV Interface",
                              platform::mb::IconWarning, owner);
}

}  // namespace

int cvOpenWindow(XUserFunction* node)
{
    setNil(node);
    const CString* window = stringArgument(node, 0);
    if (!window) return 1;
    guarded([&] { openWindow(std::string(window->text())); });
    return 0;
}

int cvCloseWindow(XUserFunction* node)
{
    setNil(node);
    const CString* window = stringArgument(node, 0);
    if (!window) return 1;
    guarded([&] { closeWindow(std::string(window->text())); });
    return 0;
}

int cvShowImage(XUserFunction* node)
{
    setNil(node);
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    const CString* window = stringArgument(node, 1);
    if (!window) return 1;
    guarded([&] {
        if (const cv::Mat* image = findImage(handle->value())) showInWindow(std::string(window->text()), *image);
    });
    return 0;
}

int cvSaveImage(XUserFunction* node)
{
    setNil(node);
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    const CString* path = stringArgument(node, 1);
    if (!path) return 1;
    const cv::Mat* image = findImage(handle->value());
    if (image && !saveImage(*image, std::string(path->text()))) tellSaveFailed(std::string(path->text()));
    return 0;
}

int cvOpenImage(XUserFunction* node)
{
    const CString* path = stringArgument(node, 0);
    if (!path) return 1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(openImage(std::string(path->text())));
    return 0;
}

int cvDeleteImage(XUserFunction* node)
{
    setNil(node);
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    deleteImage(handle->value());
    return 0;
}

int cvOpenMovie(XUserFunction* node)
{
    const CString* path = stringArgument(node, 0);
    if (!path) return 1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(openMovie(std::string(path->text())));
    return 0;
}

int cvPlayMovie(XUserFunction* node)
{
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    const CString* window = stringArgument(node, 1);
    if (!window) return 1;
    CBool& result = node->ResultAs<CBool>(CType::BoolCode);
    result.setValue(0);
    guarded([&] {
        const int32_t movie = handle->value();
        if (!movieExists(movie)) return;
        const std::string name(window->text());
        bool shown = false;
        for (;;) {
            // Esc leaves the movie where it stopped, so that single frames can go on from there.
            if (waitKey(1) == kEscape) {
                result.setValue(1);
                return;
            }
            std::optional<cv::Mat> frame = nextFrame(movie);
            if (!frame) break;
            showInWindow(name, *frame);
            shown = true;
        }
        if (shown) seekMovie(movie, 0);
        result.setValue(1);
    });
    return 0;
}

int cvDeleteMovie(XUserFunction* node)
{
    setNil(node);
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    deleteMovie(handle->value());
    return 0;
}

int cvShowMovieFrame(XUserFunction* node)
{
    const CLong* handle = numberArgument(node, 0);
    if (!handle) return 1;
    const CString* window = stringArgument(node, 1);
    if (!window) return 1;
    CBool& result = node->ResultAs<CBool>(CType::BoolCode);
    result.setValue(0);
    guarded([&] {
        std::optional<cv::Mat> frame = nextFrame(handle->value());
        if (!frame) return;
        showInWindow(std::string(window->text()), *frame);
        result.setValue(1);
    });
    return 0;
}

int cvGetMovieFrame(XUserFunction* node)
{
    const CLong* movie = numberArgument(node, 0);
    if (!movie) return 1;
    const CLong* frame = numberArgument(node, 1);
    if (!frame) return 1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(grabFrameImage(movie->value(), frame->value()));
    return 0;
}

}  // namespace movalt::tindral
