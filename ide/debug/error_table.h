#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/lexer/error_report.h"

namespace movalt::ide {

// The program's one table of compile errors: what script compiles (and C++ builds) leave, walked
// through one error at a time.
class ErrorTable {
public:
    static constexpr int capacity = 256;

    TErrorReport* records() noexcept { return records_.data(); }
    const TErrorReport* records() const noexcept { return records_.data(); }
    const TErrorReport& at(int i) const { return records_[static_cast<size_t>(i)]; }

    // Every error the engine counted; the table holds at most capacity of them.
    int errorCount() const noexcept { return errorCount_; }
    int& errorCountForEngine() noexcept { return errorCount_; }
    // The most errors a compile records (the project's setting), at most the capacity.
    void setLimit(int limit) noexcept { limit_ = limit < 1 ? 1 : limit > capacity ? capacity : limit; }
    int limit() const noexcept { return limit_; }
    // The records that hold an error.
    int storedCount() const noexcept { return errorCount_ < limit_ ? errorCount_ : limit_; }
    int warningCount() const noexcept { return warningCount_; }
    void setWarningCount(int count) noexcept { warningCount_ = count; }

    int current() const noexcept { return current_; }
    // Makes error i current; false (and nothing changes) when there is no such error.
    bool setCurrent(int i) noexcept;
    // Forward and back through the errors, wrapping at either end.
    void next() noexcept;
    void previous() noexcept;
    void clear() noexcept;

private:
    std::array<TErrorReport, capacity> records_{};
    int errorCount_ = 0;
    int warningCount_ = 0;
    int current_ = 0;
    int limit_ = capacity;
};

}  // namespace movalt::ide
