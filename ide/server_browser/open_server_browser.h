#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace movalt::ide {

// Opens the automation server browser modally over the standard server registry, remembering its
// server text and filters for the program run. Pasted code goes to the clipboard, then pasted is
// called (the active script takes it). Returns the code pasted last, or an empty text.
QString openServerBrowser(QWidget* parent, std::function<void()> pasted);

}  // namespace movalt::ide
