#pragma once

#include <memory>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/servers/workbook/cell_address.h"

namespace movalt::automation::workbook {

class WorksheetObject;

// A cell or a block of cells of a sheet: its value (one value, or a two-dimensional array of
// rows by columns for a block), the text it shows, where it lies.
class RangeObject final : public DispatchObject {
public:
    RangeObject(Ref<WorksheetObject> sheet, const CellBlock& block);

private:
    static std::shared_ptr<const AutomationClass> automationClass();
    ~RangeObject() override;
    Variant value() const;
    void setValue(const Variant& value);

    Ref<WorksheetObject> sheet_;
    CellBlock block_;
};

}  // namespace movalt::automation::workbook
