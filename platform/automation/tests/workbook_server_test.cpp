// The shipped workbook server, created by its ProgID from the registry that the build wrote.

#include <gtest/gtest.h>

#include <array>
#include <sys/wait.h>

#include "platform/automation/create_object.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/tests/dispatch_calls.h"
#include "platform/automation/type_info.h"
#include "platform/testing/temp_dir.h"

namespace movalt::automation {
namespace {

using platform::testing::readFile;
using platform::testing::ScopedEnv;
using platform::testing::TempDir;
using testing::call;
using testing::CallOutcome;
using testing::objectOf;

const std::filesystem::path binaryFolder = std::filesystem::path(MOVALT_BINARY_DIR) / "bin";

class WorkbookServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_EQ(createObject("Movalt.Workbook", application_, &why), S_OK) << why;
    }

    Variant get(IDispatch* object, std::string_view name, std::vector<Variant> arguments = {})
    {
        const auto outcome = call(object, name, DISPATCH_PROPERTYGET, std::move(arguments));
        EXPECT_EQ(outcome.code, S_OK) << name << ": " << outcome.exception.description;
        return outcome.value;
    }
    Ref<IDispatch> object(IDispatch* parent, std::string_view name, std::vector<Variant> arguments = {})
    {
        return objectOf(get(parent, name, std::move(arguments)));
    }
    void put(IDispatch* object, std::string_view name, Variant value)
    {
        const auto outcome = call(object, name, DISPATCH_PROPERTYPUT, {std::move(value)});
        EXPECT_EQ(outcome.code, S_OK) << name << ": " << outcome.exception.description;
    }
    Variant run(IDispatch* object, std::string_view name, std::vector<Variant> arguments = {})
    {
        const auto outcome = call(object, name, DISPATCH_METHOD, std::move(arguments));
        EXPECT_EQ(outcome.code, S_OK) << name << ": " << outcome.exception.description;
        return outcome.value;
    }
    // The failure of a call that the server refuses with exception information.
    ExceptionInfo refused(IDispatch* object, std::string_view name, uint16_t flags, std::vector<Variant> arguments)
    {
        const auto outcome = call(object, name, flags, std::move(arguments));
        EXPECT_EQ(outcome.code, DISP_E_EXCEPTION) << name;
        return outcome.exception;
    }

    Ref<IDispatch> workbooks() { return object(application_.get(), "Workbooks"); }
    Ref<IDispatch> newWorkbook(std::vector<Variant> arguments = {})
    {
        return objectOf(run(workbooks().get(), "Add", std::move(arguments)));
    }
    Ref<IDispatch> firstSheet(IDispatch* workbook)
    {
        return object(object(workbook, "Worksheets").get(), "Item", {Variant::fromI4(1)});
    }
    Ref<IDispatch> cell(IDispatch* sheet, int32_t row, int32_t column)
    {
        return object(sheet, "Cells", {Variant::fromI4(row), Variant::fromI4(column)});
    }

    Ref<IDispatch> application_;
};

TEST_F(WorkbookServer, TheApplicationAnswersItsProperties)
{
    EXPECT_EQ(get(application_.get(), "Name").text(), "Movalt Workbook");
    EXPECT_EQ(get(application_.get(), "Version").text(), "1.0");
    EXPECT_EQ(get(application_.get(), "Visible").integer(), VARIANT_FALSE);
    put(application_.get(), "visible", Variant::fromBool(true));
    EXPECT_EQ(get(application_.get(), "VISIBLE").integer(), VARIANT_TRUE);
    EXPECT_EQ(get(application_.get(), "ActiveWorkbook").type(), VT_EMPTY);
    // The client's reference is the only one.
    EXPECT_EQ(application_->AddRef(), 2u);
    EXPECT_EQ(application_->Release(), 1u);
}

TEST_F(WorkbookServer, TheStandardRegistryFindsTheServerTheBuildRegistered)
{
    TempDir home;
    ScopedEnv config("XDG_CONFIG_HOME", home.path().string());
    const auto servers = ServerRegistry::standard().servers();
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0].progId, "Movalt.Workbook");
    EXPECT_EQ(servers[0].library, binaryFolder / "libmovalt-workbook.so");
    Ref<IDispatch> another;
    ASSERT_EQ(createObject("movalt.workbook", another), S_OK);
    EXPECT_NE(another.get(), application_.get());
}

TEST_F(WorkbookServer, CellsKeepEveryTypeOfValue)
{
    const auto sheet = firstSheet(newWorkbook().get());
    const std::vector<Variant> values{
        Variant::fromInteger(VT_I2, -7),   Variant::fromI4(123456),
        Variant::fromInteger(VT_I8, int64_t{1} << 40), Variant::fromInteger(VT_UI1, 200),
        Variant::fromReal(VT_R4, 1.5),     Variant::fromR8(-3.25),
        Variant::fromCurrency(123456),     Variant::fromReal(VT_DATE, 45000.5),
        Variant::fromText("Ωmega, \"quoted\"\nline"), Variant::fromBool(true),
        Variant::fromBool(false),          Variant::null(),
        Variant()};
    for (size_t i = 0; i < values.size(); ++i) put(cell(sheet.get(), static_cast<int32_t>(i + 1), 2).get(), "Value", values[i]);
    for (size_t i = 0; i < values.size(); ++i) {
        const Variant back = get(cell(sheet.get(), static_cast<int32_t>(i + 1), 2).get(), "Value");
        EXPECT_EQ(back.type(), values[i].type()) << i;
        EXPECT_EQ(back.integer(), values[i].integer()) << i;
        EXPECT_EQ(back.real(), values[i].real()) << i;
        EXPECT_EQ(back.currency(), values[i].currency()) << i;
        EXPECT_EQ(back.text(), values[i].text()) << i;
    }
    const struct {
        int32_t row;
        const char* text;
    } shown[] = {{1, "-7"}, {5, "1.5"}, {6, "-3.25"}, {7, "12.3456"}, {8, "3/15/2023 12:00:00 PM"}, {10, "TRUE"}, {13, ""}};
    for (const auto& [row, text] : shown) EXPECT_EQ(get(cell(sheet.get(), row, 2).get(), "Text").text(), text) << row;

    const auto refusal = refused(cell(sheet.get(), 1, 1).get(), "Value", DISPATCH_PROPERTYPUT,
                                 {Variant::fromObject(VT_DISPATCH, sheet.get())});
    EXPECT_EQ(refusal.scode, DISP_E_TYPEMISMATCH);
}

TEST_F(WorkbookServer, BlocksOfCellsGiveAndTakeArraysOfRowsByColumns)
{
    const auto sheet = firstSheet(newWorkbook().get());
    auto array = *SafeArray::create(VT_VARIANT, std::array{SafeArrayBound{2, 0}, SafeArrayBound{3, 0}});
    const Variant values[2][3] = {{Variant::fromI4(1), Variant::fromText("two"), Variant::fromR8(3.5)},
                                  {Variant::fromBool(true), Variant(), Variant::fromReal(VT_DATE, 2.0)}};
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 3; ++c) ASSERT_EQ(array.putElement(std::array{r, c}, values[r][c]), S_OK);
    const auto block = object(sheet.get(), "Range", {Variant::fromText("b2:d3")});
    EXPECT_EQ(get(block.get(), "Address").text(), "B2:D3");
    put(block.get(), "Value", Variant::fromArray(std::move(array)));
    EXPECT_EQ(get(cell(sheet.get(), 2, 3).get(), "Value").text(), "two");
    EXPECT_EQ(get(cell(sheet.get(), 3, 2).get(), "Value").type(), VT_BOOL);

    const Variant back = get(object(sheet.get(), "Range", {Variant::fromText("B2:D3")}).get(), "Value");
    ASSERT_EQ(back.type(), VT_ARRAY | VT_VARIANT);
    ASSERT_EQ(back.array().dimensions(), 2);
    EXPECT_EQ(back.array().bound(1).count, 2u);
    EXPECT_EQ(back.array().bound(1).lowerBound, 1);
    EXPECT_EQ(back.array().bound(2).count, 3u);
    Variant element;
    ASSERT_EQ(back.array().getElement(std::array{1, 3}, element), S_OK);
    EXPECT_EQ(element.real(), 3.5);
    ASSERT_EQ(back.array().getElement(std::array{2, 3}, element), S_OK);
    EXPECT_EQ(element.type(), VT_DATE);

    // One value fills a block; an array of another shape is refused and changes nothing.
    put(object(sheet.get(), "Range", {Variant::fromText("A1:A3")}).get(), "Value", Variant::fromI4(9));
    EXPECT_EQ(get(cell(sheet.get(), 3, 1).get(), "Value").integer(), 9);
    auto row = *SafeArray::create(VT_I4, std::array{SafeArrayBound{2, 1}});
    const auto refusal = refused(block.get(), "Value", DISPATCH_PROPERTYPUT, {Variant::fromArray(std::move(row))});
    EXPECT_EQ(refusal.scode, DISP_E_BADINDEX);
    EXPECT_NE(refusal.description.find("does not fit the block B2:D3"), std::string::npos) << refusal.description;
    EXPECT_EQ(get(cell(sheet.get(), 2, 2).get(), "Value").integer(), 1);

    put(block.get(), "Value", Variant());
    EXPECT_EQ(get(cell(sheet.get(), 2, 3).get(), "Value").type(), VT_EMPTY);
    run(object(sheet.get(), "Range", {Variant::fromText("A1:A2")}).get(), "Clear");
    EXPECT_EQ(get(object(sheet.get(), "UsedRange").get(), "Address").text(), "A1:A3");
}

TEST_F(WorkbookServer, AddressesAndPositionsOutsideTheSheetAreRefused)
{
    const auto sheet = firstSheet(newWorkbook().get());
    for (const char* good : {"a1", "$B$2:A1", "XFD1048576"})
        EXPECT_EQ(call(sheet.get(), "Range", DISPATCH_PROPERTYGET, {Variant::fromText(good)}).code, S_OK) << good;
    for (const char* bad : {"", "A0", "1A", "XFE1", "A1048577", "A1:", "A1:B", "A 1", "AAAA1", "A1:B2:C3", "A-1"}) {
        const auto refusal = refused(sheet.get(), "Range", DISPATCH_PROPERTYGET, {Variant::fromText(bad)});
        EXPECT_EQ(refusal.scode, DISP_E_BADINDEX) << bad;
        EXPECT_EQ(refusal.description, "\"" + std::string(bad) + "\" is not a cell address");
    }
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {1048577, 1}, {1, 16385}, {-5, -5}})
        EXPECT_EQ(refused(sheet.get(), "Cells", DISPATCH_PROPERTYGET, {Variant::fromI4(row), Variant::fromI4(column)}).scode,
                  DISP_E_BADINDEX);
    // The whole sheet is too large to give as an array or to fill, but can be emptied.
    const auto whole = object(sheet.get(), "Range", {Variant::fromText("A1:XFD1048576")});
    EXPECT_EQ(refused(whole.get(), "Value", DISPATCH_PROPERTYGET, {}).scode, E_OUTOFMEMORY);
    EXPECT_EQ(refused(whole.get(), "Value", DISPATCH_PROPERTYPUT, {Variant::fromI4(1)}).scode, E_OUTOFMEMORY);
    put(cell(sheet.get(), 9, 9).get(), "Value", Variant::fromI4(1));
    put(whole.get(), "Value", Variant());
    EXPECT_EQ(get(cell(sheet.get(), 9, 9).get(), "Value").type(), VT_EMPTY);
}

TEST_F(WorkbookServer, FindAnswersThroughItsByReferenceArguments)
{
    const auto sheet = firstSheet(newWorkbook().get());
    put(cell(sheet.get(), 5, 3).get(), "Value", Variant::fromText("Target"));
    put(cell(sheet.get(), 7, 1).get(), "Value", Variant::fromR8(2.0));
    Variant row = Variant::fromI4(-1), column = Variant::fromI4(-1);
    auto found = run(sheet.get(), "Find", {Variant::fromText("TARGET"), Variant::byReference(row), Variant::byReference(column)});
    EXPECT_EQ(found.integer(), VARIANT_TRUE);
    EXPECT_EQ(row.integer(), 5);
    EXPECT_EQ(column.integer(), 3);
    found = run(sheet.get(), "Find", {Variant::fromI4(2), Variant::byReference(row), Variant::byReference(column)});
    EXPECT_EQ(row.integer(), 7);
    found = run(sheet.get(), "Find", {Variant::fromText("absent"), Variant::byReference(row), Variant::byReference(column)});
    EXPECT_EQ(found.integer(), VARIANT_FALSE);
    EXPECT_EQ(row.integer(), 7);

    const auto outcome = call(sheet.get(), "Find", DISPATCH_METHOD, {Variant::fromText("Target"), row, column});
    EXPECT_EQ(outcome.code, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(outcome.argumentError, 1u);
}

TEST_F(WorkbookServer, CollectionsAddAndFindTheirMembers)
{
    const auto books = workbooks();
    const auto first = newWorkbook();
    const auto second = newWorkbook({Variant::fromI4(3)});
    EXPECT_EQ(get(books.get(), "Count").integer(), 2);
    EXPECT_EQ(get(second.get(), "Name").text(), "Book2");
    EXPECT_EQ(object(books.get(), "Item", {Variant::fromText("book2")}).get(), second.get());
    EXPECT_EQ(object(books.get(), "Item", {Variant::fromR8(1.0)}).get(), first.get());
    EXPECT_EQ(object(application_.get(), "ActiveWorkbook").get(), second.get());

    const auto sheets = object(second.get(), "Sheets");
    EXPECT_EQ(get(sheets.get(), "Count").integer(), 3);
    EXPECT_EQ(get(object(sheets.get(), "Item", {Variant::fromI4(3)}).get(), "Name").text(), "Sheet3");
    const auto data = objectOf(run(sheets.get(), "Add", {Variant::fromText("Data")}));
    EXPECT_EQ(object(sheets.get(), "Item", {Variant::fromText("DATA")}).get(), data.get());
    EXPECT_EQ(get(objectOf(run(sheets.get(), "Add", {Variant::missing()})).get(), "Name").text(), "Sheet4");

    const struct {
        IDispatch* object;
        const char* member;
        uint16_t flags;
        std::vector<Variant> arguments;
        HRESULT scode;
        const char* description;
    } refusals[] = {
        {books.get(), "Item", DISPATCH_PROPERTYGET, {Variant::fromI4(3)}, DISP_E_BADINDEX, "there is no workbook number 3 (there are 2)"},
        {books.get(), "Item", DISPATCH_PROPERTYGET, {Variant::fromText("Book9")}, DISP_E_BADINDEX, "there is no workbook named \"Book9\""},
        {books.get(), "Add", DISPATCH_METHOD, {Variant::fromI4(0)}, E_INVALIDARG, "a new workbook has 1 to 255 sheets, not 0"},
        {sheets.get(), "Add", DISPATCH_METHOD, {Variant::fromText("sheet1")}, E_INVALIDARG, "the workbook has a sheet named \"sheet1\" already"},
        {sheets.get(), "Add", DISPATCH_METHOD, {Variant::fromText("a/b")}, E_INVALIDARG, "\"a/b\" cannot name a sheet"},
        {data.get(), "Name", DISPATCH_PROPERTYPUT, {Variant::fromText("Sheet2")}, E_INVALIDARG, "the workbook has a sheet named \"Sheet2\" already"},
    };
    for (const auto& refusal : refusals) {
        const auto exception = refused(refusal.object, refusal.member, refusal.flags, refusal.arguments);
        EXPECT_EQ(exception.scode, refusal.scode) << refusal.description;
        EXPECT_EQ(exception.description, refusal.description);
    }
    EXPECT_EQ(get(sheets.get(), "Count").integer(), 5);
    put(data.get(), "Name", Variant::fromText("Results"));
    EXPECT_EQ(get(data.get(), "Name").text(), "Results");
}

TEST_F(WorkbookServer, SavesTheActiveSheetAsTextAndOpensItAgain)
{
    TempDir folder;
    const auto book = newWorkbook({Variant::fromI4(2)});
    const auto sheet = object(object(book.get(), "Sheets").get(), "Item", {Variant::fromI4(2)});
    run(sheet.get(), "Activate");
    const std::vector<std::vector<Variant>> rows{
        {Variant::fromI4(1), Variant::fromR8(2.5), Variant::fromBool(true), Variant::fromText("007"), Variant::fromText("text")},
        {Variant::fromText("a,b"), Variant::fromText("say \"hi\""), Variant::fromText("two\nlines"), Variant(), Variant::fromI4(-3)}};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            put(cell(sheet.get(), static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)).get(), "Value", rows[r][c]);
    EXPECT_EQ(get(book.get(), "Saved").integer(), VARIANT_FALSE);

    const auto file = folder / "results.csv";
    run(book.get(), "SaveAs", {Variant::fromText(file.string())});
    EXPECT_EQ(readFile(file), "1,2.5,TRUE,\"007\",text\r\n\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",,-3\r\n");
    EXPECT_EQ(get(book.get(), "Name").text(), "results.csv");
    EXPECT_EQ(get(book.get(), "FullName").text(), file.string());
    EXPECT_EQ(get(book.get(), "Saved").integer(), VARIANT_TRUE);

    const auto reopened = objectOf(run(workbooks().get(), "Open", {Variant::fromText(file.string())}));
    const auto readSheet = firstSheet(reopened.get());
    EXPECT_EQ(get(readSheet.get(), "Name").text(), "results");
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const Variant back = get(cell(readSheet.get(), static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)).get(), "Value");
            EXPECT_EQ(back.type(), rows[r][c].type()) << r << "," << c;
            EXPECT_EQ(back.text(), rows[r][c].text()) << r << "," << c;
            EXPECT_EQ(back.integer(), rows[r][c].integer()) << r << "," << c;
            EXPECT_EQ(back.real(), rows[r][c].real()) << r << "," << c;
        }

    // Another separator, and Save writes the same file again with it.
    put(cell(readSheet.get(), 1, 1).get(), "Value", Variant::fromText("x;y"));
    run(reopened.get(), "SaveAs", {Variant::fromText(file.string()), Variant::fromText(";")});
    EXPECT_EQ(readFile(file).substr(0, 12), "\"x;y\";2.5;TR");
    run(reopened.get(), "Save");
    EXPECT_EQ(readFile(file).substr(0, 12), "\"x;y\";2.5;TR");
}

TEST_F(WorkbookServer, OpensTheTextFilesThatOtherProgramsWrite)
{
    TempDir folder;
    const auto file = folder.write("trial 3.txt", "\xEF\xBB\xBFsubject;height;valid\nAda;1.62;true\r\nBob;;FALSE\rnan;1e3;\"x\"\"y\"z\n");
    const auto book = objectOf(run(workbooks().get(), "Open", {Variant::fromText(file.string()), Variant::fromText(";")}));
    const auto sheet = firstSheet(book.get());
    EXPECT_EQ(get(sheet.get(), "Name").text(), "trial 3");
    EXPECT_EQ(get(object(sheet.get(), "UsedRange").get(), "Address").text(), "A1:C4");
    EXPECT_EQ(get(cell(sheet.get(), 1, 1).get(), "Value").text(), "subject");
    EXPECT_EQ(get(cell(sheet.get(), 2, 2).get(), "Value").real(), 1.62);
    EXPECT_EQ(get(cell(sheet.get(), 2, 3).get(), "Value").type(), VT_BOOL);
    EXPECT_EQ(get(cell(sheet.get(), 3, 2).get(), "Value").type(), VT_EMPTY);
    EXPECT_EQ(get(cell(sheet.get(), 4, 1).get(), "Value").text(), "nan");
    EXPECT_EQ(get(cell(sheet.get(), 4, 2).get(), "Value").real(), 1000.0);
    EXPECT_EQ(get(cell(sheet.get(), 4, 3).get(), "Value").text(), "x\"yz");
    EXPECT_EQ(get(book.get(), "Saved").integer(), VARIANT_TRUE);
}

TEST_F(WorkbookServer, FilesThatCannotBeReadOrWrittenFailWithExceptionInformation)
{
    TempDir folder;
    const auto broken = folder.write("broken.csv", "a,b\n\"open,c\nd\n");
    const auto book = newWorkbook();
    const auto books = workbooks();
    const auto missingFolder = folder / "no such folder" / "out.csv";
    const struct {
        IDispatch* object;
        const char* member;
        std::vector<Variant> arguments;
        std::string description;
    } failures[] = {
        {books.get(), "Open", {Variant::fromText((folder / "absent.csv").string())}, "there is no file " + (folder / "absent.csv").string()},
        {books.get(), "Open", {Variant::fromText(folder.path().string())}, "there is no file " + folder.path().string()},
        {books.get(), "Open", {Variant::fromText(broken.string())}, broken.string() + ": line 2: a quoted field is never closed"},
        {books.get(), "Open", {Variant::fromText(broken.string()), Variant::fromText("\"")}, "\"\"\" cannot separate values: give one character"},
        {book.get(), "SaveAs", {Variant::fromText(missingFolder.string())}, "the workbook cannot be saved as " + missingFolder.string()},
        {book.get(), "SaveAs", {Variant::fromText((folder / "x.csv").string()), Variant::fromText(";;")}, "\";;\" cannot separate values: give one character"},
        {book.get(), "Save", {}, "the workbook Book1 has no file yet: use SaveAs"},
    };
    for (const auto& failure : failures) {
        const auto exception = refused(failure.object, failure.member, DISPATCH_METHOD, failure.arguments);
        EXPECT_EQ(exception.description.substr(0, failure.description.size()), failure.description);
        EXPECT_EQ(exception.source, failure.object == book.get() ? "Workbook" : "Workbooks");
    }
    EXPECT_FALSE(std::filesystem::exists(missingFolder.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(folder / "x.csv"));
    EXPECT_EQ(get(workbooks().get(), "Count").integer(), 1);
    EXPECT_EQ(get(book.get(), "Name").text(), "Book1");
}

TEST_F(WorkbookServer, OptionalArgumentsTakeTheirDefaults)
{
    const auto books = workbooks();
    EXPECT_EQ(get(object(newWorkbook({Variant::missing()}).get(), "Sheets").get(), "Count").integer(), 1);
    const auto book = newWorkbook();
    put(cell(firstSheet(book.get()).get(), 1, 1).get(), "Value", Variant::fromI4(1));
    // Close with SaveChanges true needs a file; left out, the changes are dropped.
    EXPECT_EQ(refused(book.get(), "Close", DISPATCH_METHOD, {Variant::fromBool(true)}).scode, E_FAIL);
    EXPECT_EQ(get(books.get(), "Count").integer(), 2);
    run(book.get(), "Close");
    EXPECT_EQ(get(books.get(), "Count").integer(), 1);
    EXPECT_EQ(call(books.get(), "Add", DISPATCH_METHOD, {Variant::fromI4(1), Variant::fromI4(2)}).code, DISP_E_BADPARAMCOUNT);
}

TEST_F(WorkbookServer, QuitClosesEverythingButLeavesHeldObjectsSafeToUse)
{
    const auto book = newWorkbook();
    const auto sheet = firstSheet(book.get());
    const auto a1 = cell(sheet.get(), 1, 1);
    run(application_.get(), "Quit");
    EXPECT_EQ(get(workbooks().get(), "Count").integer(), 0);
    application_.reset();
    put(a1.get(), "Value", Variant::fromText("still here"));
    EXPECT_EQ(get(cell(sheet.get(), 1, 1).get(), "Text").text(), "still here");
    EXPECT_EQ(get(book.get(), "Name").text(), "Book1");
}

TEST_F(WorkbookServer, TypeInformationDescribesTheServersObjects)
{
    const auto sheet = firstSheet(newWorkbook().get());
    auto typeInfo = [](IDispatch* object) {
        ITypeInfo* info = nullptr;
        EXPECT_EQ(object->GetTypeInfo(0, LOCALE_ENGLISH_US, &info), S_OK);
        return Ref<ITypeInfo>::adopt(info);
    };
    // Finds a function by name, as a client walks the table.
    auto function = [](ITypeInfo* info, std::string_view name, FunctionDescription& found) {
        TypeAttributes attributes;
        info->GetTypeAttr(attributes);
        for (uint32_t i = 0; i < attributes.functionCount; ++i) {
            std::vector<std::string> names;
            info->GetFuncDesc(i, found);
            info->GetNames(found.id, 1, names);
            if (names[0] == name) return true;
        }
        return false;
    };

    const auto application = typeInfo(application_.get());
    Documentation documentation;
    application->GetDocumentation(MEMBERID_NIL, documentation);
    EXPECT_EQ(documentation.name, "Application");
    FunctionDescription description;
    ASSERT_TRUE(function(application.get(), "Quit", description));
    EXPECT_EQ(description.returnType.type, VT_VOID);
    EXPECT_TRUE(description.parameters.empty());

    const auto worksheet = typeInfo(sheet.get());
    ASSERT_TRUE(function(worksheet.get(), "Find", description));
    std::vector<std::string> names;
    worksheet->GetNames(description.id, 80, names);
    EXPECT_EQ(names, (std::vector<std::string>{"Find", "What", "Row", "Column"}));
    EXPECT_EQ(description.returnType.type, VT_BOOL);
    EXPECT_EQ(description.parameters[1].type.type, VT_BYREF | VT_I4);
    EXPECT_EQ(description.parameters[1].flags, PARAMFLAG_FIN | PARAMFLAG_FOUT);
    ASSERT_TRUE(function(worksheet.get(), "Cells", description));
    EXPECT_EQ(description.invokeKind, INVOKE_PROPERTYGET);
    EXPECT_EQ(description.returnType.type, VT_DISPATCH);

    const auto workbook = typeInfo(objectOf(get(application_.get(), "ActiveWorkbook")).get());
    ASSERT_TRUE(function(workbook.get(), "SaveAs", description));
    EXPECT_EQ(description.optionalCount, 1);
    workbook->GetDocumentation(description.id, documentation);
    EXPECT_NE(documentation.docString.find('\n'), std::string::npos);

    const auto range = typeInfo(cell(sheet.get(), 1, 1).get());
    range->GetDocumentation(MEMBERID_NIL, documentation);
    EXPECT_NE(documentation.docString.find("\"B2:D10\""), std::string::npos);
    VariableDescription value;
    ASSERT_EQ(range->GetVarDesc(0, value), S_OK);
    EXPECT_EQ(value.type.type, VT_VARIANT);
    EXPECT_EQ(value.flags, VARFLAG_NONE);
    range->GetDocumentation(value.id, documentation);
    EXPECT_EQ(documentation.name, "Value");
    EXPECT_NE(documentation.docString.find("rows × columns"), std::string::npos);
}

TEST(RegisterServerTool, RegistersAndUnregistersAServerByItsLibrary)
{
    TempDir folder;
    const auto registry = folder / "registry.ini";
    const auto tool = (binaryFolder / "movalt-register-server").string();
    auto run = [&](const std::string& arguments) {
        const std::string command = "'" + tool + "' --registry '" + registry.string() + "' " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run("'" + (binaryFolder / "libmovalt-workbook.so").string() + "'"), 0);
    Ref<IDispatch> object;
    EXPECT_EQ(createObject("Movalt.Workbook", object, nullptr, ServerRegistry({registry})), S_OK);
    EXPECT_EQ(run("--unregister '" + (binaryFolder / "libmovalt-workbook.so").string() + "'"), 0);
    EXPECT_EQ(createObject("Movalt.Workbook", object, nullptr, ServerRegistry({registry})), CO_E_CLASSSTRING);

    // A server that lists a class without a ProgID changes nothing either way.
    ASSERT_EQ(run("'" + (binaryFolder / "libmovalt-workbook.so").string() + "'"), 0);
    EXPECT_EQ(run("'" MOVALT_FAULTY_SERVER "'"), 1);
    EXPECT_EQ(run("--unregister '" MOVALT_FAULTY_SERVER "'"), 1);
    EXPECT_EQ(createObject("Test.InitFails", object, nullptr, ServerRegistry({registry})), CO_E_CLASSSTRING);
    EXPECT_EQ(createObject("Movalt.Workbook", object, nullptr, ServerRegistry({registry})), S_OK);

    EXPECT_EQ(run("'" + (binaryFolder / "libtrellum.so").string() + "'"), 1);
    EXPECT_EQ(run("'" + (folder / "absent.so").string() + "'"), 1);
    EXPECT_EQ(run(""), 2);
}

}  // namespace
}  // namespace movalt::automation
