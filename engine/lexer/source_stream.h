#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/tokens/lex_obj.h"

class LexDefine;

// One source of characters for the scanner, read from memory: a source file or the expansion of a
// macro. It keeps the position of the last character read, which errors and program nodes report.
class LStream : public LexObj {
public:
    // The resolved file path, or for a macro the file it is used in.
    const std::string& name() const noexcept { return name_; }
    const char* key() const override { return name_.c_str(); }
    // The interned canonical path of that file (program nodes carry it).
    const char* canonicalFile() const noexcept { return canonicalFile_; }

    // The next character of this stream as an unsigned byte, or -1 at its end. Advances the column
    // and keeps the line-start flag.
    int get() noexcept
    {
        if (position_ >= text_.size()) return -1;
        const auto c = static_cast<unsigned char>(text_[position_++]);
        ++column;
        if (c != '\n' && c != '\t' && c != '\v' && c != ' ' && c != '#') lineStart = false;
        return c;
    }
    // The character get() would give, without taking it.
    int peek() const noexcept
    {
        return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : -1;
    }
    // Gives the last character back.
    void putBack() noexcept
    {
        if (position_ > 0) {
            --position_;
            --column;
        }
    }
    bool atEnd() const noexcept { return position_ >= text_.size(); }
    // A new line starts (column 0).
    void nextLine() noexcept
    {
        ++line;
        column = 0;
        lineStart = true;
    }

    virtual bool isFile() const { return false; }
    virtual bool isMain() const { return false; }

    int32_t line = 1;
    int32_t column = 0;
    // Only white space and number signs have been read on the current line.
    bool lineStart = true;

protected:
    LStream(std::string name, const char* canonicalFile, std::string text)
        : name_(std::move(name)), canonicalFile_(canonicalFile), text_(std::move(text))
    {
    }

private:
    std::string name_;
    const char* canonicalFile_;
    std::string text_;
    size_t position_ = 0;
};

// A source file: the one a scanner was made for (main) or an included one.
class LSFile : public LStream {
public:
    // The path a source names, resolved: kept when it is absolute or names a readable file;
    // otherwise looked for in the include folder, or when none is set in the folder Include of the
    // program folder; the name as given when neither has it. '\' separators count as '/'.
    static std::string resolve(const std::string& name);

    // A file whose content was read; conditionalBase is the number of conditional sections open
    // when it was pushed (the sections it opens itself lie above).
    LSFile(std::string path, std::string text, bool main, size_t conditionalBase);

    bool isFile() const override { return true; }
    bool isMain() const override { return main_; }
    size_t conditionalBase() const noexcept { return conditionalBase_; }

private:
    bool main_;
    size_t conditionalBase_;
};

// The expansion of a macro at its place of use: errors inside it are reported where the macro
// was used. While it is read, the macro is not expanded again.
class LSMacro : public LStream {
public:
    LSMacro(LexDefine* definition, std::string expansion, const LStream& placeOfUse);
    ~LSMacro() override;

private:
    LexDefine* definition_;
};
