// The wrappers generated for the shipped workbook server's classes must be what
// tests/builtins/automation/workbook_wrapper.kzh holds: the script that includes that file runs
// them in the run-time program. MOVALT_WRITE_OUTCOMES=1 writes the file instead (read it before
// keeping it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/automation/controller.h"
#include "engine/values/carray.h"
#include "engine/values/tests/value_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::values::makeValue;

namespace {

const std::filesystem::path golden =
    std::filesystem::path(MOVALT_SOURCE_DIR) / "tests" / "builtins" / "automation" / "workbook_wrapper.kzh";

// Every property's and method's wrapper as the server browser inserts them: the code, then the
// description and a line end.
std::string wrappers(const TautoObj& object, std::string_view prefix)
{
    std::string text;
    int32_t methods = 0, properties = 0;
    object.CheckInterface(methods, properties);
    const auto add = [&](const std::optional<TautoObj::WrapperCode>& wrapper) {
        EXPECT_TRUE(wrapper && wrapper->code);
        if (wrapper && wrapper->code) text += *wrapper->code + wrapper->description + "\r\n";
    };
    for (int32_t i = 0; i < properties; ++i) add(object.GetVariableCode(i, prefix));
    for (int32_t i = 0; i < methods; ++i) add(object.GetFunctionCode(i, prefix));
    return text;
}

using WorkbookWrapper = movalt::values::testing::ValueTest;

TEST_F(WorkbookWrapper, MatchesTheFileThatScriptsRun)
{
    auto application = makeValue<CController>("Movalt.Workbook", false, true);
    ASSERT_TRUE(application->Activate(true));
    EXPECT_EQ(application->automation().objectName(), "Movalt_Workbook");
    EXPECT_EQ(application->automation().GetVariableName(0), "Name");
    EXPECT_EQ(application->automation().GetVariableName(99), "");
    auto none = makeValue<CArray>();
    // The sub-objects get the names of the script variables that will hold them.
    TautoObj books, book, sheet, range;
    application->automation().GetObjectProp("Workbooks", books);
    books.GetObjectFunc("Add", book, *none, 0);
    book.GetObjectProp("ActiveSheet", sheet);
    sheet.GetObjectProp("UsedRange", range);
    ASSERT_TRUE(range.bound());
    books.setObjectName("Books");
    book.setObjectName("Book");
    sheet.setObjectName("Sheet");
    range.setObjectName("Cell");

    const std::string text = "// The workbook server's application (prefix wb), workbooks (bs), workbook (bk), worksheet "
                             "(ws) and range (rg).\r\n" +
                             wrappers(application->automation(), "wb") + wrappers(books, "bs") + wrappers(book, "bk") +
                             wrappers(sheet, "ws") + wrappers(range, "rg");
    if (std::getenv("MOVALT_WRITE_OUTCOMES")) {
        std::ofstream(golden, std::ios::binary) << text;
        GTEST_SKIP() << "wrote " << golden;
    }
    EXPECT_EQ(text, movalt::platform::testing::readFile(golden));
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(WorkbookWrapper, NothingToWrapWithoutAnObject)
{
    TautoObj unbound;
    EXPECT_FALSE(unbound.GetVariableCode(0, "wb"));
    EXPECT_FALSE(unbound.GetFunctionCode(0, "wb"));
    auto application = makeValue<CController>("Movalt.Workbook", false, true);
    ASSERT_TRUE(application->Activate(true));
    EXPECT_FALSE(application->automation().GetFunctionCode(1000, "wb"));
    EXPECT_FALSE(application->automation().GetVariableCode(-1, "wb"));
}

}  // namespace
