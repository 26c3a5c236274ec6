#pragma once

#include <cstdint>
#include <string>

#include "engine/tokens/lex_obj.h"

// A token: its text (the key) and its code for the parser, with the semantic value that the parser
// receives with it.
class Lexema : public LexObj {
public:
    Lexema(const char* text, int32_t code) : text_(text ? text : ""), code_(code) {}
    Lexema(const Lexema& other) : LexObj(other), text_(other.text_), code_(other.code_) {}

    const char* key() const override { return text_.c_str(); }
    int32_t code() const noexcept { return code_; }
    void print(std::ostream& os) const override;
    // The text, cut to size - 1 bytes.
    void PrintString(char* buffer, int size) const override;

    // Where the token's semantic value lies and its size in bytes; none here.
    virtual const void* valuePointer() const;
    virtual int valueSize() const;
    // Copies the semantic value into the parser's value cell and returns the token code; a null
    // cell is reported as "Movalt general error!!!" and receives nothing.
    int32_t setYyLval(void* yylval) const;

private:
    std::string text_;
    int32_t code_;
};

// A keyword of the language: its semantic value is a 4-byte number that keywords leave at 0.
class Keyword : public Lexema {
public:
    using Lexema::Lexema;

    const void* valuePointer() const override { return &value_; }
    int valueSize() const override { return sizeof value_; }

private:
    int32_t value_ = 0;
};
