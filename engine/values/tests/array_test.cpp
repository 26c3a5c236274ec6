#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/values/carray.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/testing/temp_dir.h"
#include "value_test_support.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;
using movalt::values::testing::ValueTest;

namespace {

using Arrays = ValueTest;

std::string printed(const CType& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

ValueRef<CArray> numbers(std::initializer_list<int32_t> values)
{
    auto array = makeValue<CArray>();
    for (int32_t v : values) array->add(makeValue<CLong>(v));
    return array;
}

// A structure instance with the given field names, each field holding its name.
ValueRef<CArray> structure(std::initializer_list<const char*> fields)
{
    auto instance = makeValue<CArray>();
    auto names = makeValue<CArray>();
    for (const char* field : fields) {
        instance->add(makeValue<CString>(field));
        names->add(makeValue<CString>(field));
    }
    instance->SetFieldNames(names);
    return instance;
}

}  // namespace

TEST_F(Arrays, PrintedForms)
{
    EXPECT_EQ(printed(*numbers({1, 2, 3})), "{1,2,3}");
    auto nested = makeValue<CArray>();
    nested->add(makeValue<CArray>());
    nested->add(makeValue<CString>("ab"));
    EXPECT_EQ(printed(*nested), "{{},ab}");
    EXPECT_EQ(printed(*structure({"x", "y"})), "{x,y}");
    auto holes = makeValue<CArray>();
    holes->add(nullptr);
    holes->add(makeValue<CNil>());
    EXPECT_EQ(printed(*holes), "{,NIL}");

    char buffer[128];
    nested->printstr(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "{{},ab}");
}

TEST_F(Arrays, BufferFormIsCutAndNeverPassesTheBuffer)
{
    auto twenty = makeValue<CArray>();
    for (int i = 0; i < 20; ++i) twenty->add(makeValue<CLong>(1000 + i));
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    twenty->printstr(buffer, 30);
    EXPECT_STREQ(buffer, "{1000,1001,...}");
    EXPECT_EQ(buffer[31], '#');

    auto longText = makeValue<CArray>();
    longText->add(makeValue<CString>(std::string(300, 'x')));
    longText->add(makeValue<CLong>(1));
    std::memset(buffer, '#', sizeof buffer);
    longText->printstr(buffer, 30);
    EXPECT_EQ(std::strlen(buffer), 29u);
    EXPECT_EQ(std::string(buffer).substr(25), "...}");
    EXPECT_EQ(buffer[30], '#');

    std::memset(buffer, '#', sizeof buffer);
    numbers({1, 2})->printstr(buffer, 3);
    EXPECT_EQ(std::strlen(buffer), 2u);
    EXPECT_EQ(buffer[3], '#');
}

TEST_F(Arrays, IndexesOutsideTheArrayAreReportedAndHarmless)
{
    auto array = numbers({10, 20, 30});
    EXPECT_EQ(static_cast<CLong*>((*array)[1])->value(), 20);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ((*array)[5], array.get());
    EXPECT_EQ((*array)[-1], array.get());
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Wrong index in array [5]", "Wrong index in array [-1]"}));

    array->add(nullptr);
    EXPECT_EQ((*array)[3], array.get());
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Element not defined [3]"});
    EXPECT_EQ(array->at(3), nullptr);
    EXPECT_EQ(array->at(4), nullptr);

    EXPECT_EQ(makeValue<CArray>()->remove(0), 1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Wrong index in array [0]"});
    EXPECT_EQ(array->remove(1), 0);
    EXPECT_EQ(printed(*array), "{10,30,}");
    EXPECT_TRUE(array->replace(2, makeValue<CLong>(40)));
    EXPECT_FALSE(array->replace(3, makeValue<CLong>(50)));
    EXPECT_EQ(printed(*array), "{10,30,40}");
}

TEST_F(Arrays, FieldsAreFoundByTheirExactName)
{
    auto point = structure({"a", "b"});
    EXPECT_EQ(point->index("b"), 1);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(point->index("B"), -1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Field not found "});
    EXPECT_EQ((*point)["B"], point.get());
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Field not found ", "Wrong index in array [-1]"}));
    EXPECT_EQ(printed(*(*point)["a"]), "a");

    EXPECT_EQ(numbers({1})->index("x"), -1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"No structure in array [x]"});

    auto copy = point->copy();
    EXPECT_EQ(static_cast<CArray&>(*copy).index("b"), 1) << "a copy keeps the field names";
    *point = *numbers({7, 8, 9});
    EXPECT_EQ(point->index("b"), 1) << "assignment keeps this array's names";
    EXPECT_EQ(point->at(2)->AsDouble(), 9);
}

TEST_F(Arrays, AssignmentCopiesElementsEvenFromWithin)
{
    auto array = numbers({1, 2});
    auto inner = numbers({3, 4});
    array->add(inner);
    *array = *inner;
    EXPECT_EQ(printed(*array), "{3,4}");
    *array = *array;
    EXPECT_EQ(printed(*array), "{3,4}");

    auto self = numbers({5});
    self->add(numbers({6}));
    const ValueRef<CType> held = self->at(1);
    *self = *self->at(1);
    EXPECT_EQ(printed(*self), "{6}");
    EXPECT_EQ(printed(*held), "{6}");

    *array = *makeValue<CLong>(1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Types or sizes of objects are not the same"});

    auto copy = array->copy();
    static_cast<CLong*>(static_cast<CArray&>(*copy).at(0))->setValue(99);
    EXPECT_EQ(printed(*array), "{3,4}") << "a copy is deep";
}

TEST_F(Arrays, ComparisonAndShapes)
{
    EXPECT_EQ(numbers({1, 2})->compare(*numbers({1, 2})), 0);
    EXPECT_EQ(numbers({1, 2})->compare(*numbers({1, 2, 3})), 1);
    EXPECT_EQ(numbers({1, 2})->compare(*numbers({1, 3})), 1);
    EXPECT_EQ(numbers({1})->compare(*makeValue<CLong>(1)), 1);
    auto real = makeValue<CArray>();
    real->add(makeValue<CDouble>(1.0));
    EXPECT_EQ(numbers({1})->compare(*real), 1) << "a Number and a Real are never equal elements";

    auto matrix = makeValue<CArray>();
    EXPECT_TRUE(matrix->IsMatrix());
    EXPECT_TRUE(matrix->IsSquareMatrix());
    matrix->add(makeValue<CFVector>(2));
    matrix->add(makeValue<CFVector>(2));
    EXPECT_TRUE(matrix->IsMatrix());
    EXPECT_TRUE(matrix->IsSquareMatrix());
    matrix->add(makeValue<CFVector>(2));
    EXPECT_FALSE(matrix->IsSquareMatrix());
    matrix->add(makeValue<CIVector>(2));
    EXPECT_FALSE(matrix->IsMatrix());

    int32_t type = 0;
    EXPECT_TRUE(matrix->CheckSameType(3, type));
    EXPECT_EQ(type, CType::IVectorCode);
    EXPECT_FALSE(matrix->CheckSameType(4, type));
    EXPECT_EQ(type, -1);
    EXPECT_FALSE(matrix->CheckAllSameType(type));

    auto rows = makeValue<CArray>();
    rows->add(makeValue<CFVector>(0));
    rows->add(makeValue<CFVector>(3));
    rows->add(nullptr);
    EXPECT_TRUE(rows->CheckAllSameType(type));
    EXPECT_EQ(type, CType::FVectorCode) << "empty and undefined elements do not count";
    EXPECT_FALSE(rows->CheckSameType(0, type));
}

TEST_F(Arrays, NegationAndBinaryFormsGoThroughTheElements)
{
    auto array = numbers({1, -2});
    array->add(makeValue<CString>("ab"));
    array->negate();
    EXPECT_EQ(printed(*array), "{-1,2,ba}");

    movalt::platform::testing::TempDir dir;
    std::FILE* file = std::fopen((dir / "a.bin").c_str(), "wb");
    EXPECT_EQ(array->Write(file), 3);
    EXPECT_EQ(array->Writeb(file, "INT8"), 3);
    std::fclose(file);
    EXPECT_EQ(movalt::platform::testing::readFile(dir / "a.bin"),
              std::string("\xFF\xFF\xFF\xFF\x02\0\0\0ba\xFF\x02" "ba", 14));
}

TEST_F(Arrays, SharedElementsLiveAsLongAsAnyHolder)
{
    auto vector = makeValue<CFVector>(3);
    {
        auto first = makeValue<CArray>();
        auto second = makeValue<CArray>();
        first->add(vector);
        second->add(vector);
        EXPECT_EQ(vector->references(), 3);
        first->clear();
        EXPECT_EQ(vector->references(), 2);
        (*static_cast<CFVector*>(second->at(0)))[1] = 4.5;
    }
    EXPECT_EQ(vector->references(), 1);
    EXPECT_EQ((*vector)[1], 4.5);
    EXPECT_TRUE(vector->alwaysShared());
    EXPECT_FALSE(makeValue<CLong>(1)->alwaysShared());
}

TEST_F(Arrays, FreeingAnArrayLetsGoOfWhatItAloneHoldsAndLeavesTheRest)
{
    auto vector = makeValue<CFVector>(2);
    auto sharedRow = numbers({1, 2});
    sharedRow->add(vector);
    {
        auto inner = makeValue<CArray>();
        inner->add(vector);
        inner->add(numbers({3}));
        auto outer = makeValue<CArray>();
        outer->add(makeValue<CLong>(5));
        outer->add(std::move(inner));
        outer->add(sharedRow);
        outer->add(nullptr);
        outer->add(vector);
        EXPECT_EQ(vector->references(), 4);
        EXPECT_EQ(sharedRow->references(), 2);
    }
    EXPECT_EQ(vector->references(), 2) << "the test and the row still hold it";
    ASSERT_EQ(sharedRow->references(), 1);
    ASSERT_EQ(sharedRow->count(), 3) << "an Array held elsewhere keeps its elements";
    EXPECT_EQ(sharedRow->at(2), vector.get());
    EXPECT_EQ(printed(*sharedRow->at(1)), "2");
}

namespace {

// {{{...{7,ab,v}...}}}: depth arrays around a last one holding 7, "ab" and the vector.
ValueRef<CArray> nestedChain(int depth, const ValueRef<CFVector>& shared)
{
    auto chain = numbers({7});
    chain->add(makeValue<CString>("ab"));
    chain->add(shared);
    for (int level = 0; level < depth; ++level) {
        auto outer = makeValue<CArray>();
        outer->add(std::move(chain));
        chain = std::move(outer);
    }
    return chain;
}

CArray& innermost(CArray& chain)
{
    CArray* array = &chain;
    while (array->count() == 1) array = static_cast<CArray*>(array->at(0));
    return *array;
}

}  // namespace

TEST_F(Arrays, ArraysNestedHundredsOfThousandsDeepWorkLikeShallowOnes)
{
    constexpr int depth = 200000;
    const std::string opening(depth, '{');
    const std::string closing(depth, '}');
    auto shared = makeValue<CFVector>(1);
    {
        auto chain = nestedChain(depth, shared);
        // Compared as a whole: a failure must not print a text of 400,000 braces.
        EXPECT_TRUE(printed(*chain) == opening + "{7,ab,[0] }" + closing);

        char buffer[64];
        chain->printstr(buffer, sizeof buffer);
        char shallow[64];
        nestedChain(300, shared)->printstr(shallow, sizeof shallow);
        EXPECT_STREQ(buffer, shallow) << "nothing below the first levels shows in the buffer form";

        auto copy = chain->copy();
        EXPECT_EQ(chain->compare(*copy), 0);
        EXPECT_NE(innermost(static_cast<CArray&>(*copy)).at(2), shared.get()) << "a copy is deep";
        copy->negate();
        EXPECT_EQ(innermost(static_cast<CArray&>(*copy)).at(1)->s(), std::string("ba"));
        EXPECT_EQ(chain->compare(*copy), 1);
        EXPECT_EQ(copy->compare(*nestedChain(depth - 1, shared)), 1);
        EXPECT_TRUE(printed(*chain) == opening + "{7,ab,[0] }" + closing) << "the original stays";

        movalt::platform::testing::TempDir dir;
        std::FILE* file = std::fopen((dir / "deep.wsd").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(chain->ToWorkSpace(file));
        EXPECT_EQ(chain->Write(file), 3);
        std::fclose(file);
        // A header per level, the last array's, then the records of 7, "ab" and the vector, and the
        // binary forms of the three.
        EXPECT_EQ(movalt::platform::testing::readFile(dir / "deep.wsd").size(),
                  8u * depth + 8 + (8 + 4) + (8 + 2) + (8 + 8) + (4 + 2 + 8));
        EXPECT_EQ(shared->references(), 2);
    }
    EXPECT_EQ(shared->references(), 1) << "freeing the chain let go of everything in it";
}

TEST_F(Arrays, CopiesOfNestedArraysKeepTheirNamesFlagsAndFieldNames)
{
    auto point = structure({"x", "y"});
    point->SetVarName("p");
    point->SetFlag(3);
    auto middle = makeValue<CArray>();
    middle->add(point);
    middle->add(nullptr);
    auto outer = makeValue<CArray>();
    outer->add(middle);
    outer->add(numbers({1}));

    const auto copy = outer->copy();
    EXPECT_EQ(printed(*copy), "{{{x,y},},{1}}");
    const auto& copiedMiddle = static_cast<const CArray&>(*static_cast<const CArray&>(*copy).at(0));
    EXPECT_EQ(copiedMiddle.at(1), nullptr);
    const auto* copiedPoint = static_cast<const CArray*>(copiedMiddle.at(0));
    ASSERT_NE(copiedPoint, point.get());
    EXPECT_EQ(copiedPoint->fieldNames(), point->fieldNames()) << "copies share the table of field names";
    EXPECT_STREQ(copiedPoint->GetVarName(), "p");
    EXPECT_EQ(copiedPoint->GetFlag(), 3);
    EXPECT_EQ(copy->compare(*outer), 0);
}
