#pragma once

#include <cstdint>
#include <string>

#include "engine/tokens/lex_obj.h"

// One compile or link error: its message (the key), file, line and column.
class SyntaxError : public LexObj {
public:
    SyntaxError(std::string message, std::string file, int32_t line, int32_t column)
        : message_(std::move(message)), file_(std::move(file)), line_(line), column_(column)
    {
    }

    const char* key() const override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }
    const std::string& file() const noexcept { return file_; }
    int32_t line() const noexcept { return line_; }
    int32_t column() const noexcept { return column_; }

private:
    std::string message_;
    std::string file_;
    int32_t line_;
    int32_t column_;
};
