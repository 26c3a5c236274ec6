#pragma once

#include "designer/core/messages.h"

#include <QString>

#include <cstdint>
#include <string>

class QLineEdit;

namespace movalt::designer {

// What the property dialogs read from and write to their fields, the same way on every page.

// Characters the fields hold.
inline constexpr int kTitleMax = 79;
inline constexpr int kCaptionMax = 39;
inline constexpr int kCommentMax = 255;
inline constexpr int kEventSuffixMax = 31;

// The entry of the designer's table in the interface language.
inline QString messageText(Text text)
{
    const std::string_view shown = message(text);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// The edit accepts digits only, or digits and '-' when signed.
void acceptDigitsOnly(QLineEdit& edit, bool allowMinus);
// The edit accepts only a name of the script language (or nothing) of at most maxLength characters:
// texts that become part of a name in the generated library.
void acceptScriptNameOnly(QLineEdit& edit, int maxLength);

// The decimal value of the field's first 19 characters, 0 when it holds no number, held to
// [low, high] so that the document file can be read back.
int32_t fieldNumber(const QString& text, int32_t low, int32_t high);

// The field's text cut to maxCharacters characters, and to the maxBytes bytes that the document
// file reads back, never inside a character.
std::string fieldText(const QString& text, int maxCharacters, size_t maxBytes = std::string::npos);

}  // namespace movalt::designer
