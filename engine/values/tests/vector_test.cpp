#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <sstream>

#include "engine/testing/test_host.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "engine/values/vector_concatenation.h"
#include "platform/testing/temp_dir.h"
#include "value_test_support.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;
using movalt::values::testing::ValueTest;

namespace {

using Vectors = ValueTest;

std::string printed(const CType& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string inBuffer(const CType& value, int max)
{
    std::vector<char> buffer(static_cast<size_t>(max) + 8, '#');
    value.printstr(buffer.data(), max);
    EXPECT_EQ(buffer[static_cast<size_t>(max)], '#');
    return buffer.data();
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

std::string writtenb(const CType& value, const char* format)
{
    movalt::platform::testing::TempDir dir;
    std::FILE* file = std::fopen((dir / "v.bin").c_str(), "wb");
    value.Writeb(file, format);
    std::fclose(file);
    return movalt::platform::testing::readFile(dir / "v.bin");
}

}  // namespace

TEST_F(Vectors, NewVectorsAreZeroAndInitFillsRunningSums)
{
    EXPECT_EQ(printed(*makeValue<CFVector>(3)), "[0, 0, 0] ");
    auto tenths = makeValue<CFVector>(10);
    EXPECT_EQ(tenths->Init(0.0, 0.1), 10);
    double expected = 0.0;
    for (int32_t i = 0; i < 10; ++i, expected += 0.1) EXPECT_EQ((*tenths)[i], expected) << i;
    EXPECT_EQ(makeValue<CFVector>(0)->Init(1, 1), 0);

    auto counts = makeValue<CIVector>(4);
    counts->Init(5, -2);
    EXPECT_EQ(printed(*counts), "[5, 3, 1, -1] ");
    auto wide = makeValue<CIVector>(3);
    wide->Init(INT32_MAX - 1, 1);
    EXPECT_EQ(printed(*wide), "[2147483646, 2147483647, -2147483648] ") << "past 32 bits: INT32_MIN";
}

TEST_F(Vectors, TextForms)
{
    EXPECT_EQ(printed(*fvector({1.5, 2.25})), "[1.5, 2.25] ");
    EXPECT_EQ(inBuffer(*fvector({1.5, 2.25}), 100), "[1.5, 2.25]");
    _SetFormat(9);
    EXPECT_EQ(inBuffer(*fvector({1.0 / 3}), 100), "[0.33333]") << "always five digits";
    EXPECT_EQ(inBuffer(*ivector({-4, 5}), 100), "[-4, 5]");
    EXPECT_EQ(inBuffer(*makeValue<CIVector>(0), 100), "[]");
    auto many = makeValue<CIVector>(50);
    many->Init(100000, 1);
    EXPECT_EQ(inBuffer(*many, 40), "[100000, 100001, 100002, ...]");
}

TEST_F(Vectors, IndexesOutsideTheVectorAreReportedAndHarmless)
{
    auto vector = fvector({1.5, 2.5});
    EXPECT_EQ((*vector)[2], 1.5);
    EXPECT_EQ((*vector)[-1], 1.5);
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Wrong index in Float Vector [2]", "Wrong index in Float Vector [-1]"}));

    auto empty = makeValue<CFVector>(0);
    (*empty)[0] = 7.0;
    EXPECT_EQ((*empty)[3], 0.0) << "an empty vector gives a spare element, reset each time";
    auto none = makeValue<CIVector>(0);
    (*none)[0] = 3;
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Wrong index in Float Vector [0]", "Wrong index in Float Vector [3]",
                                                        "Wrong index in Int Vector [0]"}));
    EXPECT_EQ(empty->count(), 0);
    EXPECT_EQ(empty->elements(), nullptr);
}

TEST_F(Vectors, LockingAndSizes)
{
    auto vector = fvector({1, 2});
    EXPECT_TRUE(vector->locked());
    EXPECT_EQ(vector->data(), vector->elements());
    EXPECT_TRUE(vector->UnLock());
    EXPECT_FALSE(vector->UnLock());
    EXPECT_EQ(vector->elements(), nullptr);
    EXPECT_TRUE(vector->Lock());
    EXPECT_EQ((*vector)[1], 2.0);
    EXPECT_EQ(makeValue<CIVector>(2)->data(), nullptr);

    vector->reset(5);
    EXPECT_EQ(printed(*vector), "[0, 0, 0, 0, 0] ");
    vector->clear();
    EXPECT_EQ(vector->count(), 0);
    EXPECT_FALSE(vector->Lock());
    EXPECT_THROW(vector->reset(-1), std::bad_array_new_length);
    EXPECT_EQ(vector->count(), 0);
    EXPECT_THROW(makeValue<CIVector>(-3), std::bad_array_new_length);
}

TEST_F(Vectors, AssignmentConvertsBetweenVectorKinds)
{
    auto target = fvector({9, 9, 9});
    const double* block = target->elements();
    *target = *ivector({1, 2, 3});
    EXPECT_EQ(printed(*target), "[1, 2, 3] ");
    EXPECT_EQ(target->elements(), block) << "the same count keeps the block that native code may hold";

    auto integers = ivector({0});
    *integers = *fvector({2.9, -2.9, 1e10});
    EXPECT_EQ(printed(*integers), "[2, -2, -2147483648] ");

    *target = *fvector({4});
    EXPECT_EQ(target->count(), 1);
    *target = *makeValue<CLong>(1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Types or sizes of objects are not the same"});

    auto copy = target->copy();
    target->SetVarName("v");
    target->SetFlag(2);
    auto named = target->copy();
    EXPECT_STREQ(named->GetVarName(), "v");
    EXPECT_EQ(named->GetFlag(), 0) << "a vector's copy does not carry the flag";
    EXPECT_EQ(named->compare(*target), 0);
    (*target)[0] = 5;
    EXPECT_EQ(named->compare(*target), 1);
}

TEST_F(Vectors, ComparisonNegationAndConcatenation)
{
    EXPECT_EQ(fvector({1, 2})->compare(*fvector({1, 2})), 0);
    EXPECT_EQ(fvector({1, 2})->compare(*fvector({1, 3})), 1);
    EXPECT_EQ(fvector({1, 2})->compare(*fvector({1})), 1);
    EXPECT_EQ(fvector({1, 2})->compare(*ivector({1, 2})), 1);

    auto reals = fvector({1.5, -2});
    reals->negate();
    EXPECT_EQ(printed(*reals), "[-1.5, 2] ");
    auto integers = ivector({INT32_MIN, 7});
    integers->negate();
    EXPECT_EQ(printed(*integers), "[-2147483648, -7] ");

    const auto a = fvector({1.5});
    const auto b = ivector({2, 3});
    const ValueRef<CFVector> mixed(_AddFIVector(a.get(), b.get()));
    EXPECT_EQ(printed(*mixed), "[1.5, 2, 3] ");
    EXPECT_EQ(printed(*a), "[1.5] ");
    const ValueRef<CFVector> reals2(_AddFVector(a.get(), a.get()));
    EXPECT_EQ(printed(*reals2), "[1.5, 1.5] ");
    const ValueRef<CIVector> integers2(_AddIVector(nullptr, b.get()));
    EXPECT_EQ(printed(*integers2), "[2, 3] ");
}

TEST_F(Vectors, BinaryForms)
{
    EXPECT_EQ(writtenb(*ivector({1, 2, 3}), "CHAR"), "1\n2\n3");
    EXPECT_EQ(writtenb(*fvector({0.5, 2}), "char"), "0.5\n2");
    EXPECT_EQ(writtenb(*ivector({1, -1}), "INT16"), std::string("\1\0\xFF\xFF", 4));
    EXPECT_EQ(writtenb(*ivector({258}), "INT32"), std::string("\2\1\0\0", 4));
    EXPECT_EQ(writtenb(*fvector({1.0, 2.0}), "FLOAT64"), std::string("\0\0\0\0\0\0\xF0\x3F\0\0\0\0\0\0\0\x40", 16));
    EXPECT_EQ(writtenb(*fvector({1.5}), "FLOAT32"), std::string("\0\0\xC0\x3F", 4));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(writtenb(*fvector({1, 2, 3}), "DOUBLE").size(), 24u);
    EXPECT_EQ(takeMessages().size(), 1u) << "an unknown format is reported once per vector";

    movalt::platform::testing::TempDir dir;
    std::FILE* file = std::fopen((dir / "count.bin").c_str(), "wb");
    EXPECT_EQ(fvector({1, 2, 3})->Writeb(file, "FLOAT64"), 3);
    EXPECT_EQ(ivector({1, 2})->Writeb(file, "CHAR"), 2);
    EXPECT_EQ(ivector({1, 2})->Write(file), 2);
    std::fclose(file);
}

TEST_F(Vectors, ClipboardHoldsOneElementPerLine)
{
    EXPECT_FALSE(fvector({1})->ToClipBoard());
    movalt::engine::testing::TestHost host;
    _SetFormat(3);
    EXPECT_TRUE(fvector({1.0 / 3, 2})->ToClipBoard());
    EXPECT_EQ(host.ui.clipboard, "0.333\n2");
    EXPECT_TRUE(ivector({4, 5})->ToClipBoard());
    EXPECT_EQ(host.ui.clipboard, "4\n5");
    EXPECT_FALSE(makeValue<CIVector>(0)->ToClipBoard());
}
