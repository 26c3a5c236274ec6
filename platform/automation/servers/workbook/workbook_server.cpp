// The entry points through which clients find and create the workbook server's objects.

#include "platform/automation/server_entry.h"
#include "platform/automation/servers/workbook/application_object.h"

using namespace movalt::automation;

extern "C" __attribute__((visibility("default"))) HRESULT movalt_automation_create_object(const ClassId* classId,
                                                                                           IUnknown** object)
{
    // A null argument is refused before object is written through; after this check *object is
    // always set.
    if (!classId || !object) return E_POINTER;
    *object = nullptr;
    // The server knows a single class. A request for any other identifier ends with *object
    // already null, so the client holds no stale pointer.
    if (*classId != workbook::ApplicationObject::classId()) return CLASS_E_CLASSNOTAVAILABLE;
    *object = makeObject<workbook::ApplicationObject>().detach();
    return S_OK;
}

extern "C" __attribute__((visibility("default"))) const MovaltServerClass* movalt_automation_classes(size_t* count)
{
    // Static storage, because the caller receives a pointer into this table and uses it after the
    // call returns.
    static const MovaltServerClass classes[] = {
        {"Movalt.Workbook", "{D1871D5B-F407-4CC3-A008-AC714714D8F0}",
         "Workbooks of values, opened from and saved as text files separated by commas"},
    };
    if (count) *count = std::size(classes);
    return classes;
}
