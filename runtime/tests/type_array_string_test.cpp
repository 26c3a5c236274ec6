// What scripts cannot show of the type, array and string built-ins: the clipboard they fill, and
// the argument-count check that the registration table never lets fail.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_host.h"
#include "engine/values/cbool.h"
#include "engine/values/cfvector.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/type_array_string.h"

using movalt::engine::testing::TestHost;
using movalt::values::makeValue;
namespace builtins = movalt::runtime::builtins;

namespace {

// A missing result, or one of another type, reads as false too, so EXPECT_FALSE on this cannot
// tell them from a CBool of 0.
bool resultOf(const XUserFunction& node)
{
    return node.Result() && node.Result()->TypeCode() == CType::BoolCode &&
           static_cast<const CBool*>(node.Result())->value() != 0;
}

}  // namespace

TEST(ToClipboard, PutsTheValueTextOnTheClipboard)
{
    TestHost host;
    XUserFunction node("ToClipboard", builtins::ToClipboard, 1, false);

    node.parameter(0)->value() = makeValue<CString>("copied text");
    EXPECT_EQ(builtins::ToClipboard(&node), 0);
    EXPECT_TRUE(resultOf(node));
    EXPECT_EQ(host.ui.clipboard, "copied text");

    auto vector = makeValue<CFVector>(2);
    // The vector counts up from 1.5 by 1.0, so its two values are 1.5 and 2.5. The clipboard gets
    // them one to a line, with no line end after the last.
    vector->Init(1.5, 1.0);
    node.parameter(0)->value() = vector;
    EXPECT_EQ(builtins::ToClipboard(&node), 0);
    EXPECT_TRUE(resultOf(node));
    EXPECT_EQ(host.ui.clipboard, "1.5\n2.5");
}

TEST(ToClipboard, GivesFalseForAValueWithoutClipboardForm)
{
    TestHost host;
    // A known text is put there first, so that any write to the clipboard shows, even one of an
    // empty text.
    host.ui.clipboard = "before";
    XUserFunction node("ToClipboard", builtins::ToClipboard, 1, false);
    node.parameter(0)->value() = makeValue<CBool>(1);
    // The call itself still returns 0: a value that cannot be copied is told through the result
    // and is not a failed call.
    EXPECT_EQ(builtins::ToClipboard(&node), 0);
    EXPECT_FALSE(resultOf(node));
    EXPECT_EQ(host.ui.clipboard, "before");
}

TEST(TypeArrayStringBuiltins, RegisteredWithTooFewArgumentsTheyFailAndSaySo)
{
    struct Case {
        const char* name;
        XUserFunction::Callback callback;
        int32_t needed;
    };
    const Case cases[] = {
        {"Array", builtins::Array, 1},         {"FVector", builtins::FVector, 3},
        {"IVector", builtins::IVector, 3},     {"SizeOf", builtins::SizeOf, 1},
        {"TypeOf", builtins::TypeOf, 1},       {"STRUCTURE", builtins::STRUCTURE, 1},
        {"ADel", builtins::ADel, 2},           {"AAdd", builtins::AAdd, 2},
        {"VAdd", builtins::VAdd, 2},           {"DEFINED", builtins::DEFINED, 1},
        {"Empty", builtins::Empty, 1},         {"CharPos", builtins::CharPos, 2},
        {"Str", builtins::Str, 1},             {"Left", builtins::Left, 1},
        {"Right", builtins::Right, 1},         {"SubString", builtins::SubString, 3},
        {"AToL", builtins::AToL, 1},           {"AToF", builtins::AToF, 1},
        {"Chr", builtins::Chr, 1},             {"StrUpr", builtins::StrUpr, 1},
        {"StrLwr", builtins::StrLwr, 1},       {"AsciiToByte", builtins::AsciiToByte, 1},
        {"ByteToAscii", builtins::ByteToAscii, 1}, {"ToClipboard", builtins::ToClipboard, 1},
    };
    // The callbacks are called directly on a node made by hand, which is how a count that the
    // table rules out can reach them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case keeps the box count below to the boxes of this one call.
        TestHost host;
        // One argument too few: FVector needs 3 and gets 2, while SizeOf needs 1 and gets none, so
        // the loop below does nothing for it.
        XUserFunction node(c.name, c.callback, c.needed - 1, false);
        for (int32_t i = 0; i < node.ArgCount(); ++i) node.parameter(i)->value() = makeValue<CString>("a");
        EXPECT_EQ(c.callback(&node), 1);
        // This one must stop the test, because the next lines read boxes[0].
        ASSERT_EQ(host.ui.boxes.size(), 1u);
        EXPECT_NE(host.ui.boxes[0].text.find("Wrong number of argument"), std::string::npos) << host.ui.boxes[0].text;
        EXPECT_NE(host.ui.boxes[0].text.find(c.name), std::string::npos) << host.ui.boxes[0].text;
    }
}
