// The image and movie module's table and its answers to the skeleton.
#include <opencv2/core/utils/logger.hpp>

#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/tindral/tindral_functions.h"
#include "extensions/tindral/tindral_media.h"
#include "extensions/tindral/tindral_windows.h"

const int32_t kModuleCapacity = 11;

void ModuleInitLibrary()
{
    using namespace movalt::tindral;
    // Scripts learn of a file that cannot be read from the results; OpenCV's own log lines would
    // only put its internals on the user's console.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    resetMedia();
    AddExtProcedure("cvOpenWindow", "cvOpenWindow(WindowName)", cvOpenWindow, 1);
    AddExtProcedure("cvCloseWindow", "cvCloseWindow(WindowName)", cvCloseWindow, 1);
    AddExtProcedure("cvShowImage", "cvShowImage(ImageHandle, WindowNam)", cvShowImage, 2);
    AddExtProcedure("cvSaveImage", "cvSaveImage(ImageHandle, FileName)", cvSaveImage, 2);
    AddExtFunction("cvOpenImage", "ImageHandle := cvOpenImage(FileName)", cvOpenImage, 1, 0);
    AddExtProcedure("cvDeleteImage", "cvDeleteImage(ImageHandle)", cvDeleteImage, 1);
    AddExtFunction("cvOpenMovie", " MovieHandle := cvOpenMovie(FileName)", cvOpenMovie, 1, 0);
    AddExtFunction("cvPlayMovie", "var ok := cvPlayMovie(MovieHandle)", cvPlayMovie, 2, 0);
    AddExtProcedure("cvDeleteMovie", "cvDeleteMovie(MovieHandle)", cvDeleteMovie, 1);
    AddExtFunction("cvShowMovieFrame", "ok := cvShowMovieFrame(MovieHandle, WindowName)", cvShowMovieFrame, 2, 0);
    AddExtFunction("cvGetMovieFrame", " ImageHandle := cvGetMovieFrame(MovieHandle, FrameNumber)", cvGetMovieFrame, 2,
                   0);
}

void ModuleCloseLibrary()
{
    movalt::tindral::resetMedia();
    movalt::tindral::closeAllWindows();
}

const char* ModuleDisplayName()
{
    return "OpenCV Interface for Movalt, version 0.2";
}

const char* ModuleHelpFile()
{
    return "tindral.html";
}
