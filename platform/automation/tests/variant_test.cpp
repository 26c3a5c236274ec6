#include "platform/automation/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/automation/automation_exception.h"
#include "platform/automation/ole_date.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/unknown.h"

using namespace movalt::automation;

namespace {

class CountedObject : public IUnknown {
public:
    unsigned long AddRef() override { return ++references; }
    unsigned long Release() override { return --references; }
    unsigned long references = 1;
};

struct Coercion {
    Variant source;
    VarType target;
    HRESULT result;
    Variant expected;
};

void expectSameValue(const Variant& actual, const Variant& expected, const std::string& context)
{
    ASSERT_EQ(actual.type(), expected.type()) << context;
    EXPECT_EQ(actual.integer(), expected.integer()) << context;
    EXPECT_EQ(actual.text(), expected.text()) << context;
    EXPECT_EQ(actual.currency(), expected.currency()) << context;
    if (std::isnan(expected.real()))
        EXPECT_TRUE(std::isnan(actual.real())) << context;
    else
        EXPECT_EQ(actual.real(), expected.real()) << context;
}

}  // namespace

TEST(Variant, ChangeTypeFollowsTheAutomationCoercionRules)
{
    const Variant r8_25 = Variant::fromR8(2.5);
    const std::vector<Coercion> cases = {
        // Reals round half to even into integers.
        {r8_25, VT_I4, S_OK, Variant::fromI4(2)},
        {Variant::fromR8(3.5), VT_I4, S_OK, Variant::fromI4(4)},
        {Variant::fromR8(-2.5), VT_I2, S_OK, Variant::fromInteger(VT_I2, -2)},
        {Variant::fromR8(-2.6), VT_I4, S_OK, Variant::fromI4(-3)},
        {Variant::fromR8(1e10), VT_I4, DISP_E_OVERFLOW, Variant::fromR8(1e10)},
        {Variant::fromR8(std::nan("")), VT_I4, DISP_E_OVERFLOW, Variant::fromR8(std::nan(""))},
        {Variant::fromR8(255.4), VT_UI1, S_OK, Variant::fromInteger(VT_UI1, 255)},
        {Variant::fromR8(255.6), VT_UI1, DISP_E_OVERFLOW, Variant::fromR8(255.6)},
        {Variant::fromI4(-1), VT_UI4, DISP_E_OVERFLOW, Variant::fromI4(-1)},
        {Variant::fromInteger(VT_I8, 9007199254740993), VT_UI8, S_OK,
         Variant::fromInteger(VT_UI8, 9007199254740993)},
        {Variant::fromR8(1e40), VT_R4, DISP_E_OVERFLOW, Variant::fromR8(1e40)},
        {Variant::fromR8(1.23456), VT_CY, S_OK, Variant::fromCurrency(12346)},
        // True is -1 as a number; any nonzero number is true.
        {Variant::fromBool(true), VT_I4, S_OK, Variant::fromI4(-1)},
        {Variant::fromBool(true), VT_R8, S_OK, Variant::fromR8(-1.0)},
        {Variant::fromR8(0.25), VT_BOOL, S_OK, Variant::fromBool(true)},
        {Variant::fromI4(0), VT_BOOL, S_OK, Variant::fromBool(false)},
        // Texts, read and written with '.' whatever the locale.
        {Variant::fromText(" 42 "), VT_I4, S_OK, Variant::fromI4(42)},
        {Variant::fromText("+1.5e3"), VT_I2, S_OK, Variant::fromInteger(VT_I2, 1500)},
        {Variant::fromText("12abc"), VT_R8, DISP_E_TYPEMISMATCH, Variant::fromText("12abc")},
        {Variant::fromText("TRUE"), VT_BOOL, S_OK, Variant::fromBool(true)},
        {Variant::fromText("0"), VT_BOOL, S_OK, Variant::fromBool(false)},
        {Variant::fromR8(0.1), VT_BSTR, S_OK, Variant::fromText("0.1")},
        {Variant::fromR8(1e20), VT_BSTR, S_OK, Variant::fromText("1E+20")},
        {Variant::fromReal(VT_R4, 1.1), VT_BSTR, S_OK, Variant::fromText("1.1")},
        {Variant::fromBool(true), VT_BSTR, S_OK, Variant::fromText("-1")},
        {Variant::fromInteger(VT_UI8, -1), VT_BSTR, S_OK, Variant::fromText("18446744073709551615")},
        {Variant::fromCurrency(125000), VT_BSTR, S_OK, Variant::fromText("12.5")},
        {Variant::fromCurrency(-1), VT_BSTR, S_OK, Variant::fromText("-0.0001")},
        // Dates.
        {Variant::fromReal(VT_DATE, 36526.5), VT_BSTR, S_OK, Variant::fromText("1/1/2000 12:00:00 PM")},
        {Variant::fromReal(VT_DATE, -1.25), VT_BSTR, S_OK, Variant::fromText("12/29/1899 6:00:00 AM")},
        {Variant::fromReal(VT_DATE, 0.0), VT_BSTR, S_OK, Variant::fromText("12/30/1899")},
        {Variant::fromText("2/29/2000"), VT_DATE, S_OK, Variant::fromReal(VT_DATE, 36585.0)},
        {Variant::fromText("2/30/2000"), VT_DATE, DISP_E_TYPEMISMATCH, Variant::fromText("2/30/2000")},
        {Variant::fromR8(3e6), VT_DATE, DISP_E_OVERFLOW, Variant::fromR8(3e6)},
        // Empty is zero or nothing; null and errors convert to nothing.
        {Variant(), VT_I4, S_OK, Variant::fromI4(0)},
        {Variant(), VT_BSTR, S_OK, Variant::fromText("")},
        {Variant::null(), VT_I4, DISP_E_TYPEMISMATCH, Variant::null()},
        {Variant::fromInteger(VT_ERROR, 5), VT_I4, DISP_E_TYPEMISMATCH, Variant::fromInteger(VT_ERROR, 5)},
        {Variant::fromI4(7), VT_VARIANT, DISP_E_BADVARTYPE, Variant::fromI4(7)},
        {Variant::fromI4(7), VT_DECIMAL, DISP_E_BADVARTYPE, Variant::fromI4(7)},
        {Variant::fromI4(7), VT_ARRAY | VT_I4, DISP_E_TYPEMISMATCH, Variant::fromI4(7)},
    };
    for (const auto& c : cases) {
        Variant value = c.source;
        const std::string context = "from type " + std::to_string(c.source.type()) + " '" +
                                    c.source.text() + "' to " + std::to_string(c.target);
        EXPECT_EQ(value.changeType(c.target), c.result) << context;
        expectSameValue(value, c.expected, context);
    }
}

TEST(Variant, EngineConversionsTakeBooleansAsOneAndRefuseEmptyValues)
{
    EXPECT_EQ(Variant::fromBool(true).toInt32(), 1);
    EXPECT_EQ(Variant::fromBool(true).toUInt8(), 1);
    EXPECT_EQ(Variant::fromBool(true).toDouble(), -1.0);
    EXPECT_TRUE(Variant::fromR8(-0.5).toBool());
    EXPECT_EQ(Variant::fromR8(2.5).toInt32(), 2);
    EXPECT_EQ(Variant::fromText("7").toInt16(), 7);
    EXPECT_EQ(Variant::fromI4(36526).toDate(), 36526.0);
    EXPECT_EQ(Variant::fromR8(0.5).toText(), "0.5");

    for (const Variant& bad : {Variant(), Variant::null(), Variant::fromText("x")}) {
        try {
            bad.toInt32();
            ADD_FAILURE() << "no exception for type " << bad.type();
        } catch (const AutomationException& e) {
            EXPECT_EQ(e.code(), AutomationException::cannotConvert);
            EXPECT_STREQ(e.what(), "Automation Exception, TXAuto::ErrorCode=1");
        }
    }
    EXPECT_THROW(Variant::fromR8(1e10).toInt32(), AutomationException);
}

TEST(Variant, CopiesAreDeepAndObjectsAreCounted)
{
    CountedObject object;
    {
        const Variant held = Variant::fromObject(VT_DISPATCH, &object);
        EXPECT_EQ(object.references, 2u);
        Variant copy = held;
        EXPECT_EQ(object.references, 3u);
        EXPECT_EQ(copy.object(), &object);
        EXPECT_EQ(copy.changeType(VT_UNKNOWN), S_OK);
        EXPECT_EQ(copy.object(), &object);
        EXPECT_EQ(copy.changeType(VT_BSTR), DISP_E_TYPEMISMATCH);
        copy = Variant::fromI4(1);
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 1u);

    const SafeArrayBound bound{2, 0};
    auto array = SafeArray::create(VT_I4, {&bound, 1});
    ASSERT_TRUE(array);
    const Variant original = Variant::fromArray(std::move(*array));
    EXPECT_EQ(original.type(), VT_ARRAY | VT_I4);
    Variant copy = original;
    const int32_t index = 1;
    ASSERT_EQ(copy.array().putElement({&index, 1}, Variant::fromI4(9)), S_OK);
    Variant element;
    ASSERT_EQ(original.array().getElement({&index, 1}, element), S_OK);
    EXPECT_EQ(element.integer(), 0) << "the original keeps its own elements";
}

TEST(Variant, AByReferenceValueSharesItsTargetAndConvertsAsIt)
{
    Variant target = Variant::fromText("42");
    {
        const Variant reference = Variant::byReference(target);
        const Variant copy = reference;
        EXPECT_EQ(copy.type(), VT_BYREF | VT_VARIANT);
        EXPECT_FALSE(copy.isArray());
        EXPECT_EQ(copy.referenced(), &target);
        EXPECT_EQ(copy.toInt32(), 42);
        *copy.referenced() = Variant::fromBool(true);
        EXPECT_EQ(reference.dereferenced().type(), VT_BOOL);
        EXPECT_EQ(reference.toInt32(), 1);
        Variant converted = reference;
        EXPECT_EQ(converted.changeType(VT_BSTR), S_OK);
        EXPECT_EQ(converted.text(), "-1");
    }
    // Letting go of every reference leaves the target as it was.
    EXPECT_EQ(target.type(), VT_BOOL);
    EXPECT_TRUE(Variant::missing().isMissing());
    EXPECT_FALSE(Variant::fromInteger(VT_ERROR, 0).isMissing());
}

TEST(OleDate, TextRoundTripsAndRefusesWhatIsNotADate)
{
    for (const double date : {0.0, 1.0, -1.25, 36526.75, 2958465.0, -657434.0, 0.5})
        EXPECT_EQ(parseOleDateText(oleDateText(date)), date) << oleDateText(date);
    EXPECT_EQ(oleDateText(3e6), "");
    for (const char* text : {"", "1/2", "13/1/2000", "1/1/2000 25:00:00", "1/1/2000 x", "1/1/2000 13:00 PM"})
        EXPECT_FALSE(parseOleDateText(text)) << text;
    EXPECT_EQ(parseOleDateText("1/1/2000 18:30"), 36526.0 + 18.5 / 24);
}
