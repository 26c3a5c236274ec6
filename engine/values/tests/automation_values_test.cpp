#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdate.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/automation/automation_exception.h"
#include "platform/automation/safe_array.h"
#include "value_test_support.h"

using namespace movalt::automation;
using movalt::values::makeValue;
using movalt::values::ValueRef;
using movalt::values::testing::ValueTest;

namespace {

using AutomationValues = ValueTest;

std::string printed(const CType& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// A safe array of the element type and bounds, filled in storage order.
Variant arrayOf(VarType type, std::vector<SafeArrayBound> bounds, const std::vector<Variant>& elements)
{
    auto array = SafeArray::create(type, bounds);
    EXPECT_TRUE(array);
    std::vector<int32_t> index(bounds.size());
    for (size_t d = 0; d < bounds.size(); ++d) index[d] = bounds[d].lowerBound;
    for (const auto& element : elements) {
        EXPECT_EQ(array->putElement(index, element), S_OK);
        for (size_t d = 0; d < bounds.size(); ++d) {
            if (++index[d] < bounds[d].lowerBound + static_cast<int32_t>(bounds[d].count)) break;
            index[d] = bounds[d].lowerBound;
        }
    }
    return Variant::fromArray(std::move(*array));
}

std::vector<Variant> reals(std::initializer_list<double> values)
{
    std::vector<Variant> result;
    for (double v : values) result.push_back(Variant::fromR8(v));
    return result;
}

Variant elementOf(const Variant& v, std::initializer_list<int32_t> indices)
{
    Variant element;
    EXPECT_EQ(v.array().getElement({indices.begin(), indices.size()}, element), S_OK);
    return element;
}

ValueRef<CFVector> fvector(std::initializer_list<double> values)
{
    auto vector = makeValue<CFVector>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (double v : values) (*vector)[i++] = v;
    return vector;
}

ValueRef<CIVector> ivector(std::initializer_list<int32_t> values)
{
    auto vector = makeValue<CIVector>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t v : values) (*vector)[i++] = v;
    return vector;
}

}  // namespace

TEST_F(AutomationValues, ScalarsBecomeTheirAutomationTypes)
{
    struct Case {
        ValueRef<CType> value;
        VarType type;
        int64_t integer;
        double real;
        std::string text;
    };
    const Case cases[] = {
        {makeValue<CNil>(), VT_I4, 0, 0, ""},
        {makeValue<CBool>(2), VT_BOOL, -1, 0, ""},
        {makeValue<CBool>(0), VT_BOOL, 0, 0, ""},
        {makeValue<CLong>(-7), VT_I4, -7, 0, ""},
        {makeValue<CDouble>(2.5), VT_R8, 0, 2.5, ""},
        {makeValue<CString>("été"), VT_BSTR, 0, 0, "été"},
        {makeValue<CDate>(1, 3, 2000), VT_DATE, 0, 36586.0, ""},
        {makeValue<CDate>(30, 12, 1899), VT_DATE, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        const Variant v = c.value->GetAutoVal();
        EXPECT_EQ(v.type(), c.type) << c.value->TypeName();
        EXPECT_EQ(v.integer(), c.integer) << c.value->TypeName();
        EXPECT_EQ(v.real(), c.real) << c.value->TypeName();
        EXPECT_EQ(v.text(), c.text) << c.value->TypeName();
    }
}

TEST_F(AutomationValues, EveryScalarRoundTrips)
{
    const ValueRef<CType> values[] = {
        makeValue<CNil>(),          makeValue<CBool>(1),           makeValue<CBool>(0),
        makeValue<CLong>(INT32_MIN), makeValue<CDouble>(-0.1),     makeValue<CString>("a\tb"),
        makeValue<CString>(""),     makeValue<CDate>(29, 2, 2024), makeValue<CDate>(1, 1, 100),
    };
    for (const auto& value : values) {
        auto target = value->copy();
        if (value->TypeCode() == CType::StringCode) static_cast<CString&>(*target).setText("previous");
        if (value->TypeCode() == CType::DateCode) static_cast<CDate&>(*target).set(1);
        if (value->TypeCode() == CType::NumberCode) static_cast<CLong&>(*target).setValue(0);
        EXPECT_TRUE(target->SetAutoVal(value->GetAutoVal())) << value->TypeName();
        EXPECT_EQ(target->compare(*value), 0) << value->TypeName() << " " << printed(*value);
    }
}

TEST_F(AutomationValues, ScalarsTakeConvertibleValuesAndThrowOnOthers)
{
    auto number = makeValue<CLong>();
    EXPECT_TRUE(number->SetAutoVal(Variant::fromText("12")));
    EXPECT_EQ(number->value(), 12);
    EXPECT_TRUE(number->SetAutoVal(Variant::fromBool(true)));
    EXPECT_EQ(number->value(), 1) << "a boolean is 1 as an integer";
    EXPECT_TRUE(number->SetAutoVal(Variant::fromR8(2.5)));
    EXPECT_EQ(number->value(), 2) << "half to even";
    EXPECT_THROW(number->SetAutoVal(Variant()), AutomationException);
    EXPECT_THROW(number->SetAutoVal(Variant::fromText("x")), AutomationException);
    EXPECT_EQ(number->value(), 2);

    auto flag = makeValue<CBool>();
    EXPECT_TRUE(flag->SetAutoVal(Variant::fromR8(0.5)));
    EXPECT_EQ(flag->value(), 1);

    auto real = makeValue<CDouble>();
    EXPECT_TRUE(real->SetAutoVal(Variant::fromBool(true)));
    EXPECT_EQ(real->value(), -1.0);

    auto text = makeValue<CString>("stale");
    EXPECT_TRUE(text->SetAutoVal(Variant::fromText("")));
    EXPECT_EQ(text->text(), "") << "an empty text from a server empties the string";
    EXPECT_TRUE(text->SetAutoVal(Variant::fromR8(1.5)));
    EXPECT_EQ(text->text(), "1.5");

    auto date = makeValue<CDate>(1, 1, 2000);
    EXPECT_TRUE(date->SetAutoVal(Variant::fromReal(VT_DATE, -1.75)));
    EXPECT_EQ(date->day(), 29);
    EXPECT_EQ(date->month(), 12);
    EXPECT_EQ(date->year(), 1899);

    EXPECT_TRUE(makeValue<CNil>()->SetAutoVal(Variant::fromI4(3)));
}

TEST_F(AutomationValues, SafeArraysBecomeArrays)
{
    struct Case {
        const char* what;
        Variant value;
        std::string printed;
    };
    const Case cases[] = {
        {"one dimension", arrayOf(VT_I4, {{3, 0}}, {Variant::fromI4(1), Variant::fromI4(2), Variant::fromI4(3)}),
         "{1,2,3}"},
        {"2 x 3: element (i, j) is element i of row j",
         arrayOf(VT_R8, {{2, 0}, {3, 0}}, reals({1, 2, 3, 4, 5, 6})), "{{1,2},{3,4},{5,6}}"},
        {"3 x 1 is a plain array", arrayOf(VT_R8, {{3, 0}, {1, 0}}, reals({1, 2, 3})), "{1,2,3}"},
        {"2 x 2 x 2: a row per index of the higher dimensions", arrayOf(VT_I2, {{2, 0}, {2, 0}, {2, 0}}, [] {
             std::vector<Variant> v;
             for (int i = 1; i <= 8; ++i) v.push_back(Variant::fromInteger(VT_I2, i));
             return v;
         }()),
         "{{1,2},{3,4},{5,6},{7,8}}"},
        {"bytes", arrayOf(VT_UI1, {{2, 0}}, {Variant::fromInteger(VT_UI1, 255), Variant::fromInteger(VT_UI1, 0)}),
         "{255,0}"},
        {"booleans", arrayOf(VT_BOOL, {{2, 0}}, {Variant::fromBool(true), Variant::fromBool(false)}), "{TRUE,FALSE}"},
        {"singles are kept", arrayOf(VT_R4, {{2, 0}}, reals({1.5, -2})), "{1.5,-2}"},
        {"large integers become reals",
         arrayOf(VT_I8, {{2, 0}}, {Variant::fromInteger(VT_I8, 5), Variant::fromInteger(VT_I8, 5000000000)}),
         "{5,5e+09}"},
        {"currency", arrayOf(VT_CY, {{1, 0}}, {Variant::fromCurrency(12345)}), "{1.2345}"},
        {"strings from their lower bound",
         arrayOf(VT_BSTR, {{2, 1}}, {Variant::fromText("a"), Variant::fromText("b")}), "{a,b}"},
        {"variants by their own types",
         arrayOf(VT_VARIANT, {{7, -3}},
                 {Variant::fromText("s"), Variant::fromInteger(VT_I2, 4), Variant::fromReal(VT_R4, 0.5),
                  Variant::fromBool(true), Variant(), Variant::fromReal(VT_DATE, 36586),
                  arrayOf(VT_I4, {{2, 0}}, {Variant::fromI4(8), Variant::fromI4(9)})}),
         "{s,4,0.5,TRUE,NIL,01/03/00,{8,9}}"},
        {"no elements", arrayOf(VT_R8, {{0, 0}}, {}), "{}"},
    };
    for (const auto& c : cases) {
        auto array = makeValue<CArray>();
        array->add(makeValue<CLong>(99));
        EXPECT_TRUE(array->SetAutoVal(c.value)) << c.what;
        EXPECT_EQ(printed(*array), c.printed) << c.what;
    }
    auto booleans = makeValue<CArray>(arrayOf(VT_BOOL, {{1, 0}}, {Variant::fromBool(true)}));
    EXPECT_EQ(booleans->at(0)->compare(*makeValue<CBool>(1)), 0) << "a true element equals TRUE";

    auto structure = makeValue<CArray>();
    structure->add(makeValue<CLong>(1));
    auto names = makeValue<CArray>();
    names->add(makeValue<CString>("a"));
    structure->SetFieldNames(names);
    EXPECT_FALSE(structure->SetAutoVal(Variant::fromI4(5)));
    EXPECT_EQ(structure->count(), 0);
    EXPECT_EQ(structure->fieldNames(), nullptr);
}

TEST_F(AutomationValues, ArraysBecomeSafeArrays)
{
    EXPECT_EQ(makeValue<CArray>()->GetAutoVal().type(), VT_I4);

    auto single = makeValue<CArray>();
    single->add(ivector({4, 5}));
    const Variant one = single->GetAutoVal();
    EXPECT_EQ(one.type(), VT_ARRAY | VT_VARIANT) << "a lone vector gives its own form";
    EXPECT_EQ(elementOf(one, {1}).integer(), 5);

    auto rows = makeValue<CArray>();
    rows->add(fvector({1, 2, 3}));
    rows->add(fvector({4}));
    const Variant matrix = rows->GetAutoVal();
    ASSERT_EQ(matrix.type(), VT_ARRAY | VT_R8);
    EXPECT_EQ(matrix.array().bound(1).count, 3u);
    EXPECT_EQ(matrix.array().bound(2).count, 2u);
    EXPECT_EQ(elementOf(matrix, {0, 1}).real(), 4.0);
    EXPECT_EQ(elementOf(matrix, {2, 1}).real(), 0.0);
    const Variant again = rows->GetAutoVal();
    (*static_cast<CFVector*>(rows->at(0)))[0] = 9;
    EXPECT_EQ(elementOf(again, {0, 0}).real(), 1.0) << "each conversion is a new array";

    auto integerRows = makeValue<CArray>();
    integerRows->add(ivector({1}));
    integerRows->add(ivector({2, 3}));
    const Variant integers = integerRows->GetAutoVal();
    ASSERT_EQ(integers.type(), VT_ARRAY | VT_I4);
    EXPECT_EQ(elementOf(integers, {1, 0}).integer(), 0);
    EXPECT_EQ(elementOf(integers, {1, 1}).integer(), 3);

    auto mixed = makeValue<CArray>();
    mixed->add(makeValue<CString>("word"));
    const Variant words = mixed->GetAutoVal();
    ASSERT_EQ(words.type(), VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(words.array().elementCount(), 1u) << "one entry per element";
    EXPECT_EQ(elementOf(words, {0}).text(), "word");
}

TEST_F(AutomationValues, ArraysRoundTrip)
{
    auto array = makeValue<CArray>();
    array->add(makeValue<CLong>(1));
    array->add(makeValue<CDouble>(2.5));
    array->add(makeValue<CString>("ab"));
    array->add(makeValue<CBool>(1));
    array->add(makeValue<CDate>(14, 7, 1789));
    auto inner = makeValue<CArray>();
    inner->add(makeValue<CLong>(3));
    inner->add(makeValue<CString>("x"));
    array->add(inner);
    const auto back = makeValue<CArray>(array->GetAutoVal());
    EXPECT_EQ(back->compare(*array), 0) << printed(*back);

    // A Nil goes to servers as the number 0, and comes back so.
    auto withNil = makeValue<CArray>();
    withNil->add(makeValue<CNil>());
    withNil->add(makeValue<CNil>());
    EXPECT_EQ(printed(*makeValue<CArray>(withNil->GetAutoVal())), "{0,0}");

    // Matrices come back as rows of Reals, with the same numbers.
    auto rows = makeValue<CArray>();
    rows->add(fvector({1, 2}));
    rows->add(fvector({3, 4}));
    EXPECT_EQ(printed(*makeValue<CArray>(rows->GetAutoVal())), "{{1,2},{3,4}}");
}

TEST_F(AutomationValues, VectorsToAndFromSafeArrays)
{
    const Variant three = ivector({7, 8, 9})->GetAutoVal();
    ASSERT_EQ(three.type(), VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(three.array().elementCount(), 3u);
    EXPECT_EQ(elementOf(three, {2}).type(), VT_I4);
    EXPECT_EQ(ivector({1, 2, 3, 4})->GetAutoVal().array().elementCount(), 4u);

    auto vector = fvector({1, 2});
    EXPECT_TRUE(vector->SetAutoVal(arrayOf(VT_R8, {{4, 0}}, reals({0.5, 1.5, 2.5, 3.5}))));
    EXPECT_EQ(printed(*vector), "[0.5, 1.5, 2.5, 3.5] ");
    EXPECT_FALSE(vector->SetAutoVal(arrayOf(VT_R8, {{2, 0}, {2, 0}}, reals({1, 2, 3, 4}))));
    EXPECT_EQ(vector->count(), 4);
    EXPECT_TRUE(vector->SetAutoVal(arrayOf(VT_I2, {{2, 1}}, {Variant::fromInteger(VT_I2, -3), Variant::fromInteger(VT_I2, 4)})));
    EXPECT_EQ(printed(*vector), "[-3, 4] ") << "elements by their own type, from the lower bound";
    EXPECT_TRUE(vector->SetAutoVal(arrayOf(VT_R8, {{0, 0}}, {})));
    EXPECT_EQ(vector->count(), 0) << "an empty array leaves no stale elements";

    try {
        vector->SetAutoVal(Variant::fromI4(1));
        ADD_FAILURE() << "a single number is not an array";
    } catch (const OleException& e) {
        EXPECT_STREQ(e.what(), "Invalid VariantArg passed to SafeArray");
        EXPECT_EQ(e.code(), E_INVALIDARG);
    }
    EXPECT_TRUE(takeMessages().empty());

    auto integers = ivector({1});
    EXPECT_THROW(integers->SetAutoVal(arrayOf(VT_BSTR, {{1, 0}}, {Variant::fromText("x")})), AutomationException);
    EXPECT_TRUE(integers->SetAutoVal(arrayOf(VT_VARIANT, {{2, 0}}, {Variant::fromR8(2.5), Variant::fromBool(true)})));
    EXPECT_EQ(printed(*integers), "[2, 1] ");

    auto source = fvector({1.25, -0.5, 1e300});
    auto target = fvector({});
    EXPECT_TRUE(target->SetAutoVal(source->GetAutoVal()));
    EXPECT_EQ(target->compare(*source), 0);
    auto isource = ivector({INT32_MIN, 0, INT32_MAX});
    auto itarget = ivector({});
    EXPECT_TRUE(itarget->SetAutoVal(isource->GetAutoVal()));
    EXPECT_EQ(itarget->compare(*isource), 0);
}

TEST_F(AutomationValues, ArraysNestedTooDeepForAnAutomationValueAreRefused)
{
    auto chain = [](int depth) {
        auto array = makeValue<CArray>();
        array->add(makeValue<CLong>(5));
        for (int level = 0; level < depth; ++level) {
            auto outer = makeValue<CArray>();
            outer->add(std::move(array));
            array = std::move(outer);
        }
        return array;
    };
    const auto deepestAccepted = chain(255);
    EXPECT_EQ(makeValue<CArray>(deepestAccepted->GetAutoVal())->compare(*deepestAccepted), 0);
    EXPECT_TRUE(takeMessages().empty());

    Variant refused = chain(256)->GetAutoVal();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Unable to create SAFEARRAY structure"});
    for (int level = 0; level < 256; ++level) refused = elementOf(refused, {0});
    EXPECT_EQ(refused.type(), VT_I4) << "the level too deep holds the failure's 0";

    chain(100000)->GetAutoVal();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Unable to create SAFEARRAY structure"});
}
