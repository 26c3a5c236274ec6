#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/automation/ref.h"

namespace movalt::automation::workbook {

class WorkbookObject;
class WorksheetObject;

// What a workbook holds, shared by the workbook and the collections and sheets that clients reach
// through it. Sheets refer back to it weakly, so that no cycle of references keeps it alive.
struct WorkbookContent {
    std::vector<Ref<WorksheetObject>> sheets;
    size_t activeSheet = 0;
    bool saved = true;
    // For the names of new sheets: Sheet1, Sheet2, ...
    int32_t sheetsMade = 0;
};

// The open workbooks of the application, shared by its Workbooks collection and, weakly, by
// each workbook, which leaves it when it is closed.
struct WorkbookList {
    std::vector<Ref<WorkbookObject>> books;
    // For the names of new workbooks: Book1, Book2, ...
    int32_t booksMade = 0;
};

}  // namespace movalt::automation::workbook
