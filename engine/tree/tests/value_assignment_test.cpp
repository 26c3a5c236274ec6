#include "engine/tree/value_assignment.h"

#include <gtest/gtest.h>

#include "engine/values/carray.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"

using movalt::tree::assignValue;
using movalt::values::makeValue;
using movalt::values::ValueRef;

namespace {

std::string textOf(const CType& v)
{
    char text[64];
    v.printstr(text, sizeof text);
    return text;
}

}  // namespace

TEST(ValueAssignment, ScalarsOfTheSameTypeKeepTheirObject)
{
    ValueRef<CType> target = makeValue<CLong>(1);
    const CType* object = target.get();
    assignValue(target, makeValue<CLong>(7).get());
    EXPECT_EQ(target.get(), object);
    EXPECT_EQ(textOf(*target), "7");

    assignValue(target, makeValue<CDouble>(2.5).get());
    EXPECT_NE(target.get(), object) << "another type: a copy";
    EXPECT_EQ(textOf(*target), "2.5");
    object = target.get();
    assignValue(target, nullptr);
    EXPECT_EQ(target.get(), object) << "nothing to take";
    assignValue(target, target.get());
    EXPECT_EQ(textOf(*target), "2.5");

    ValueRef<CType> nil = makeValue<CNil>();
    object = nil.get();
    assignValue(nil, makeValue<CNil>().get());
    EXPECT_EQ(nil.get(), object);
}

TEST(ValueAssignment, StringsAndArraysOfAnotherSize)
{
    ValueRef<CType> text = makeValue<CString>(std::string_view("abc"));
    const CType* object = text.get();
    assignValue(text, makeValue<CString>(std::string_view("xyz")).get());
    EXPECT_EQ(text.get(), object);
    assignValue(text, makeValue<CString>(std::string_view("longer")).get());
    EXPECT_EQ(text.get(), object) << "nobody else sees it: taken in place";
    ValueRef<CType> other = text;
    assignValue(text, makeValue<CString>(std::string_view("short")).get());
    EXPECT_NE(text.get(), object) << "shared: replaced by a copy";
    EXPECT_EQ(textOf(*other), "longer");

    auto structure = makeValue<CArray>();
    structure->add(makeValue<CLong>(1));
    auto names = makeValue<CArray>();
    names->add(makeValue<CString>(std::string_view("x")));
    structure->SetFieldNames(names);
    ValueRef<CType> array = structure;
    auto sameCount = makeValue<CArray>();
    sameCount->add(makeValue<CLong>(2));
    assignValue(array, sameCount.get());
    EXPECT_EQ(array.get(), structure.get());
    EXPECT_NE(structure->fieldNames(), nullptr) << "an array keeps its field names";
    auto otherCount = makeValue<CArray>();
    assignValue(array, otherCount.get());
    EXPECT_NE(array.get(), structure.get()) << "another count: a copy";
}
