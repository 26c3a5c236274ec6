#include "data/text_table.h"

#include <cmath>
#include <limits>

#include "data/number_text.h"
#include "data/tbmatrice.h"
#include "platform/text.h"

namespace movalt::data {

namespace {

bool belowPrintable(char c)
{
    return static_cast<signed char>(c) < 33;
}

bool isMissingText(std::string_view field)
{
    while (!field.empty() && belowPrintable(field.back())) field.remove_suffix(1);
    for (const std::string_view word : {"NAN", "-NAN", "+NAN", "NA", "#"})
        if (platform::equalsNoCase(field, word)) return true;
    return false;
}

}  // namespace

TextTableParser::TextTableParser(char separator, char comment, int32_t headerLines, float missing, TBMatrice* fill)
    : separator_(separator), comment_(comment), headerLines_(headerLines), missing_(missing), fill_(fill)
{
}

double TextTableParser::number(std::string_view field, bool* parsed) const
{
    // A field that starts with a control byte has it and the blanks after it passed over.
    if (static_cast<unsigned char>(field.front()) < 32)
        while (!field.empty() && belowPrintable(field.front())) field.remove_prefix(1);
    return leadingReal(field, parsed);
}

float TextTableParser::value(std::string_view field) const
{
    const double number = this->number(field, nullptr);
    if (std::isnan(number) || std::fabs(number) > std::numeric_limits<float>::max()) return missing_;
    if (number == 0.0 && isMissingText(field)) return missing_;
    return static_cast<float>(number);
}

void TextTableParser::line(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos) sawNul_ = true;
    // An empty field reads as "#": a separator that starts the line or follows another gets one.
    std::string_view rest = text;
    const char doubled[2] = {separator_, separator_};
    if (!text.empty() && (text.front() == separator_ || text.find(std::string_view(doubled, 2)) != std::string_view::npos)) {
        marked_.clear();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == separator_ && (i == 0 || text[i - 1] == separator_)) marked_ += '#';
            marked_ += text[i];
        }
        rest = marked_;
    }
    while (!rest.empty() && belowPrintable(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || rest.front() == comment_) return;
    if (++lines_ <= headerLines_) return;

    ++rows_;
    int32_t field = 0;
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(separator_);
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const size_t end = rest.find(separator_);
        const std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        if (!sawNumber_) {
            // "nan" and "inf" also start words of prose: only a finite number shows a table.
            bool parsed = false;
            sawNumber_ = std::isfinite(number(piece, &parsed)) && parsed;
        }
        if (fill_ && rows_ <= fill_->rows && field < fill_->cols)
            fill_->memory.get()[int64_t{rows_ - 1} * fill_->cols + field] = value(piece);
        ++field;
    }
    if (field > columns_) columns_ = field;
}

}  // namespace movalt::data
