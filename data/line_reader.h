#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace movalt::data {

// Reads the lines of a text file whatever their ends (CR, LF or CR LF), without a limit of its own
// beyond maxLineBytes, which keeps a file without line ends from being taken as one huge line.
class LineReader {
public:
    // Longer lines than this are refused: a text trial of 200,000 columns has shorter ones.
    static constexpr size_t defaultMaxLineBytes = size_t{8} << 20;

    explicit LineReader(std::FILE* file, size_t maxLineBytes = defaultMaxLineBytes);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its end; false at the end of the file, after a read error or at a line
    // longer than the bound (tooLong() then tells).
    bool next(std::string_view& line);
    bool tooLong() const { return tooLong_; }
    bool readError() const { return readError_; }
    // Lines handed out so far.
    int64_t lineNumber() const { return lineNumber_; }
    size_t maxLineBytes() const { return maxLineBytes_; }

private:
    bool fill();

    std::FILE* file_;
    size_t maxLineBytes_;
    std::vector<char> chunk_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool endOfFile_ = false;
    bool skipLineFeed_ = false;
    bool tooLong_ = false;
    bool readError_ = false;
    int64_t lineNumber_ = 0;
    std::string joined_;
};

}  // namespace movalt::data
