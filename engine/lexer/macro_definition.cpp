#include "engine/lexer/macro_definition.h"

#include <string_view>

#include "engine/lexer/source_stream.h"

namespace {

constexpr size_t maxParameterName = 255;

bool isWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void replaceWholeWords(std::string& text, std::string_view word, std::string_view replacement)
{
    if (word.empty()) return;
    size_t at = 0;
    while ((at = text.find(word, at)) != std::string::npos) {
        const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
        const size_t end = at + word.size();
        const bool endsWord = end == text.size() || !isWordCharacter(text[end]);
        if (startsWord && endsWord) {
            text.replace(at, word.size(), replacement);
            at += replacement.size();
        } else {
            at = end;
        }
    }
}

std::string placeholder(int32_t index)
{
    return std::string("~") + static_cast<char>('0' + index);
}

}  // namespace

void LexDefine::Translate(const std::string& body)
{
    body_ = body;
    const size_t open = name_.find('(');
    if (open == std::string::npos) return;
    size_t start = open + 1;
    while (start <= name_.size()) {
        size_t end = name_.find_first_of(",)", start);
        if (end == std::string::npos) end = name_.size();
        std::string parameter;
        for (size_t i = start; i < end && parameter.size() < maxParameterName; ++i)
            if (name_[i] != ' ' && name_[i] != '\t') parameter += name_[i];
        replaceWholeWords(*body_, parameter, placeholder(parameterCount_));
        ++parameterCount_;
        if (end >= name_.size() || name_[end] == ')') break;
        start = end + 1;
    }
    name_.resize(open);
}

std::optional<std::string> LexDefine::Generate(LStream* stream) const
{
    std::string expansion = body_.value_or(std::string());
    if (parameterCount_ > 0 && !stream) return std::nullopt;
    for (int32_t parameter = 0; parameter < parameterCount_; ++parameter) {
        const bool last = parameter == parameterCount_ - 1;
        std::string argument;
        int depth = 0;
        int quote = 0;
        for (;;) {
            const int c = stream->get();
            if (c < 0) return std::nullopt;
            if (c == '\n') stream->nextLine();
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && depth > 0) {
                --depth;
            } else if (c == ')') {
                if (!last) return std::nullopt;
                break;
            } else if (c == ',' && depth == 0) {
                if (last) return std::nullopt;
                break;
            }
            argument += static_cast<char>(c);
        }
        replaceWholeWords(expansion, placeholder(parameter), argument);
    }
    for (size_t at; (at = expansion.find("##")) != std::string::npos;) expansion.erase(at, 2);
    return expansion;
}

LexDefine* MacroTable::find(const std::string& name) const
{
    const auto found = byName_.find(std::string_view(name));
    return found == byName_.end() ? nullptr : found->second.get();
}

void MacroTable::add(std::unique_ptr<LexDefine> definition)
{
    std::string key = definition->name();
    byName_.emplace(std::move(key), std::move(definition));
}

void MacroTable::remove(const LexDefine* definition)
{
    const auto found = byName_.find(std::string_view(definition->name()));
    if (found != byName_.end()) byName_.erase(found);
}
