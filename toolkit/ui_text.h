#pragma once

#include <functional>

#include <QString>

#include "platform/language.h"

class QObject;

namespace movalt::toolkit {

using platform::UiText;

// The text in the interface language (platform::interfaceLanguage()).
QString uiText(const UiText& text);
bool englishInterface();

// How a window gives its texts: show sets them all in the interface language; it runs now, and
// again at every change of the interface language for as long as owner lives. Qt's own texts
// (standard buttons, the file chooser's labels) follow the same changes.
void followLanguage(QObject* owner, std::function<void()> show);

}  // namespace movalt::toolkit
