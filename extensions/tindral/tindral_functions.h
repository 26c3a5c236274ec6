#pragma once

#include "engine/functions/native_function.h"

// The script functions of the image and movie module. An unknown handle does nothing: procedures
// return quietly, the Bool functions give false and the handle functions -1. No OpenCV error
// leaves a callback: it ends as the function's failure result.
namespace movalt::tindral {

int cvOpenWindow(XUserFunction* node);
int cvCloseWindow(XUserFunction* node);
int cvShowImage(XUserFunction* node);
int cvSaveImage(XUserFunction* node);
int cvOpenImage(XUserFunction* node);
int cvDeleteImage(XUserFunction* node);
int cvOpenMovie(XUserFunction* node);
int cvPlayMovie(XUserFunction* node);
int cvDeleteMovie(XUserFunction* node);
int cvShowMovieFrame(XUserFunction* node);
int cvGetMovieFrame(XUserFunction* node);

}  // namespace movalt::tindral
