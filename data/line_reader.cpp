#include "data/line_reader.h"

#include <algorithm>

namespace movalt::data {

namespace {

constexpr size_t chunkBytes = size_t{1} << 20;

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

}  // namespace

LineReader::LineReader(std::FILE* file, size_t maxLineBytes)
    : file_(file), maxLineBytes_(maxLineBytes), chunk_(chunkBytes)
{
}

bool LineReader::fill()
{
    if (endOfFile_ || !file_) return false;
    begin_ = 0;
    end_ = std::fread(chunk_.data(), 1, chunk_.size(), file_);
    if (end_ < chunk_.size()) {
        endOfFile_ = true;
        readError_ = std::ferror(file_) != 0;
    }
    return end_ > 0;
}

bool LineReader::next(std::string_view& line)
{
    if (tooLong_ || readError_) return false;
    joined_.clear();
    bool pieces = false;
    for (;;) {
        if (begin_ == end_ && !fill()) {
            if (readError_ || !pieces) return false;
            line = joined_;
            ++lineNumber_;
            return true;
        }
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (chunk_[begin_] == '\n' && ++begin_ == end_) continue;
        }
        const char* start = chunk_.data() + begin_;
        const char* stop = std::find_if(start, static_cast<const char*>(chunk_.data() + end_), isLineEnd);
        const auto length = static_cast<size_t>(stop - start);
        if (joined_.size() + length > maxLineBytes_) {
            tooLong_ = true;
            return false;
        }
        if (stop == chunk_.data() + end_) {
            // The line goes on in the next chunk.
            joined_.append(start, length);
            pieces = true;
            begin_ = end_;
            continue;
        }
        begin_ += length + 1;
        skipLineFeed_ = *stop == '\r';
        ++lineNumber_;
        if (pieces) {
            joined_.append(start, length);
            line = joined_;
        } else {
            line = std::string_view(start, length);
        }
        return true;
    }
}

}  // namespace movalt::data
