#include "extensions/belvane/vsk_attributes.h"

#include <cstddef>
#include <array>

#include "data/number_text.h"
#include "platform/text.h"

namespace movalt::belvane {

namespace {

using platform::equalsNoCase;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Calls take(token) for each blank-separated word of the text, at most `limit` times, so that a
// list far longer than the record holds costs nothing beyond reading it.
template <class Take>
void forEachWord(std::string_view text, size_t limit, Take take)
{
    size_t taken = 0;
    size_t at = 0;
    while (taken < limit) {
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at == text.size()) return;
        const size_t start = at;
        while (at < text.size() && !isBlank(text[at])) ++at;
        take(taken++, text.substr(start, at - start));
    }
}

// The list's numbers into the first elements; a word that is no number gives 0, the elements after
// the list's end keep 0.
template <size_t N>
void readReals(std::array<float, N>& into, std::string_view text)
{
    into.fill(0.0f);
    forEachWord(text, N,
                [&](size_t i, std::string_view word) { into[i] = static_cast<float>(data::leadingReal(word)); });
}

template <size_t N>
void readIntegers(std::array<int32_t, N>& into, std::string_view text)
{
    into.fill(0);
    forEachWord(text, N, [&](size_t i, std::string_view word) { into[i] = data::leadingInteger(word); });
}

float realOf(std::string_view text)
{
    return static_cast<float>(data::leadingReal(text));
}

// The flags are whole numbers kept in a byte, as a C cast keeps them.
uint8_t flagOf(std::string_view text)
{
    return static_cast<uint8_t>(data::leadingInteger(text));
}

}  // namespace

void applyMarkerAttribute(VskMarker& marker, std::string_view name, std::string_view value)
{
    if (equalsNoCase(name, "COVARIANCE")) readReals(marker.covariance, value);
    else if (equalsNoCase(name, "NAME")) marker.name = value;
    else if (equalsNoCase(name, "POSITION")) readReals(marker.position, value);
    else if (equalsNoCase(name, "RADIUS")) marker.radius = realOf(value);
    else if (equalsNoCase(name, "RGB")) readIntegers(marker.rgb, value);
    else if (equalsNoCase(name, "SEGMENT")) marker.segment = value;
    else if (equalsNoCase(name, "STATUS")) marker.status = value;
}

void applyStickAttribute(VskStick& stick, std::string_view name, std::string_view value)
{
    if (equalsNoCase(name, "MARKER1")) stick.marker1 = value;
    else if (equalsNoCase(name, "MARKER2")) stick.marker2 = value;
    else if (equalsNoCase(name, "RGB")) readIntegers(stick.rgb, value);
}

void applyParameterAttribute(VskParameter& parameter, std::string_view name, std::string_view value)
{
    if (equalsNoCase(name, "ADVANCED")) parameter.advanced = flagOf(value);
    else if (equalsNoCase(name, "HIDDEN")) parameter.hidden = flagOf(value);
    else if (equalsNoCase(name, "READONLY")) parameter.readonly = flagOf(value);
    else if (equalsNoCase(name, "REQUIRED")) parameter.required = flagOf(value);
    else if (equalsNoCase(name, "NAME")) parameter.name = value;
    else if (equalsNoCase(name, "QUANTITY")) parameter.quantity = value;
    else if (equalsNoCase(name, "EXPRESSION")) parameter.expression = value;
    else if (equalsNoCase(name, "PRIOR")) parameter.prior = realOf(value);
    else if (equalsNoCase(name, "VALUE")) parameter.value = realOf(value);
    else if (equalsNoCase(name, "SD")) parameter.sd = realOf(value);
}

}  // namespace movalt::belvane
