#pragma once

#include <string>

#include "engine/automation/automation_object.h"
#include "engine/values/ctype.h"

// The script value of an automation server that a script started or reached (type "Controller").
// It holds the automation client, the ProgID it was made for (or, for an object a call returned, a
// text its maker chose), whether it is active (bound to a server it reached) and whether destroying
// it tells the server to quit.
//
// Copies share the server: a copy (copy(), assignment into another Controller) holds the same
// interface and works as the original does, but never has the quit flag, so only the value that
// started the server sends "Quit". Two Controllers compare equal when they hold the same object.
class CController final : public CType {
public:
    // progId may be null; no server is contacted.
    CController(const char* progId, bool quit, bool reports);
    CController(const CController& other);
    // Takes the other Controller's server (never its quit flag); any other value is the base
    // assignment's error.
    CController& operator=(const CType& v) override;

    // Frees the ProgID text and clears the active flag; a text that is given and not empty is kept.
    // The binding stays.
    void Init(const char* progId);
    // Reaches the server that the ProgID names and binds it; false (reported when asked to) for an
    // unknown ProgID or a server that cannot be started.
    bool Activate(bool reportFailures);

    TautoObj& automation() noexcept { return automation_; }
    const TautoObj& automation() const noexcept { return automation_; }
    const std::string& progId() const noexcept { return progId_; }
    void setProgIdText(std::string text) { progId_ = std::move(text); }
    bool active() const noexcept { return active_; }
    // An object that a call bound: active, and it never quits the server.
    void markActive() noexcept
    {
        active_ = true;
        quit_ = false;
    }
    bool quits() const noexcept { return quit_; }
    void setQuit(bool quit) noexcept { quit_ = quit; }

    const void* data() const override { return nullptr; }
    void* data() override { return nullptr; }
    int32_t size() const override { return 1; }
    movalt::values::ValueRef<CType> copy() const override;
    // The ProgID text; nothing when there is none.
    void print(std::ostream& os) const override;
    void printstr(char* buffer, int max) const override;
    // 0 when both hold the same server object (or neither holds one), else 1.
    int compare(const CType& v) const override;
    bool empty() const override { return !active_; }
    // VT_DISPATCH with the server's interface (null when unbound), so that a Controller passed to
    // an automation call passes its server.
    movalt::automation::Variant GetAutoVal() const override;

protected:
    // Sends "Quit" to the server when the value started it (quit flag, active, bound).
    ~CController() override;

private:
    void sendQuit() noexcept;

    TautoObj automation_;
    std::string progId_;
    bool active_ = false;
    bool quit_ = false;
};
