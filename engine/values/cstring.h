#pragma once

#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/values/ctype.h"
#include "engine/values/small_value_pool.h"
#include "engine/values/text_buffer.h"

// The script's String: a buffer of bytes and its length. A text string (made from text) holds its
// characters and a terminator, the terminator counted in the length; a counted string (made from a
// block of n bytes) holds exactly n bytes, which may include NULs. Every string also keeps a hidden
// terminator after its buffer, and every text operation is bounded by the length, so no string is
// ever read past its end. The buffer's length is an int32_t: a text that would make it longer is
// refused with std::bad_alloc, and the string stays as it was. Copies of a long String share its
// bytes until one of them changes (TextBuffer), so every change of the bytes goes through the
// members below, and a pointer that data() gives to write through is used before the String is
// next copied or changed.
class CString final : public CType {
public:
    // Strings are made and dropped as often as Numbers: a field cut from a line, a result moved into
    // a variable. Their bytes beyond a few live in the TextBuffer's block, not here.
    MOVALT_POOLED_VALUE

    // With n = 0 a text string holding a copy of text; with n > 0 a counted string of the first n
    // bytes of text. A null text counts as the empty text.
    explicit CString(const char* text, int n = 0);
    // A text string of n bytes to be filled by the caller (zeros until then).
    explicit CString(int n);
    // A text string holding the given characters.
    explicit CString(std::string_view text);
    // A text string holding the parts one after another (see setJoinedText).
    explicit CString(std::span<const std::string_view> parts, bool partsAreTexts = false);
    // The same bytes and kind; not the name.
    CString(const CString& other);
    // From a String of the same size: its bytes over this one's; of another size: its buffer, length
    // and kind; from anything else the base assignment (an error).
    CString& operator=(const CType& v) override;
    CString& operator=(const CString& v) { return *this = static_cast<const CType&>(v); }
    // A copy of text and its terminator (null: the empty text); the kind does not change. The
    // buffer is reused when it is large enough.
    CString& operator=(const char* text);
    // The bytes of a String of the same size and kind over this one's: what the assignment does
    // then, without its checks. The text's known length comes along, so that reading the text
    // needs no search for its end.
    void takeBytesOfSameSize(const CString& source) noexcept
    {
        buffer_ = source.buffer_;
        textLength_ = source.textLength_;
    }

    // The buffer length in bytes (a text string's terminator included) and the kind.
    int32_t length() const noexcept { return static_cast<int32_t>(buffer_.size()); }
    bool isText() const noexcept { return textFlag_ != 0; }
    // Whether v is a text string without name or flag: what a new String of its text would be.
    static bool isPlainText(const CType* v) noexcept
    {
        return v && v->TypeCode() == StringCode && !v->GetVarName() && !v->GetFlag() &&
               static_cast<const CString*>(v)->isText();
    }
    // The text: the bytes before the first NUL, at most size() of them. Inline as far as a known
    // length: a sum or a comparison reads the texts of its operands.
    std::string_view text() const noexcept
    {
        if (textLength_ != unknownLength) return {buffer_.data(), static_cast<size_t>(textLength_)};
        return findText();
    }
    // What the binary forms write: the text of a text string, every byte of a counted one.
    std::string_view bytes() const noexcept;
    // Makes this a text string holding the given characters; the buffer is reused when large enough.
    void setText(std::string_view text);
    // setText of characters that hold no NUL (a String's text, a number's digits): the text is all
    // of them, known without a search for its end.
    void setWholeText(std::string_view text);
    // For a String whose text nothing reads again: when its bytes are a block that other Strings
    // share, it lets go of them (holding the empty text), so that their owner may write in place.
    void letGoOfSharedBytes()
    {
        if (buffer_.shared()) setText(std::string_view(""));
    }
    // Whether text lies in this String's bytes, which a change of them may move or overwrite.
    bool holdsBytesOf(std::string_view text) const noexcept
    {
        const char* const begin = buffer_.data();
        return text.data() >= begin && text.data() <= begin + buffer_.size();
    }
    // Appends characters to the text (a counted string becomes a text string of its bytes first).
    void appendText(std::string_view text);
    // Makes this a text string holding the parts one after another, in a buffer sized once for all
    // of them (reused when large enough). The parts may lie in this string's own buffer. With
    // partsAreTexts the caller vouches that no part holds a NUL (each is a text()), so that the text
    // is known to be all of them without a search.
    void setJoinedText(std::span<const std::string_view> parts, bool partsAreTexts = false);
    // setJoinedText of texts (no part holds a NUL) whose lengths the caller has added up already,
    // to fewer characters than a String holds, none of which lies in this string's own buffer (the
    // texts of other values, or copies of them).
    void setJoinedTexts(std::span<const std::string_view> texts, size_t characters);
    // Appends texts (no part holds a NUL) whose lengths the caller has added up already, to a text
    // string whose text is all its characters, none of them lying in this string's own buffer. The
    // buffer grows by doubling, so that a String built by appending costs time in proportion to its
    // length; one that copies share keeps its bytes, this one taking bytes of its own.
    void appendTexts(std::span<const std::string_view> texts, size_t characters);

    // For a text string of one character: makes c that character, as setText of it would.
    void setCharacter(char c)
    {
        char* bytes = buffer_.rewrite();
        bytes[0] = c;
        bytes[1] = '\0';
        textLength_ = c != '\0' ? 1 : 0;
    }

    // Index of the first occurrence of c in the text, or -1.
    int CharPos(char c) const noexcept;
    // Character i, for 0 <= i < length() (a text string's terminator position included); otherwise
    // "Error in string index" and a reference to a spare character, not part of any string.
    char& operator[](int i);
    // Byte i, for 0 <= i < length(), read without the right to write it.
    char at(int32_t i) const noexcept { return buffer_[static_cast<size_t>(i)]; }
    // True when size() is the length of text and the bytes are equal (case matters).
    bool operator==(const char* text) const noexcept;
    // In-place justification: left moves the text after its leading blanks to the front and fills
    // the end; right moves the buffer right by its trailing blanks and fills the front.
    void left(char fill);
    void right(char fill);

    const void* data() const override { return buffer_.data(); }
    // Whoever has the bytes may write them: they become this String's own, and the text's known
    // length is forgotten.
    void* data() override
    {
        textLength_ = unknownLength;
        return buffer_.writable();
    }
    // The number of characters (the length without a text string's terminator).
    int32_t size() const override { return length() - textFlag_; }
    bool operator<(const CType& v) const override { return numericallyLess(*this, v); }
    bool operator>(const CType& v) const override { return numericallyLess(v, *this); }
    // The copy carries the name and the flag.
    movalt::values::ValueRef<CType> copy() const override;
    void print(std::ostream& os) const override;
    void printstr(char* buffer, int max) const override;
    // Reads size() bytes from the stream into the buffer (a short stream leaves the rest); a text
    // string keeps its terminator.
    void get(std::istream& is) override;
    // With a null buffer a text string gives its own text, without copying.
    const char* s(char* buffer, int size) const override;
    using CType::s;
    // The text that s() gives, read where it lies: the text itself when the String's own buffer
    // ends it with a terminator, else as much of it as the shared text buffer takes.
    std::string_view shownText() const noexcept;
    bool empty() const override { return text().empty(); }
    // Reverses the characters (every byte of a counted string).
    void negate() override;
    // The text read as a decimal number; 0.0 when it does not start with one.
    double AsDouble() const override;
    bool ToClipBoard() const override;
    // bytes(); the format is not used.
    int Write(std::FILE* file) const override;
    int Writeb(std::FILE* file, const char* format) const override;
    // The record's size is the number of bytes that Write writes.
    bool ToWorkSpace(std::FILE* file) const override;
    // VT_BSTR of bytes(); taken from any value that converts to a text, which becomes the text.
    movalt::automation::Variant GetAutoVal() const override;
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    ~CString() override = default;

private:
    // text() of a String whose text's length is not known: up to the first NUL.
    std::string_view findText() const noexcept;
    // Whether s() can give the characters of text() where they lie, followed by a terminator.
    bool endsInOwnBuffer(std::string_view characters) const noexcept
    {
        return textFlag_ && characters.size() < buffer_.size() && buffer_[characters.size()] == '\0';
    }
    // Whether a text lies in this string's own buffer, which changing the string would spoil.
    bool overlaps(std::string_view text) const noexcept;
    // appendText of a text that lies in this string's own buffer (out of line: it is rare).
    [[gnu::noinline]] void appendCopyOf(std::string_view text);
    // The characters and a terminator in place of the buffer; the kind stays.
    void replaceText(std::string_view text);
    // The parts, of that many characters in all, and a terminator in place of the buffer, which
    // none of them lies in; the text's length is left for the caller to know.
    void joinText(std::span<const std::string_view> parts, size_t characters);

    // What text() gives, once an operation that writes a whole text string has found it: a text
    // string whose text is longer than a few bytes is read (joined, appended to, printed) far more
    // often than its bytes change. Any other change of the bytes forgets it.
    static constexpr int32_t unknownLength = -1;
    // The text's length is that of the given characters up to their first NUL, if any.
    void knowTextOf(std::string_view characters, size_t before) noexcept;

    movalt::values::TextBuffer buffer_;
    int32_t textFlag_;
    int32_t textLength_ = unknownLength;
};
