#include "engine/values/cstring.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <new>
#include <ostream>

#include "data/number_text.h"
#include "engine/host_link.h"
#include "engine/run_time_errors.h"
#include "engine/values/raw_binary.h"
#include "engine/values/workspace_file.h"
#include "platform/automation/variant.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace {

// A String's length is a Number: a text longer than that cannot be held, however much memory there
// is, and is refused as memory that cannot be had.
void checkLength(size_t bufferBytes)
{
    if (bufferBytes > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::bad_alloc();
}

// Copies part to `to` and gives the end of the copy. Most parts of a sum are a few characters,
// which two copies of a fixed size (overlapping when the part is shorter than both) or three single
// bytes (the same byte more than once when the part is shorter) move for less than the call of
// the library's copy.
char* copyPart(char* to, std::string_view part) noexcept
{
    const size_t n = part.size();
    const char* from = part.data();
    if (n > 8) {
        std::memcpy(to, from, n);
    } else if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}

}  // namespace

CString::CString(const char* text, int n) : CType(StringCode)
{
    if (n > 0) {
        char* bytes = buffer_.overwrite(static_cast<size_t>(n));
        if (text)
            std::memcpy(bytes, text, static_cast<size_t>(n));
        else
            std::memset(bytes, 0, static_cast<size_t>(n));
        textFlag_ = 0;
    } else {
        setText(text ? text : "");
    }
}

CString::CString(int n) : CType(StringCode), textFlag_(1)
{
    const auto bytes = static_cast<size_t>(std::max(n, 1));
    std::memset(buffer_.overwrite(bytes), 0, bytes);
}

CString::CString(std::string_view text) : CType(StringCode)
{
    setText(text);
}

CString::CString(std::span<const std::string_view> parts, bool partsAreTexts) : CType(StringCode), textFlag_(1)
{
    setJoinedText(parts, partsAreTexts);
}

CString::CString(const CString& other)
    : CType(other), buffer_(other.buffer_), textFlag_(other.textFlag_), textLength_(other.textLength_)
{
}

CString& CString::operator=(const CType& v)
{
    if (v.TypeCode() != StringCode) {
        CType::operator=(v);
        return *this;
    }
    if (this == &v) return *this;
    const auto& source = static_cast<const CString&>(v);
    if (source.size() == size()) {
        // The same characters, and a terminator after them when both are text strings.
        if (textFlag_ == source.textFlag_) {
            buffer_ = source.buffer_;
            textLength_ = source.textLength_;
        } else {
            std::memcpy(buffer_.writable(), source.buffer_.data(), static_cast<size_t>(size()));
            textLength_ = unknownLength;
        }
    } else {
        buffer_ = source.buffer_;
        textFlag_ = source.textFlag_;
        textLength_ = source.textLength_;
    }
    return *this;
}

CString& CString::operator=(const char* text)
{
    replaceText(text ? text : "");
    return *this;
}

std::string_view CString::findText() const noexcept
{
    const size_t count = static_cast<size_t>(size());
    const char* begin = buffer_.data();
    const void* nul = std::memchr(begin, '\0', count);
    return {begin, nul ? static_cast<size_t>(static_cast<const char*>(nul) - begin) : count};
}

std::string_view CString::bytes() const noexcept
{
    return textFlag_ ? text() : std::string_view(buffer_.data(), buffer_.size());
}

bool CString::overlaps(std::string_view text) const noexcept
{
    const char* begin = buffer_.data();
    return text.data() >= begin && text.data() <= begin + buffer_.size();
}

void CString::replaceText(std::string_view text)
{
    if (overlaps(text)) {
        const std::string copy(text);
        replaceText(copy);
        return;
    }
    checkLength(text.size() + 1);
    *copyPart(buffer_.overwrite(text.size() + 1), text) = '\0';
    textLength_ = unknownLength;
}

void CString::setText(std::string_view text)
{
    setWholeText(text);
    // The characters may hold a NUL, which ends the text.
    knowTextOf(std::string_view(buffer_.data(), buffer_.size() - 1), 0);
}

void CString::setWholeText(std::string_view text)
{
    // A text of the length the buffer has (Str into the String of its call's last result, a
    // constant copied again) is written over the old characters.
    if (buffer_.size() == text.size() + 1 && !overlaps(text))
        *copyPart(buffer_.rewrite(), text) = '\0';
    else
        replaceText(text);
    textFlag_ = 1;
    textLength_ = static_cast<int32_t>(text.size());
}

void CString::appendText(std::string_view text)
{
    // Finding a text string's end means looking for its NUL: once is enough.
    const size_t kept = bytes().size();
    // A counted string's bytes may hold NULs that end the text.
    const bool keptIsText = textFlag_ != 0;
    textLength_ = unknownLength;
    const size_t bytes = kept + text.size() + 1;
    checkLength(bytes);
    if (overlaps(text)) [[unlikely]] {
        appendCopyOf(text);
        return;
    }
    // Sized once, then the characters and the terminator written after the kept ones: a short text
    // is appended without the library's calls to copy it.
    *copyPart(buffer_.resize(bytes) + kept, text) = '\0';
    textFlag_ = 1;
    if (keptIsText) knowTextOf(text, kept);
}

void CString::appendCopyOf(std::string_view text)
{
    const std::string copy(text);
    appendText(copy);
}

void CString::setJoinedText(std::span<const std::string_view> parts, bool partsAreTexts)
{
    size_t characters = 0;
    bool ownText = false;
    for (const std::string_view part : parts) {
        // Checked at each step, so that the sum cannot wrap.
        checkLength(part.size());
        characters += part.size();
        ownText |= holdsBytesOf(part);
    }
    checkLength(characters + 1);
    if (ownText) [[unlikely]] {
        movalt::values::TextBuffer joined;
        char* at = joined.overwrite(characters + 1);
        for (const std::string_view part : parts) at = copyPart(at, part);
        *at = '\0';
        buffer_ = std::move(joined);
        textFlag_ = 1;
    } else {
        joinText(parts, characters);
    }
    if (partsAreTexts)
        textLength_ = static_cast<int32_t>(characters);
    else
        knowTextOf(std::string_view(buffer_.data(), characters), 0);
}

void CString::setJoinedTexts(std::span<const std::string_view> texts, size_t characters)
{
    joinText(texts, characters);
    textLength_ = static_cast<int32_t>(characters);
}

void CString::appendTexts(std::span<const std::string_view> texts, size_t characters)
{
    const size_t kept = static_cast<size_t>(size());
    checkLength(kept + characters + 1);
    // Resized before the length is set: a failed allocation leaves the text as it was.
    char* at = buffer_.resize(kept + characters + 1) + kept;
    for (const std::string_view text : texts) at = copyPart(at, text);
    *at = '\0';
    textLength_ = static_cast<int32_t>(kept + characters);
}

void CString::joinText(std::span<const std::string_view> parts, size_t characters)
{
    // Until the join ends (a failed allocation may leave the buffer emptied), the text is searched for.
    textLength_ = unknownLength;
    // Sized once, then every byte written, none of them first set to anything else nor copied
    // from the old text. Bytes shared with another String are left to it: a part may lie in them.
    char* at = buffer_.overwrite(characters + 1);
    for (const std::string_view part : parts) at = copyPart(at, part);
    *at = '\0';
    textFlag_ = 1;
}

void CString::knowTextOf(std::string_view characters, size_t before) noexcept
{
    size_t length = 0;
    // Most texts set or appended are short: a loop costs less than the call of the library's search.
    if (characters.size() <= 16) {
        while (length < characters.size() && characters[length] != '\0') ++length;
    } else {
        const size_t nul = characters.find('\0');
        length = nul == std::string_view::npos ? characters.size() : nul;
    }
    textLength_ = static_cast<int32_t>(before + length);
}

int CString::CharPos(char c) const noexcept
{
    const size_t at = text().find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

char& CString::operator[](int i)
{
    textLength_ = unknownLength;
    if (i >= 0 && i < length()) return buffer_.writable()[i];
    _ctRunTimeError("Error in string index");
    static char spare;
    spare = '\0';
    return spare;
}

bool CString::operator==(const char* text) const noexcept
{
    if (!text) return false;
    const size_t count = std::strlen(text);
    return count == static_cast<size_t>(size()) && std::memcmp(buffer_.data(), text, count) == 0;
}

void CString::left(char fill)
{
    textLength_ = unknownLength;
    const size_t n = buffer_.size();
    char* const bytes = buffer_.writable();
    size_t blanks = 0;
    while (blanks < n && bytes[blanks] == ' ') ++blanks;
    if (blanks < n) {
        std::copy(bytes + blanks, bytes + n, bytes);
        std::fill(bytes + n - blanks, bytes + n, fill);
    }
    for (size_t i = n; i > 0 && (bytes[i - 1] == ' ' || bytes[i - 1] == '\0'); --i) bytes[i - 1] = fill;
}

void CString::right(char fill)
{
    textLength_ = unknownLength;
    const size_t n = buffer_.size();
    char* const bytes = buffer_.writable();
    size_t blanks = 0;
    while (blanks < n && bytes[n - 1 - blanks] == ' ') ++blanks;
    if (blanks < n) {
        std::copy_backward(bytes, bytes + n - blanks, bytes + n);
        std::fill(bytes, bytes + blanks, fill);
    }
}

movalt::values::ValueRef<CType> CString::copy() const
{
    auto result = movalt::values::makeValue<CString>(*this);
    result->takeNameAndFlag(*this);
    return result;
}

void CString::print(std::ostream& os) const
{
    const auto characters = text();
    os.write(characters.data(), static_cast<std::streamsize>(characters.size()));
}

void CString::printstr(char* buffer, int max) const
{
    movalt::platform::copyBounded(buffer, max > 0 ? static_cast<size_t>(max) : 0, text());
}

void CString::get(std::istream& is)
{
    textLength_ = unknownLength;
    is.read(buffer_.writable(), size());
}

const char* CString::s(char* buffer, int size) const
{
    const auto characters = text();
    if (!buffer) {
        // The own buffer serves when a terminator ends the text inside it.
        if (endsInOwnBuffer(characters)) return buffer_.data();
        buffer = sharedText();
        size = sharedTextSize;
    }
    movalt::platform::copyBounded(buffer, size > 0 ? static_cast<size_t>(size) : 0, characters);
    return buffer;
}

std::string_view CString::shownText() const noexcept
{
    const auto characters = text();
    if (endsInOwnBuffer(characters)) return characters;
    // What copyBounded leaves in the shared buffer.
    return movalt::platform::boundedText(characters, sharedTextSize - 1);
}

void CString::negate()
{
    if (textFlag_) {
        std::string reversed(text());
        if (reversed.empty()) return;
        std::reverse(reversed.begin(), reversed.end());
        setText(reversed);
    } else {
        char* const bytes = buffer_.writable();
        std::reverse(bytes, bytes + buffer_.size());
        textLength_ = unknownLength;
    }
}

double CString::AsDouble() const
{
    return movalt::data::leadingReal(text());
}

bool CString::ToClipBoard() const
{
    if (text().empty() || !GetAppPointer()) return false;
    return movalt::platform::ui().setClipboardText(text());
}

int CString::Write(std::FILE* file) const
{
    const auto content = bytes();
    return movalt::values::writeRaw(file, content.data(), content.size()) ? 1 : 0;
}

int CString::Writeb(std::FILE* file, const char*) const
{
    return Write(file);
}

bool CString::ToWorkSpace(std::FILE* file) const
{
    if (!file) return false;
    if (!movalt::values::writeRecordHeader(file, StringCode, static_cast<int32_t>(bytes().size()))) return false;
    return Write(file) == 1;
}

movalt::automation::Variant CString::GetAutoVal() const
{
    return movalt::automation::Variant::fromText(bytes());
}

bool CString::SetAutoVal(const movalt::automation::Variant& v)
{
    setText(v.toText());
    return true;
}
