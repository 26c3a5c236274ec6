#pragma once

#include <string>
#include <string_view>

// The buffer form of arrays and vectors: an opening mark, the items with separators, a closing mark,
// for a caller's buffer of max bytes. Once the text has reached max - 20 bytes no further item is
// taken and "..." marks the cut; an item too long for the room left is cut as well, so the text with
// its "...", closing mark and terminator always fits.
namespace movalt::values {

class ListText {
public:
    ListText(int max, std::string_view open, std::string_view separator);

    // False once the list is cut: the caller stops adding.
    bool add(std::string_view item, bool last);
    // Appends the closing mark and copies the text into buffer.
    void finish(std::string_view close, char* buffer);

private:
    size_t max_;
    std::string separator_;
    std::string text_;
    bool cut_ = false;
};

}  // namespace movalt::values
