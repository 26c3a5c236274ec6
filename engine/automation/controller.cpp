/*
 * Ties a script value to an automation server and decides when that server is told to quit. The
 * constructor stores the ProgID, and Activate turns it into a class id, binds the client and sets
 * the active flag. Copying and assignment bind the same interface again without the quit flag.
 * Quit is sent when a value with the quit flag, active and bound, is destroyed or takes a
 * different server.
 */
#include "engine/automation/controller.h"

#include <ostream>

#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "platform/automation/server_registry.h"
#include "platform/text.h"

using namespace movalt::automation;

CController::CController(const char* progId, bool quit, bool reports) : CType(ControllerCode), quit_(quit)
{
    Init(progId);
    automation_.setReports(reports);
}

// The quit flag is left at its default, false, so destroying the copy sends no Quit. The reporting
// setting is not carried over here either.
CController::CController(const CController& other)
    : CType(other), progId_(other.progId_), active_(other.active_)
{
    automation_.Bind(Ref<IDispatch>(other.automation_.dispatch()));
    automation_.setObjectName(other.automation_.objectName());
}

CController& CController::operator=(const CType& v)
{
    if (v.TypeCode() != ControllerCode) {
        CType::operator=(v);
        return *this;
    }
    if (this == &v) return *this;
    const auto& other = static_cast<const CController&>(v);
    // The server this value started may be asked to quit only by this value: letting it go first.
    if (quit_ && active_ && automation_.bound() && automation_.dispatch() != other.automation_.dispatch()) {
        // Must come before Bind below: afterwards the client would hold the other value's
        // interface, and Quit would reach that server instead.
        sendQuit();
    }
    automation_.Bind(Ref<IDispatch>(other.automation_.dispatch()));
    automation_.setObjectName(other.automation_.objectName());
    progId_ = other.progId_;
    active_ = other.active_;
    quit_ = false;
    return *this;
}

CController::~CController()
{
    if (quit_ && active_ && automation_.bound()) {
        sendQuit();
    }
    active_ = false;
}

void CController::sendQuit() noexcept
{
    // Called from the destructor and declared noexcept, so an escaping exception would end the
    // program. Creating the empty argument array can throw too, hence its place inside the try.
    try {
        const auto none = movalt::values::makeValue<CArray>();
        automation_.Call_void("Quit", *none, 0);
    } catch (...) {
        // A server that fails while quitting still loses this value's reference.
    }
}

void CController::Init(const char* progId)
{
    progId_.clear();
    // Clearing this also disarms the quit flag, since the destructor asks for both.
    active_ = false;
    if (progId && *progId) progId_ = progId;
}

bool CController::Activate(bool reportFailures)
{
    active_ = false;
    if (progId_.empty()) return false;
    ClassId classId;
    if (failed(ServerRegistry::standard().classIdFromProgId(progId_, classId))) {
        if (reportFailures && automation_.reports()) _ctRunTimeError(("COM Error  - calling : " + progId_).c_str());
        return false;
    }
    automation_.Bind(classId);
    if (automation_.bindFailed()) {
        if (reportFailures) _ctRunTimeError("COM Error. Unable to Bind application");
        return false;
    }
    active_ = true;
    std::string name = progId_.substr(0, 259);
    // The signed comparison also catches bytes from 0x80 up, which are negative as signed char,
    // besides control characters and spaces. "Lab.Server" becomes "Lab_Server", and a two-byte
    // UTF-8 letter becomes two underscores.
    for (char& c : name)
        if (c == '.' || static_cast<signed char>(c) < 0x21) c = '_';
    automation_.setObjectName(std::move(name));
    return true;
}

movalt::values::ValueRef<CType> CController::copy() const
{
    auto result = movalt::values::makeValue<CController>(*this);
    result->takeNameAndFlag(*this);
    return result;
}

void CController::print(std::ostream& os) const
{
    os << progId_;
}

void CController::printstr(char* buffer, int max) const
{
    // A negative max becomes 0; cast directly to size_t it would turn into a huge bound.
    movalt::platform::copyBounded(buffer, max > 0 ? static_cast<size_t>(max) : 0, progId_);
}

int CController::compare(const CType& v) const
{
    if (v.TypeCode() != ControllerCode) return 1;
    return automation_.dispatch() == static_cast<const CController&>(v).automation_.dispatch() ? 0 : 1;
}

Variant CController::GetAutoVal() const
{
    return Variant::fromObject(VT_DISPATCH, automation_.dispatch());
}
