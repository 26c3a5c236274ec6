#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/tokens/lex_obj.h"
#include "engine/tokens/no_case_key.h"

class LStream;

// A macro of #define: its name (the key), its body with each parameter replaced by a placeholder,
// and whether an expansion of it is being read.
class LexDefine : public LexObj {
public:
    // The name as written, with its parameter list in parentheses for a macro with parameters.
    explicit LexDefine(std::string name) : name_(std::move(name)) {}

    const char* key() const override { return name_.c_str(); }
    const std::string& name() const noexcept { return name_; }
    bool hasBody() const noexcept { return body_.has_value(); }
    int32_t parameterCount() const noexcept { return parameterCount_; }

    // Stores the body: every whole-word use of a parameter becomes the placeholder "~" followed by
    // '0' (first parameter), '1', ... The name keeps what comes before its parameter list.
    void Translate(const std::string& body);
    // The expansion of a use whose arguments (after the opening parenthesis) the stream holds: the
    // body with each placeholder replaced by its argument text (blanks included), then every "##"
    // removed. Arguments may hold quoted parts and nested parentheses. None when the arguments do
    // not match the parameters or the stream ends first. A macro without parameters reads nothing
    // (the stream may be null).
    std::optional<std::string> Generate(LStream* stream) const;

    // Set while an expansion of the macro is being read, so that it does not expand itself.
    bool expanding = false;

private:
    std::string name_;
    std::optional<std::string> body_;
    int32_t parameterCount_ = 0;
};

// The macros of one scan, found by name without regard to case.
class MacroTable {
public:
    LexDefine* find(const std::string& name) const;
    // Takes the definition; its name must not be in the table yet.
    void add(std::unique_ptr<LexDefine> definition);
    void remove(const LexDefine* definition);
    void clear() noexcept { byName_.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<LexDefine>, NoCaseHash, NoCaseEqual> byName_;
};
