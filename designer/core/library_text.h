#pragma once

#include "designer/core/controls.h"
#include "designer/core/messages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace movalt::designer {

// The generated library as it grows, with what every control's emitter needs to know of the
// dialog: its prefix, whether its variables are global, the language of the comments and the
// height a scroll bar adds to lists.
class LibraryText {
public:
    LibraryText(std::string prefix, bool globalDialog, Language language, int32_t scrollBarWidth)
        : prefix_(std::move(prefix)), globalDialog_(globalDialog), language_(language),
          scrollBarWidth_(scrollBarWidth) {}

    void line(std::string_view text = {});
    std::string_view message(Text text) const { return designer::message(text, language_); }
    const std::string& prefix() const { return prefix_; }
    // The dialog's variable.
    std::string idd() const { return prefix_ + "Idd"; }
    bool globalDialog() const { return globalDialog_; }
    // A control's variable, made from the current prefix and the control's place.
    std::string nameOf(const TMyControl& control) const { return control.NameWith(prefix_); }
    Language language() const { return language_; }
    int32_t scrollBarWidth() const { return scrollBarWidth_; }
    const std::string& text() const { return text_; }

private:
    std::string prefix_;
    bool globalDialog_;
    Language language_;
    int32_t scrollBarWidth_;
    std::string text_;
};

// printf into a std::string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace movalt::designer
