#include <cstring>

#include <gtest/gtest.h>

#include "data/c3d_param.h"

TEST(C3DParam, ElementsAndBuffers)
{
    const uint8_t dims[] = {4, 3};
    const C3DParam matrix("CORNERS", C3DParam::typeFloat, dims, 2, nullptr, 1, false);
    EXPECT_EQ(matrix.elements, 12);
    EXPECT_EQ(matrix.floatData.size(), 12u);
    EXPECT_EQ(matrix.GetBuffer(), matrix.floatData.data());
    EXPECT_EQ(matrix.dimension(1), 3);
    EXPECT_EQ(matrix.dimension(2), 1) << "a dimension not given counts as 1";

    const C3DParam scalar("USED", C3DParam::typeInt16, nullptr, 0, nullptr, 1, true);
    EXPECT_EQ(scalar.elements, 1);
    EXPECT_TRUE(scalar.flag);

    const C3DParam negative("X", C3DParam::typeByte, dims, -3, nullptr, 1, false);
    EXPECT_EQ(negative.elements, 4) << "a negative count copies one dimension";

    const C3DParam unknown("ODD", 3, dims, 1, nullptr, 1, false);
    EXPECT_EQ(unknown.GetBuffer(), nullptr);

    const uint8_t huge[] = {255, 255, 255, 255, 255, 255, 255, 255};
    EXPECT_THROW(C3DParam("BIG", C3DParam::typeByte, huge, 8, nullptr, 1, false), std::bad_alloc);
}

TEST(C3DParam, ConvertsDataFromTheFileProcessor)
{
    const uint8_t dims[] = {2};
    const uint8_t sgiWords[] = {0xFF, 0xFE, 0x01, 0x00};
    const C3DParam words("OFFSET", C3DParam::typeInt16, dims, 1, sgiWords, 3, false);
    EXPECT_EQ(words.int16Data[0], -2);
    EXPECT_EQ(words.int16Data[1], 256);
    EXPECT_EQ(words.numberAt(0), -2.0);
    EXPECT_EQ(words.numberAt(0, true), 65534.0) << "read as an unsigned word";
    EXPECT_EQ(words.numberAt(5), 0.0);

    const uint8_t decFloats[] = {0x80, 0x40, 0x00, 0x00, 0x20, 0x42, 0x00, 0x00};
    const C3DParam reals("SCALE", C3DParam::typeFloat, dims, 1, decFloats, 2, false);
    EXPECT_EQ(reals.floatData[0], 1.0f);
    EXPECT_EQ(reals.numberAt(1), 10.0);

    const uint8_t textDims[] = {3, 2};
    const char text[] = "ABCDEF";
    const C3DParam labels("LABELS", C3DParam::typeChar, textDims, 2, reinterpret_cast<const uint8_t*>(text), 1, false);
    EXPECT_EQ(labels.characters(), "ABCDEF");
}

TEST(C3DGroup, HoldsAnyNumberOfParametersFoundWithoutRegardToCase)
{
    C3DGroup group(-3, "POINT", true);
    EXPECT_EQ(group.id, 3);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(group.AddParam(("P" + std::to_string(i)).c_str(), C3DParam::typeInt16, nullptr, 0, nullptr, 1, false));
    EXPECT_TRUE(group.AddParam("LABELS", C3DParam::typeChar, nullptr, 0, nullptr, 1, false));
    EXPECT_FALSE(group.AddParam(nullptr, C3DParam::typeChar, nullptr, 0, nullptr, 1, false));
    EXPECT_EQ(group.parameters.size(), 41u);
    ASSERT_NE(group.GetParams("labels"), nullptr);
    EXPECT_EQ(group.GetParams("labels")->name, "LABELS");
    EXPECT_EQ(group.GetParams("P39"), group.parameters[39].get());
    EXPECT_EQ(group.GetParams("NONE"), nullptr);
}
