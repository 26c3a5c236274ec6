#include "platform/automation/variant.h"

#include <utility>

#include "platform/automation/automation_exception.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/unknown.h"

namespace movalt::automation {

namespace {

const std::string emptyText;

bool isObjectType(VarType type)
{
    return type == VT_UNKNOWN || type == VT_DISPATCH;
}

// The integer as the type's width keeps it, so that a value never holds more than its type can.
int64_t cutToWidth(VarType type, int64_t value)
{
    switch (type) {
    case VT_I1: return static_cast<int8_t>(value);
    case VT_I2: return static_cast<int16_t>(value);
    case VT_I4:
    case VT_INT:
    case VT_ERROR: return static_cast<int32_t>(value);
    case VT_UI1: return static_cast<uint8_t>(value);
    case VT_UI2: return static_cast<uint16_t>(value);
    case VT_UI4:
    case VT_UINT: return static_cast<uint32_t>(value);
    default: return value;
    }
}

}  // namespace

Variant::~Variant()
{
    clear();
}

Variant::Variant(const Variant& other)
{
    copyFrom(other);
}

Variant::Variant(Variant&& other) noexcept : type_(other.type_), payload_(other.payload_)
{
    other.type_ = VT_EMPTY;
    other.payload_.integer = 0;
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        clear();
        type_ = other.type_;
        payload_ = other.payload_;
        other.type_ = VT_EMPTY;
        other.payload_.integer = 0;
    }
    return *this;
}

void Variant::clear() noexcept
{
    if (isArray())
        delete payload_.array;
    else if (type_ == VT_BSTR)
        delete payload_.text;
    else if (isObjectType(type_) && payload_.object)
        payload_.object->Release();
    type_ = VT_EMPTY;
    payload_.integer = 0;
}

void Variant::copyFrom(const Variant& other)
{
    if (other.isArray()) {
        payload_.array = new SafeArray(*other.payload_.array);
    } else if (other.type_ == VT_BSTR) {
        payload_.text = new std::string(*other.payload_.text);
    } else {
        payload_ = other.payload_;
        if (isObjectType(other.type_) && payload_.object) payload_.object->AddRef();
    }
    type_ = other.type_;
}

Variant Variant::null()
{
    Variant value;
    value.type_ = VT_NULL;
    return value;
}

Variant Variant::fromInteger(VarType type, int64_t value)
{
    Variant result;
    result.type_ = type;
    result.payload_.integer = cutToWidth(type, value);
    return result;
}

Variant Variant::fromReal(VarType type, double value)
{
    Variant result;
    result.type_ = type;
    result.payload_.real = type == VT_R4 ? static_cast<double>(static_cast<float>(value)) : value;
    return result;
}

Variant Variant::fromBool(bool value)
{
    Variant result;
    result.type_ = VT_BOOL;
    result.payload_.integer = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

Variant Variant::fromCurrency(int64_t tenThousandths)
{
    Variant result;
    result.type_ = VT_CY;
    result.payload_.integer = tenThousandths;
    return result;
}

Variant Variant::fromText(std::string_view text)
{
    Variant result;
    result.payload_.text = new std::string(text);
    result.type_ = VT_BSTR;
    return result;
}

Variant Variant::fromArray(SafeArray&& array)
{
    Variant result;
    result.payload_.array = new SafeArray(std::move(array));
    result.type_ = VT_ARRAY | result.payload_.array->elementType();
    return result;
}

Variant Variant::byReference(Variant& target)
{
    Variant result;
    result.type_ = VT_BYREF | VT_VARIANT;
    result.payload_.reference = &target;
    return result;
}

Variant Variant::fromObject(VarType type, IUnknown* object)
{
    Variant result;
    result.type_ = type;
    result.payload_.object = object;
    if (object) object->AddRef();
    return result;
}

int64_t Variant::integer() const
{
    switch (type_) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
    case VT_BOOL:
    case VT_ERROR: return payload_.integer;
    default: return 0;
    }
}

double Variant::real() const
{
    return (type_ == VT_R4 || type_ == VT_R8 || type_ == VT_DATE) ? payload_.real : 0.0;
}

const std::string& Variant::text() const
{
    return type_ == VT_BSTR ? *payload_.text : emptyText;
}

const SafeArray& Variant::array() const
{
    return *payload_.array;
}

SafeArray& Variant::array()
{
    return *payload_.array;
}

IUnknown* Variant::object() const
{
    return isObjectType(type_) ? payload_.object : nullptr;
}

Variant Variant::converted(VarType target) const
{
    if (dereferenced().type_ == VT_EMPTY) throw AutomationException(AutomationException::cannotConvert);
    Variant result(*this);
    if (failed(result.changeType(target))) throw AutomationException(AutomationException::cannotConvert);
    return result;
}

int32_t Variant::toInt32() const
{
    if (dereferenced().type_ == VT_BOOL) return dereferenced().payload_.integer != 0 ? 1 : 0;
    return static_cast<int32_t>(converted(VT_I4).payload_.integer);
}

int16_t Variant::toInt16() const
{
    if (dereferenced().type_ == VT_BOOL) return dereferenced().payload_.integer != 0 ? 1 : 0;
    return static_cast<int16_t>(converted(VT_I2).payload_.integer);
}

uint8_t Variant::toUInt8() const
{
    if (dereferenced().type_ == VT_BOOL) return dereferenced().payload_.integer != 0 ? 1 : 0;
    return static_cast<uint8_t>(converted(VT_UI1).payload_.integer);
}

double Variant::toDouble() const
{
    return converted(VT_R8).payload_.real;
}

float Variant::toFloat() const
{
    return static_cast<float>(converted(VT_R4).payload_.real);
}

bool Variant::toBool() const
{
    return converted(VT_BOOL).payload_.integer != 0;
}

std::string Variant::toText() const
{
    return converted(VT_BSTR).text();
}

double Variant::toDate() const
{
    return converted(VT_DATE).payload_.real;
}

}  // namespace movalt::automation
