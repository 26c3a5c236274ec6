/*
 * Implements the workbook that clients open, save and close. Its sheets and its saved flag live in
 * a shared content object, which the collections it hands out use too; the name, path and
 * separator belong to the workbook itself. Save, SaveAs and a saving Close all end in saveAs,
 * which writes the active sheet and only then takes on the new path. Closing removes the workbook
 * from the application's list but does not destroy it while a client still holds it.
 */
#include "platform/automation/servers/workbook/workbook_object.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/automation/dispatch_error.h"
#include "platform/automation/servers/workbook/csv_format.h"
#include "platform/automation/servers/workbook/sheets_object.h"
#include "platform/automation/servers/workbook/worksheet_object.h"
#include "platform/text.h"

namespace movalt::automation::workbook {

namespace {

// A sheet named after the file: the characters a sheet name refuses become "_".
std::string sheetNameOf(const std::filesystem::path& file)
{
    // The extension is dropped first: "budget[2].csv" becomes "budget_2_". Each refused character
    // is replaced by one other, so the replacement does not lengthen the name.
    std::string name(platform::boundedText(file.stem().string(), 31));
    std::replace_if(name.begin(), name.end(), [](char c) { return std::string_view(":\\/?*[]").find(c) != std::string_view::npos; }, '_');
    return name.empty() ? "Sheet1" : name;
}

}  // namespace

std::shared_ptr<const AutomationClass> WorkbookObject::automationClass()
{
    static const auto description = [] {
        auto book = std::make_shared<AutomationClass>("Workbook", *Guid::parse("{CE7A8083-1A48-467A-9A41-DF639D754B5C}"),
                                                      "A workbook: sheets of cells, saved as text files.");
        book->property("Name", VT_BSTR, "The workbook's name: its file's name once it has one.",
                       reads<WorkbookObject>([](WorkbookObject& self, CallArguments&) {
                           return Variant::fromText(self.name_);
                       }));
        book->property("FullName", VT_BSTR, "The full path of the workbook's file; its name while it has none.",
                       reads<WorkbookObject>([](WorkbookObject& self, CallArguments&) {
                           return Variant::fromText(self.fullName_.empty() ? self.name_ : self.fullName_.string());
                       }));
        book->property("Saved", VT_BOOL, "True while nothing changed since the workbook was opened or saved.",
                       reads<WorkbookObject>([](WorkbookObject& self, CallArguments&) {
                           return Variant::fromBool(self.content_->saved);
                       }),
                       writes<WorkbookObject>([](WorkbookObject& self, CallArguments&, const Variant& value) {
                           // A client may set this itself. Setting it to true makes a later Close
                           // skip the saving, even with SaveChanges.
                           self.content_->saved = value.integer() != 0;
                       }));
        // One handler serves both property names. Each read makes a new collection over the same
        // content, and the local Ref holds it until the Variant has been made.
        auto sheets = reads<WorkbookObject>([](WorkbookObject& self, CallArguments&) {
            const auto collection = makeObject<SheetsObject>(self.content_);
            return Variant::fromObject(VT_DISPATCH, collection.get());
        });
        book->property("Sheets", VT_DISPATCH, "The workbook's sheets.", sheets);
        book->property("Worksheets", VT_DISPATCH, "The workbook's sheets (the same as Sheets).", sheets);
        book->property("ActiveSheet", VT_DISPATCH, "The sheet that Save and SaveAs write.",
                       reads<WorkbookObject>([](WorkbookObject& self, CallArguments&) {
                           // Relies on activeSheet being a valid position, so a workbook must have
                           // at least one sheet.
                           return Variant::fromObject(VT_DISPATCH, self.content_->sheets[self.content_->activeSheet].get());
                       }));
        book->method("SaveAs", VT_VOID,
                     {{"FileName", VT_BSTR}, {"Separator", VT_BSTR, PARAMFLAG_FIN | PARAMFLAG_FOPT}},
                     "Writes the active sheet as a text file of values separated by commas (or by the separator "
                     "given),\none line per row; the workbook takes the file's name.",
                     reads<WorkbookObject>([](WorkbookObject& self, CallArguments& arguments) {
                         self.saveAs(arguments.text(0), separatorArgument(arguments, 1));
                         return Variant();
                     }));
        book->method("Save", VT_VOID, {}, "Writes the active sheet to the workbook's file again.",
                     reads<WorkbookObject>([](WorkbookObject& self, CallArguments&) {
                         // fullName_ is empty until the workbook is opened from a file or saved as
                         // one; there is no path to fall back on.
                         if (self.fullName_.empty())
                             throw DispatchError(E_FAIL, "the workbook " + self.name_ + " has no file yet: use SaveAs");
                         self.saveAs(self.fullName_, self.separator_);
                         return Variant();
                     }));
        book->method("Close", VT_VOID, {{"SaveChanges", VT_BOOL, PARAMFLAG_FIN | PARAMFLAG_FOPT}},
                     "Closes the workbook, saving it first when SaveChanges is true.",
                     reads<WorkbookObject>([](WorkbookObject& self, CallArguments& arguments) {
                         self.close(arguments.boolean(0));
                         return Variant();
                     }));
        return book;
    }();
    return description;
}

// sheetCount must be at least 1, because ActiveSheet and saveAs index the list without a check.
// The list of open workbooks is held weakly, since it holds its workbooks by Ref and the two would
// otherwise keep each other alive.
WorkbookObject::WorkbookObject(std::string name, std::weak_ptr<WorkbookList> list, int32_t sheetCount)
    : DispatchObject(automationClass()),
      name_(std::move(name)),
      content_(std::make_shared<WorkbookContent>()),
      list_(std::move(list))
{
    for (int32_t i = 0; i < sheetCount; ++i) appendSheet(content_);
    // Must come after the loop: appendSheet marks the workbook as changed, and a new one should
    // not count as unsaved.
    content_->saved = true;
}

// The path is kept as passed, so FullName reports just what the caller gave. The workbook gets a
// single sheet, which takes over the cells already read.
WorkbookObject::WorkbookObject(const std::filesystem::path& file, std::weak_ptr<WorkbookList> list, SheetCells cells)
    : DispatchObject(automationClass()),
      name_(file.filename().string()),
      fullName_(file),
      content_(std::make_shared<WorkbookContent>()),
      list_(std::move(list))
{
    appendSheet(content_, sheetNameOf(file))->changeCells() = std::move(cells);
    // Comes last, because adding the sheet above has marked the workbook as changed.
    content_->saved = true;
}

WorkbookObject::~WorkbookObject() = default;

void WorkbookObject::saveAs(const std::filesystem::path& file, char separator)
{
    if (file.empty()) throw DispatchError(E_INVALIDARG, "no file name was given");
    const auto& sheet = content_->sheets[content_->activeSheet];
    platform::AtomicFileWriter writer(file);
    // The steps run in this order and stop at the first that fails. The throw comes before any
    // member changes, so after a failed save the workbook keeps its old name, path, separator and
    // saved flag.
    if (!writer.open() || !writer.write(writeCsv(sheet->cells(), separator)) || !writer.commit())
        throw DispatchError(E_FAIL, "the workbook cannot be saved as " + file.string() + ": " + writer.error());
    // The file is already written here, so a path that cannot be made absolute must not be
    // reported as a failed save. The call then returns an empty path and the path as given is
    // used.
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(file, ignored);
    // Save and close pass fullName_ itself as file, so file may change with this assignment and
    // should not be read after it.
    fullName_ = absolute.empty() ? file : absolute;
    name_ = fullName_.filename().string();
    separator_ = separator;
    content_->saved = true;
}

void WorkbookObject::close(bool saveChanges)
{
    // Without saveChanges, unsaved changes are dropped silently. With it, a workbook that is
    // already saved is not written again, and a save that throws leaves the workbook open in the
    // list.
    if (saveChanges && !content_->saved) {
        if (fullName_.empty())
            throw DispatchError(E_FAIL, "the workbook " + name_ + " has no file to save to: use SaveAs");
        saveAs(fullName_, separator_);
    }
    // If the list is gone there is nothing to leave, and a second close finds no entry to remove.
    // The erased Ref may have been the last one to this object, so no member should be used after
    // this line.
    if (const auto list = list_.lock()) std::erase_if(list->books, [this](const auto& book) { return book.get() == this; });
}

char separatorArgument(const CallArguments& arguments, size_t index)
{
    // Only an argument left out means a comma; an empty text that was given is refused below.
    if (!arguments.given(index)) return ',';
    const std::string separator = arguments.text(index);
    // ";" or a tab passes, ";;" does not. Quotes and line breaks are refused because readCsv could
    // no longer tell where a field or a row ends.
    if (separator.size() != 1 || separator == "\"" || separator == "\r" || separator == "\n")
        throw DispatchError(E_INVALIDARG, "\"" + separator + "\" cannot separate values: give one character");
    return separator[0];
}

}  // namespace movalt::automation::workbook
