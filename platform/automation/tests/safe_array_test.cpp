#include "platform/automation/safe_array.h"

#include <gtest/gtest.h>

#include <limits>

using namespace movalt::automation;

namespace {

HRESULT put(SafeArray& array, std::initializer_list<int32_t> indices, const Variant& value)
{
    return array.putElement({indices.begin(), indices.size()}, value);
}

Variant get(const SafeArray& array, std::initializer_list<int32_t> indices, HRESULT* result = nullptr)
{
    Variant value;
    const HRESULT r = array.getElement({indices.begin(), indices.size()}, value);
    if (result) *result = r;
    return value;
}

}  // namespace

TEST(SafeArray, FirstDimensionVariesFastestFromItsLowerBound)
{
    const SafeArrayBound bounds[] = {{2, 1}, {3, -1}};
    auto array = SafeArray::create(VT_R8, bounds);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->dimensions(), 2);
    EXPECT_EQ(array->elementCount(), 6u);
    EXPECT_EQ(array->bound(2).lowerBound, -1);
    for (int32_t j = -1; j <= 1; ++j)
        for (int32_t i = 1; i <= 2; ++i) ASSERT_EQ(put(*array, {i, j}, Variant::fromR8(i * 10 + j)), S_OK);
    for (size_t position = 0; position < 6; ++position) {
        const int32_t i = 1 + static_cast<int32_t>(position % 2);
        const int32_t j = -1 + static_cast<int32_t>(position / 2);
        EXPECT_EQ(array->at(position).real(), i * 10 + j) << position;
    }

    HRESULT result = S_OK;
    get(*array, {0, 0}, &result);
    EXPECT_EQ(result, DISP_E_BADINDEX);
    get(*array, {1, 2}, &result);
    EXPECT_EQ(result, DISP_E_BADINDEX);
    get(*array, {1}, &result);
    EXPECT_EQ(result, DISP_E_BADINDEX) << "one index per dimension";
    EXPECT_EQ(put(*array, {3, 0}, Variant::fromR8(1)), DISP_E_BADINDEX);
}

TEST(SafeArray, StoredElementsTakeTheArrayElementType)
{
    const SafeArrayBound bound{3, 0};
    auto numbers = SafeArray::create(VT_I4, {&bound, 1});
    ASSERT_TRUE(numbers);
    EXPECT_EQ(get(*numbers, {0}).type(), VT_I4);
    EXPECT_EQ(put(*numbers, {0}, Variant::fromR8(2.5)), S_OK);
    EXPECT_EQ(get(*numbers, {0}).integer(), 2);
    EXPECT_EQ(put(*numbers, {1}, Variant::fromText("x")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(get(*numbers, {1}).integer(), 0) << "a failed store leaves the element";

    auto texts = SafeArray::create(VT_BSTR, {&bound, 1});
    ASSERT_TRUE(texts);
    EXPECT_EQ(put(*texts, {0}, Variant::fromI4(1)), E_INVALIDARG) << "strings are never converted in";
    EXPECT_EQ(put(*texts, {0}, Variant::fromText("ab")), S_OK);
    EXPECT_EQ(get(*texts, {0}).text(), "ab");

    auto variants = SafeArray::create(VT_VARIANT, {&bound, 1});
    ASSERT_TRUE(variants);
    EXPECT_EQ(get(*variants, {2}).type(), VT_EMPTY);
    EXPECT_EQ(put(*variants, {2}, Variant::fromText("any")), S_OK);
    EXPECT_EQ(get(*variants, {2}).type(), VT_BSTR);
}

TEST(SafeArray, RefusesWhatCannotBeMade)
{
    const SafeArrayBound bound{1, 0};
    EXPECT_FALSE(SafeArray::create(VT_EMPTY, {&bound, 1}));
    EXPECT_FALSE(SafeArray::create(VT_ARRAY | VT_I4, {&bound, 1}));
    EXPECT_FALSE(SafeArray::create(VT_I4, {}));
    const uint32_t most = std::numeric_limits<uint32_t>::max();
    const SafeArrayBound huge[] = {{most, 0}, {most, 0}, {most, 0}};
    EXPECT_FALSE(SafeArray::create(VT_R8, huge));
    const SafeArrayBound empty{0, 5};
    auto none = SafeArray::create(VT_R8, {&empty, 1});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->elementCount(), 0u);
}
