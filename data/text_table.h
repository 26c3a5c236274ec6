#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TBMatrice;

namespace movalt::data {

// The numbers of a delimited text trial, one line at a time: it counts the data rows and the widest
// row, and when given a matrix stores every value where the matrix has room.
//
// An empty field (a separator at the start of a line or after another) is missing, as are NaN, NA,
// "#" and values that a float cannot hold. Leading blanks and control bytes of a line go, and so do
// bytes 0x80 and up there (a byte order mark, say); empty lines and comment lines are not rows.
class TextTableParser {
public:
    TextTableParser(char separator, char comment, int32_t headerLines, float missing, TBMatrice* fill);

    void line(std::string_view text);
    // At least 1 each, as a file without data still gives a 1 x 1 trial.
    int32_t rows() const { return rows_ > 0 ? rows_ : 1; }
    int32_t columns() const { return columns_ > 0 ? columns_ : 1; }
    // A table of numbers is text with at least one number in it: a binary file, a letter or a
    // script is not one, whatever it gives as rows.
    bool isTable() const { return !sawNul_ && sawNumber_; }

private:
    // The number of a field, and whether it has one.
    double number(std::string_view field, bool* parsed) const;
    float value(std::string_view field) const;

    char separator_;
    char comment_;
    int32_t headerLines_;
    float missing_;
    TBMatrice* fill_;
    int64_t lines_ = 0;
    int32_t rows_ = 0;
    int32_t columns_ = 0;
    bool sawNul_ = false;
    bool sawNumber_ = false;
    std::string marked_;
};

}  // namespace movalt::data
