// An automation server that fails in each way a server can fail to start, one class per way, and
// lists a class without a ProgID, which cannot be registered.

#include <stdexcept>

#include "platform/automation/server_entry.h"

using namespace movalt::automation;

namespace {

// An object that has no dispatch interface.
class PlainObject final : public IUnknown {
public:
    unsigned long AddRef() override { return ++references_; }
    unsigned long Release() override
    {
        const unsigned long left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    unsigned long references_ = 1;
};

bool is(const ClassId* classId, const char* text)
{
    return *classId == *Guid::parse(text);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT movalt_automation_create_object(const ClassId* classId,
                                                                                           IUnknown** object)
{
    *object = nullptr;
    if (is(classId, "{00000000-0000-0000-0000-00000000000F}")) return E_FAIL;
    if (is(classId, "{00000000-0000-0000-0000-0000000000E1}")) throw std::runtime_error("no licence file");
    if (is(classId, "{00000000-0000-0000-0000-0000000000E2}")) throw 42;
    if (is(classId, "{00000000-0000-0000-0000-0000000000A0}")) return S_OK;
    if (is(classId, "{00000000-0000-0000-0000-0000000000B0}")) {
        *object = new PlainObject;
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __attribute__((visibility("default"))) const MovaltServerClass* movalt_automation_classes(size_t* count)
{
    static const MovaltServerClass classes[] = {
        {"Test.InitFails", "{00000000-0000-0000-0000-00000000000F}", "fails to start"},
        {nullptr, "{00000000-0000-0000-0000-0000000000A0}", "makes no object, and has no ProgID"},
    };
    *count = sizeof classes / sizeof classes[0];
    return classes;
}
