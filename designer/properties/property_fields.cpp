/*
 * Limits what can be typed into a field and converts its text into values that fit the document.
 * The validators act during typing; the two conversions cut or clamp again when the text is read.
 */
#include "designer/properties/property_fields.h"

#include "data/number_text.h"
#include "platform/text.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace movalt::designer {

void acceptDigitsOnly(QLineEdit& edit, bool allowMinus)
{
    // The edit is the validator's parent and deletes it with itself.
    edit.setValidator(new QRegularExpressionValidator(
        QRegularExpression(allowMinus ? QStringLiteral("[-0-9]*") : QStringLiteral("[0-9]*")), &edit));
}

void acceptScriptNameOnly(QLineEdit& edit, int maxLength)
{
    edit.setMaxLength(maxLength);
    // The trailing "?" lets the field be empty; a leading digit is refused.
    edit.setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)?")), &edit));
}

int32_t fieldNumber(const QString& text, int32_t low, int32_t high)
{
    constexpr int kNumberCharacters = 19;
    // With low 0, "-5" gives 0.
    return std::clamp(data::leadingInteger(text.left(kNumberCharacters).toStdString()), low, high);
}

std::string fieldText(const QString& text, int maxCharacters, size_t maxBytes)
{
    // Characters are cut first, then bytes: ten "é" pass a limit of ten characters but take twenty
    // bytes.
    return std::string(platform::boundedText(text.left(maxCharacters).toStdString(), maxBytes));
}

}  // namespace movalt::designer
