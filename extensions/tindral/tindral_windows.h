#pragma once

#include <string>

#include <opencv2/core/mat.hpp>

// The named image windows of scripts and the key wait, on the host's Qt windows. A window is a
// top-level frame sized to its image; showing an image in it copies the pixels, so the image stays
// the script's. Windows stay open until closed by name or until the module is closed (their code
// goes with the module).
//
// Without a display (the console run of the run-time program, or no Qt application in the
// process) nothing is shown: the first time a window name is opened or shown, one line on standard
// error says so, and a key wait returns at once with no key (-1), so a movie plays to its end
// without stopping.
namespace movalt::tindral {

void openWindow(const std::string& name);
void closeWindow(const std::string& name);
void closeAllWindows();
// Shows a BGR image (three 8-bit channels) in the named window, opening it when it is not open.
void showInWindow(const std::string& name, const cv::Mat& image);
// Lets the windows work for up to milliseconds; the code of the last key pressed in one of them
// since the previous wait (27 for Esc), or -1 when none was.
int waitKey(int milliseconds);

}  // namespace movalt::tindral
