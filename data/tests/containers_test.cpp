#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/tbmatrice.h"
#include "data/tevent.h"
#include "data/tvector.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::TempDir;

namespace {

// A rows x cols matrix whose element (r, c) is r * 10 + c.
TBMatrice numbered(int32_t rows, int32_t cols)
{
    TBMatrice matrix(rows, cols);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) matrix.SetValue(static_cast<float>(r * 10 + c), r, c);
    return matrix;
}

float at(const TBMatrice& matrix, int32_t r, int32_t c)
{
    return matrix.memory.get()[r * matrix.cols + c];
}

std::unique_ptr<TVector> vectorOf(std::initializer_list<float> values)
{
    auto vector = std::make_unique<TVector>(static_cast<int32_t>(values.size()), false);
    int32_t i = 0;
    for (const float value : values) vector->SetValue(i++, value);
    return vector;
}

}  // namespace

TEST(TVector, LockingKeepsTheDataPointerValidOnlyWhileLocked)
{
    TVector vector(4, true);
    ASSERT_TRUE(vector.locked);
    ASSERT_NE(vector.data, nullptr);
    EXPECT_EQ(vector.data[3], 0.0f) << "new vectors are zero-filled";
    EXPECT_TRUE(vector.Lock()) << "locks do not nest";
    EXPECT_TRUE(vector.UnLock());
    EXPECT_FALSE(vector.locked);
    EXPECT_EQ(vector.data, nullptr);
    EXPECT_TRUE(vector.UnLock());
}

TEST(TVector, OutOfRangeAccessAndDivision)
{
    const auto owned = vectorOf({2.0f, 4.0f, 6.0f});
    TVector& vector = *owned;
    EXPECT_EQ(vector.GetValue(3), -1.0f);
    EXPECT_EQ(vector.GetValue(-1), -1.0f);
    vector.SetValue(3, 9.0f);
    vector.SetValue(-1, 9.0f);
    vector.Lock();
    vector.DivideBy(0.0f);
    EXPECT_FALSE(vector.locked) << "DivideBy always unlocks";
    EXPECT_EQ(vector.GetValue(1), 4.0f);
    vector.DivideBy(2.0f);
    EXPECT_EQ(vector.GetValue(2), 3.0f);
}

TEST(TVector, MinAndMaxFollowTheirRangeRules)
{
    const auto owned = vectorOf({5, 1, 9, 3, 7, 0, 8, 2, 6, 4});
    TVector& vector = *owned;
    EXPECT_EQ(vector.GetMin(0, -1), 0.0f) << "the whole vector";
    EXPECT_EQ(vector.GetMax(0, -1), 9.0f);
    // A negative last counts as count - first - 1: samples 3 .. 6 only.
    EXPECT_EQ(vector.GetMin(3, -1), 0.0f);
    EXPECT_EQ(vector.GetMax(3, -1), 8.0f);
    EXPECT_EQ(vector.GetMax(7, -1), 2.0f) << "last = 10 - 7 - 1 lies before first: sample 7 alone";
    EXPECT_EQ(vector.GetMin(11, 2), 1.0f) << "a first past the end starts from 0";
    EXPECT_EQ(vector.GetMax(8, 100), 6.0f) << "a last past the end stops at the end";
    EXPECT_FALSE(vector.locked);
    TVector empty(0, false);
    EXPECT_EQ(empty.GetMin(0, -1), -1.0f);
}

TEST(TVector, CopiesRespectBothVectors)
{
    auto targetVector = vectorOf({0, 0, 0, 0, 0});
    auto sourceVector = vectorOf({1, 2, 3});
    TVector& target = *targetVector;
    TVector& source = *sourceVector;
    target.CopyFromVector(source, 2, 3);
    EXPECT_EQ(target.GetValue(2), 1.0f);
    EXPECT_EQ(target.GetValue(4), 3.0f);
    target.CopyFromVector(source, 1, 4);
    EXPECT_EQ(target.GetValue(1), 0.0f) << "the source holds only 3 samples: nothing copied";
    target.CopyFromVector(source, 3, 3);
    EXPECT_EQ(target.GetValue(3), 2.0f) << "the range passes the end of this vector: nothing copied";

    TVector out(2, true);
    target.CopyToVector(out, 3, 2);
    EXPECT_EQ(out.GetValue(0), 2.0f);
    EXPECT_EQ(out.GetValue(1), 3.0f);
    EXPECT_FALSE(out.locked) << "both vectors end unlocked";
    target.CopyToVector(out, 0, 3);
    EXPECT_EQ(out.GetValue(0), 2.0f) << "the destination is too short: nothing copied";
}

TEST(TBMatrice, CopiesAndConstruction)
{
    const TBMatrice source = numbered(3, 2);
    const TBMatrice copy(source);
    EXPECT_EQ(copy.rows, 3);
    EXPECT_EQ(copy.cols, 2);
    EXPECT_EQ(copy.count, 6);
    EXPECT_EQ(copy.bytes, 24);
    EXPECT_EQ(at(copy, 2, 1), 21.0f);
    const TBMatrice fromNull(static_cast<const TBMatrice*>(nullptr));
    EXPECT_EQ(fromNull.rows, 1);
    EXPECT_EQ(fromNull.cols, 1);
    EXPECT_EQ(at(fromNull, 0, 0), 0.0f);

    TBMatrice smaller(2, 3);
    smaller.Copy(source);
    EXPECT_EQ(at(smaller, 1, 1), 11.0f);
    EXPECT_EQ(at(smaller, 1, 2), 0.0f) << "only the overlapping block";

    TBMatrice longer(5, 2);
    longer.Append(source, 2, 3);
    EXPECT_EQ(at(longer, 4, 1), 21.0f);
    longer.Append(source, 3, 3);
    EXPECT_EQ(at(longer, 3, 0), 10.0f) << "rows 3 .. 5 do not all exist: nothing appended";

    TBMatrice reset(1, 1);
    reset.Reset(&source);
    EXPECT_EQ(reset.rows, 3);
    EXPECT_EQ(at(reset, 1, 0), 10.0f);
}

TEST(TBMatrice, NewDataKeepsTheLockAndRefusesNegativeSizes)
{
    TBMatrice matrix(2, 2);
    matrix.Lock();
    ASSERT_TRUE(matrix.NewData(4, 3));
    EXPECT_TRUE(matrix.locked);
    EXPECT_EQ(matrix.data, matrix.memory.get()) << "the pointer follows the new block";
    EXPECT_FALSE(matrix.NewData(-1, 3));
    EXPECT_EQ(matrix.count, 0);
    matrix.DeleteData();
    EXPECT_FALSE(matrix.Lock()) << "no block, no pointer";
}

TEST(TBMatrice, MinMaxSkipTheMissingValue)
{
    TBMatrice matrix(5, 1);
    const float column[] = {-1, -1, 4, 2, 7};
    for (int r = 0; r < 5; ++r) matrix.SetValue(column[r], r, 0);
    EXPECT_EQ(matrix.GetMin(0, 0, 5, -1.0f), 2.0f);
    EXPECT_EQ(matrix.GetMax(0, 0, 5, -1.0f), 7.0f);
    EXPECT_EQ(matrix.GetMin(0, 0, 2, -1.0f), -1.0f) << "every value missing";
    EXPECT_EQ(matrix.GetMin(0, 5, 3, -1.0f), -1.0f) << "first = rows is an empty range";
    EXPECT_EQ(matrix.GetMax(0, 6, 3, 0.0f), -1.0f) << "first past rows";
    EXPECT_EQ(matrix.GetExt(0, 0, 5), 5.0f);
    EXPECT_EQ(matrix.GetExt(1, 0, 5), 0.0f) << "column = cols";
}

TEST(TBMatrice, ColumnCopiesSubtractTheOffset)
{
    TBMatrice matrix(6, 2);
    const auto owned = vectorOf({1, 2, 3, 4});
    TVector& vector = *owned;
    matrix.CopyFromVector(vector, 1, 3, 2, 2);
    EXPECT_EQ(at(matrix, 3, 1), 2.0f) << "row 3 takes v[3 - 2]";
    EXPECT_EQ(at(matrix, 4, 1), 3.0f);
    matrix.CopyFromVector(vector, 1, 4, 2, 0);
    EXPECT_EQ(at(matrix, 5, 1), 0.0f) << "v[5] does not exist: nothing copied";
    matrix.CopyFromVector(vector, 2, 0, 1, 0);
    TVector out(2, true);
    matrix.CopyToVector(out, 1, 3, 2, 3);
    EXPECT_EQ(out.GetValue(0), 2.0f);
    EXPECT_EQ(out.GetValue(1), 3.0f);
    EXPECT_FALSE(out.locked);
}

TEST(TBMatrice, ResizersMoveColumnsAndUnlock)
{
    TBMatrice matrix = numbered(3, 2);
    matrix.Lock();
    ASSERT_TRUE(matrix.InsertCol(2, 0));
    EXPECT_FALSE(matrix.locked);
    EXPECT_EQ(matrix.cols, 4);
    EXPECT_EQ(at(matrix, 2, 0), 0.0f);
    EXPECT_EQ(at(matrix, 2, 1), 0.0f);
    EXPECT_EQ(at(matrix, 2, 2), 20.0f);
    EXPECT_EQ(at(matrix, 2, 3), 21.0f);
    EXPECT_FALSE(matrix.InsertCol(0, 0));
    EXPECT_FALSE(matrix.InsertCol(1, 5));

    TBMatrice three = numbered(3, 3);
    EXPECT_FALSE(three.DeleteOneCols(2, 2));
    EXPECT_EQ(three.cols, 3) << "a refused delete changes nothing";
    ASSERT_TRUE(three.DeleteOneCols(1, 2));
    EXPECT_EQ(three.cols, 1);
    EXPECT_EQ(at(three, 2, 0), 20.0f);

    TBMatrice some = numbered(2, 3);
    ASSERT_TRUE(some.DeleteOneCol(1));
    EXPECT_EQ(at(some, 1, 1), 12.0f);
    EXPECT_FALSE(some.DeleteOneCol(2));
    ASSERT_TRUE(some.AddCol(1));
    EXPECT_EQ(some.cols, 3);
    ASSERT_TRUE(some.AddLine(2, 7.5f));
    EXPECT_EQ(some.rows, 4);
    EXPECT_EQ(at(some, 3, 2), 7.5f);
    EXPECT_EQ(at(some, 1, 1), 12.0f);
}

TEST(TBMatrice, SetValueOutsideChangesNothing)
{
    TBMatrice matrix(2, 2);
    matrix.SetValue(1.0f, 2, 0);
    matrix.SetValue(1.0f, 0, 2);
    matrix.SetValue(1.0f, -1, 0);
    matrix.Clear(0.0f);
    matrix.SetValue(3.0f, 1, 1);
    EXPECT_EQ(at(matrix, 1, 1), 3.0f);
    EXPECT_EQ(at(matrix, 0, 0) + at(matrix, 0, 1) + at(matrix, 1, 0), 0.0f);
}

TEST(TBMatrice, BinaryFormRoundTripsAndRefusesShortFiles)
{
    TempDir dir;
    const auto file = dir / "matrix.bin";
    TBMatrice matrix = numbered(3, 4);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(matrix.ToFile(out));
    std::fclose(out);
    EXPECT_EQ(std::filesystem::file_size(file), 8u + 4u * 12u);

    std::FILE* in = std::fopen(file.c_str(), "rb");
    TBMatrice back(in);
    std::fclose(in);
    EXPECT_EQ(back.rows, 3);
    EXPECT_EQ(back.cols, 4);
    EXPECT_EQ(at(back, 2, 3), 23.0f);

    // A header claiming 10 x 10 followed by 3 floats, and one claiming a huge size.
    for (const auto& [rows, cols] : {std::pair{10, 10}, std::pair{2000000000, 2000000000}, std::pair{-1, 4}}) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &rows, 4);
        std::memcpy(bytes.data() + 4, &cols, 4);
        bytes += std::string(12, '\1');
        const auto shortFile = dir.write("short.bin", bytes);
        std::FILE* shortIn = std::fopen(shortFile.c_str(), "rb");
        TBMatrice refused(2, 2);
        EXPECT_FALSE(refused.FromFile(shortIn)) << rows << " x " << cols;
        EXPECT_EQ(refused.count, 0);
        std::fclose(shortIn);
    }
    TBMatrice none(1, 1);
    EXPECT_FALSE(none.FromFile(nullptr));
    EXPECT_EQ(none.rows, 0);
}

TEST(TEvent, TextAndNumber)
{
    const TEvent fallback(5, static_cast<const char*>(nullptr));
    EXPECT_STREQ(fallback.text, "Event");
    EXPECT_EQ(fallback.GetEventNum(), 5);
    EXPECT_EQ(fallback.GetEventLen(), 6);
    const TEvent slot;
    EXPECT_EQ(slot.number, -1);
    EXPECT_STREQ(slot.text, "Event");

    const TEvent heel(12, "HEEL");
    char text[TEvent::textSize];
    int32_t number = 0;
    heel.GetEvent(number, text);
    EXPECT_EQ(number, 12);
    EXPECT_STREQ(text, "HEEL");

    // A long text is cut to 79 bytes, never in the middle of a character.
    const std::string accented = std::string(78, 'a') + "\xC3\xA9" + "b";
    EXPECT_EQ(std::string(TEvent(1, accented.c_str()).text), std::string(78, 'a'));
    EXPECT_EQ(TEvent(1, std::string(200, 'x').c_str()).GetEventLen(), 80);
}
