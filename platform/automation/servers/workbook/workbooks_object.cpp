/*
 * Describes the collection of open workbooks to dispatch clients and carries out their calls. The
 * description is built once and shared by the collection objects; its lambdas receive the object
 * that was called and work on the WorkbookList it holds. Add and Open each build a WorkbookObject
 * and pass it through added(), which puts it in the list and hands it back as the result. Refused
 * input is reported by a DispatchError thrown before the list of books changes.
 */
#include "platform/automation/servers/workbook/workbooks_object.h"

#include <fstream>
#include <iterator>

#include "platform/automation/dispatch_error.h"
#include "platform/automation/servers/workbook/collection_index.h"
#include "platform/automation/servers/workbook/csv_format.h"
#include "platform/automation/servers/workbook/workbook_object.h"

namespace movalt::automation::workbook {

namespace {

// New workbooks hold at least one sheet, and no more than anyone would page through.
constexpr int32_t maxNewSheets = 255;

// Reads the whole file as bytes, without translating line ends. An empty file gives an empty
// string; a path that is not a regular file, or that cannot be opened, throws with the path in the
// message.
std::string fileContent(const std::filesystem::path& file)
{
    // With an error_code the status query does not throw filesystem_error: a path that cannot be
    // examined counts as no file and takes the same DispatchError.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw DispatchError(E_FAIL, "there is no file " + file.string());
    std::ifstream in(file, std::ios::binary);
    std::string content(std::istreambuf_iterator<char>(in), {});
    // A stream that failed to open also yields an empty string, so without the is_open() test an
    // unreadable file would pass for an empty one.
    if (in.bad() || !in.is_open()) throw DispatchError(E_FAIL, "the file " + file.string() + " cannot be read");
    return content;
}

// The list keeps a reference of its own, so the workbook stays open when the client drops the
// returned one.
Variant added(std::shared_ptr<WorkbookList>& list, Ref<WorkbookObject> book)
{
    list->books.push_back(book);
    return Variant::fromObject(VT_DISPATCH, book.get());
}

}  // namespace

std::shared_ptr<const AutomationClass> WorkbooksObject::automationClass()
{
    static const auto description = [] {
        auto books = std::make_shared<AutomationClass>("Workbooks", *Guid::parse("{7327D5D9-BAAE-4194-BA55-5E1B226B11D4}"),
                                                       "The open workbooks, in the order they were opened.");
        books->property("Count", VT_I4, "How many workbooks are open.",
                        reads<WorkbooksObject>([](WorkbooksObject& self, CallArguments&) {
                            return Variant::fromI4(static_cast<int32_t>(self.list_->books.size()));
                        }));
        books->indexedProperty("Item", VT_DISPATCH, {{"Index", VT_VARIANT}},
                               "An open workbook by its number (from 1) or its name.",
                               reads<WorkbooksObject>([](WorkbooksObject& self, CallArguments& arguments) {
                                   const auto& list = self.list_->books;
                                   // Turns the client's number or name into a position from 0:
                                   // Item(1) gives list[0]. The lambda supplies the names to
                                   // compare with.
                                   const size_t index = collectionIndex(
                                       arguments[0], list.size(), [&list](size_t i) { return list[i]->name(); },
                                       "workbook");
                                   return Variant::fromObject(VT_DISPATCH, list[index].get());
                               }));
        books->method("Add", VT_DISPATCH, {{"SheetCount", VT_I4, PARAMFLAG_FIN | PARAMFLAG_FOPT}},
                      "Opens a new workbook, BookN, with one empty sheet or the number of sheets given.",
                      reads<WorkbooksObject>([](WorkbooksObject& self, CallArguments& arguments) {
                          // A call without SheetCount gets 1. The range is checked before the name
                          // counter moves, so a refused count uses up no BookN number.
                          const int32_t sheets = arguments.int32(0, 1);
                          if (sheets < 1 || sheets > maxNewSheets)
                              throw DispatchError(E_INVALIDARG, "a new workbook has 1 to " + std::to_string(maxNewSheets) +
                                                                    " sheets, not " + std::to_string(sheets));
                          // The number comes from a running counter and not from how many books
                          // are open: with booksMade at 2 the next name is Book3, even when Book1
                          // has been closed.
                          const std::string name = "Book" + std::to_string(++self.list_->booksMade);
                          return added(self.list_, makeObject<WorkbookObject>(name, self.list_, sheets));
                      }));
        books->method("Open", VT_DISPATCH,
                      {{"FileName", VT_BSTR}, {"Separator", VT_BSTR, PARAMFLAG_FIN | PARAMFLAG_FOPT}},
                      "Opens a text file of values separated by commas (or by the separator given) as a workbook of "
                      "one sheet.",
                      reads<WorkbooksObject>([](WorkbooksObject& self, CallArguments& arguments) {
                          const std::filesystem::path file = arguments.text(0);
                          // Checked before the file is read, so a bad separator is reported
                          // without touching the file.
                          const char separator = separatorArgument(arguments, 1);
                          std::string error;
                          auto cells = readCsv(fileContent(file), separator, error);
                          if (!cells) throw DispatchError(E_FAIL, file.string() + ": " + error);
                          std::error_code ignored;
                          // An absolute path still names the same file after the working directory
                          // changes. On failure this overload returns an empty path, and the path
                          // as given is used instead.
                          const auto absolute = std::filesystem::absolute(file, ignored);
                          return added(self.list_, makeObject<WorkbookObject>(absolute.empty() ? file : absolute,
                                                                              self.list_, std::move(*cells)));
                      }));
        books->method("Close", VT_VOID, {}, "Closes every workbook without saving it.",
                      reads<WorkbooksObject>([](WorkbooksObject& self, CallArguments&) {
                          // Only the list's references go: a workbook that a client still holds
                          // lives until that client releases it. booksMade stays as it is, so
                          // numbering carries on.
                          self.list_->books.clear();
                          return Variant();
                      }));
        return books;
    }();
    return description;
}

// The list must not be null, since the members use it unchecked.
WorkbooksObject::WorkbooksObject(std::shared_ptr<WorkbookList> list)
    : DispatchObject(automationClass()), list_(std::move(list))
{
}

WorkbooksObject::~WorkbooksObject() = default;

}  // namespace movalt::automation::workbook
