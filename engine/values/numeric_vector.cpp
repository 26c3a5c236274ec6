#include "engine/values/numeric_vector.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <type_traits>

#include "engine/host_link.h"
#include "engine/number_formats/binary_formats.h"
#include "engine/number_formats/number_text.h"
#include "engine/run_time_errors.h"
#include "engine/values/list_text.h"
#include "platform/arithmetic.h"
#include "platform/automation/safe_array.h"
#include "platform/ui_services.h"

using movalt::automation::SafeArray;
using movalt::automation::Variant;

namespace {

template <class Element>
constexpr bool isReal = std::is_same_v<Element, double>;

// An element as text: reals with the given count of significant digits.
template <class Element>
std::string elementText(Element value, int digits)
{
    if constexpr (isReal<Element>)
        return movalt::number_formats::formatSignificant(value, digits);
    else
        return std::to_string(value);
}

}  // namespace

template <class Element>
NumericVector<Element>::NumericVector(int32_t code, int32_t n) : CType(code)
{
    reset(n);
}

template <class Element>
NumericVector<Element>::NumericVector(const NumericVector& other) : CType(other)
{
    reset(other.count_);
    if (elements_ && other.elements_) std::memcpy(elements_, other.elements_, sizeof(Element) * count_);
}

template <class Element>
NumericVector<Element>::~NumericVector()
{
    clear();
}

template <class Element>
void NumericVector<Element>::clear() noexcept
{
    std::free(block_);
    block_ = nullptr;
    elements_ = nullptr;
    locked_ = false;
    count_ = 0;
}

template <class Element>
void NumericVector<Element>::reset(int32_t n)
{
    if (n < 0) throw std::bad_array_new_length();
    clear();
    if (n == 0) return;
    // calloc: a large block of zeros costs nothing until it is written.
    block_ = static_cast<Element*>(std::calloc(static_cast<size_t>(n), sizeof(Element)));
    if (!block_) throw std::bad_alloc();
    count_ = n;
    Lock();
}

template <class Element>
bool NumericVector<Element>::Lock() noexcept
{
    if (!locked_) {
        elements_ = block_;
        locked_ = elements_ != nullptr;
    }
    return locked_;
}

template <class Element>
bool NumericVector<Element>::UnLock() noexcept
{
    if (!locked_) return false;
    elements_ = nullptr;
    locked_ = false;
    return true;
}

template <class Element>
Element& NumericVector<Element>::outOfRange(int32_t i) const
{
    char message[64];
    std::snprintf(message, sizeof message, isReal<Element> ? "Wrong index in Float Vector [%d]"
                                                           : "Wrong index in Int Vector [%d]",
                  i);
    _ctRunTimeError(message);
    if (elements_) return elements_[0];
    static Element spare;
    spare = 0;
    return spare;
}

template <class Element>
void NumericVector<Element>::assignElements(const CType& other)
{
    const auto copyFrom = [this](const auto& source) {
        if (source.count() != count_ || !elements_) reset(source.count());
        for (int32_t i = 0; i < count_ && source.elements(); ++i) {
            if constexpr (isReal<Element>)
                elements_[i] = static_cast<double>(source.elements()[i]);
            else
                elements_[i] = movalt::platform::truncToInt32(static_cast<double>(source.elements()[i]));
        }
    };
    if (other.TypeCode() == FVectorCode)
        copyFrom(static_cast<const NumericVector<double>&>(other));
    else
        copyFrom(static_cast<const NumericVector<int32_t>&>(other));
}

template <class Element>
void NumericVector<Element>::print(std::ostream& os) const
{
    os << '[';
    for (int32_t i = 0; i < count_ && elements_; ++i) {
        if (i > 0) os << ", ";
        os << elements_[i];
    }
    os << "] ";
}

template <class Element>
void NumericVector<Element>::printstr(char* buffer, int max) const
{
    movalt::values::ListText text(max, "[", ", ");
    for (int32_t i = 0; i < count_ && elements_; ++i)
        if (!text.add(elementText(elements_[i], 5), i + 1 == count_)) break;
    text.finish("]", buffer);
}

template <class Element>
int NumericVector<Element>::compare(const CType& v) const
{
    if (v.TypeCode() != TypeCode()) return 1;
    const auto& other = static_cast<const NumericVector&>(v);
    if (other.count_ != count_) return 1;
    for (int32_t i = 0; i < count_; ++i)
        if ((*this)[i] != other[i]) return 1;
    return 0;
}

template <class Element>
int NumericVector<Element>::Write(std::FILE* file) const
{
    if (!file || !elements_) return 0;
    return static_cast<int>(std::fwrite(elements_, sizeof(Element), static_cast<size_t>(count_), file));
}

template <class Element>
int NumericVector<Element>::Writeb(std::FILE* file, const char* format) const
{
    namespace nf = movalt::number_formats;
    const auto code = static_cast<nf::FormatCode>(GetReadWriteSize(format));
    if (code == (isReal<Element> ? nf::Float64 : nf::Int32)) return Write(file);
    // The keyword was looked up (and reported) once; each element goes by its code.
    int written = 0;
    for (int32_t i = 0; i < count_ && elements_; ++i) {
        if constexpr (isReal<Element>)
            written += nf::writeReal(file, code, elements_[i]);
        else
            written += nf::writeInteger(file, code, elements_[i]);
        if (code == nf::Char && i + 1 < count_ && file) std::fputc('\n', file);
    }
    return written;
}

template <class Element>
bool NumericVector<Element>::ToClipBoard() const
{
    if (!elements_ || !GetAppPointer()) return false;
    std::string text;
    for (int32_t i = 0; i < count_; ++i) {
        if (i > 0) text += '\n';
        text += elementText(elements_[i], _GetFormat());
    }
    return movalt::platform::ui().setClipboardText(text);
}

template <class Element>
Variant NumericVector<Element>::GetAutoVal() const
{
    using namespace movalt::automation;
    const SafeArrayBound bound{static_cast<uint32_t>(count_), 0};
    auto array = SafeArray::create(VT_VARIANT, {&bound, 1});
    if (!array) throw OleException("Unable to create SAFEARRAY structure", 0);
    for (int32_t i = 0; i < count_; ++i) {
        const Variant element = isReal<Element> ? Variant::fromR8((*this)[i]) : Variant::fromI4((*this)[i]);
        array->putElement({&i, 1}, element);
    }
    return Variant::fromArray(std::move(*array));
}

template <class Element>
bool NumericVector<Element>::SetAutoVal(const Variant& v)
{
    using namespace movalt::automation;
    if (!v.isArray()) throw OleException("Invalid VariantArg passed to SafeArray", E_INVALIDARG);
    const SafeArray& array = v.array();
    if (array.dimensions() != 1 || array.bound(1).count > INT32_MAX) return false;
    const auto n = static_cast<int32_t>(array.bound(1).count);
    // An empty array empties the vector: it must not keep elements the server did not send.
    if (n != count_ || !elements_) reset(n);
    for (int32_t i = 0; i < n; ++i) {
        if constexpr (isReal<Element>)
            elements_[i] = array.at(static_cast<size_t>(i)).toDouble();
        else
            elements_[i] = array.at(static_cast<size_t>(i)).toInt32();
    }
    return true;
}

template class NumericVector<double>;
template class NumericVector<int32_t>;
