/*
 * Checks the automation client and the Controller value against a fake server that records each
 * invocation. A test adds members with a type and a prepared result or failure, calls them through
 * the client, then compares the returned value, the recorded invocation and the messages shown to
 * the script. takeMessages also empties the list, so each check sees what was reported since the
 * previous one. The Controller tests build on the same fixture and add reference counts, the
 * number of Quit calls and activation through a temporary server registry.
 */
#include <gtest/gtest.h>

#include "engine/automation/automation_object.h"
#include "engine/automation/controller.h"
#include "engine/values/carray.h"
#include "engine/values/cdate.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "engine/values/tests/value_test_support.h"
#include "fake_server.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/server_registry.h"
#include "platform/folders.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::automation;
using movalt::automation_client::testing::FakeServer;
using movalt::values::makeValue;
using movalt::values::ValueRef;

namespace {

class AutomationClient : public movalt::values::testing::ValueTest {
protected:
    // This binding accounts for one reference on the server, which the counts in the tests below
    // include.
    AutomationClient() { client.Bind(Ref<IDispatch>(&server)); }

    // Values start at 10 and rise by one, so a value tells its position: numbers(3) holds 10, 11
    // and 12.
    ValueRef<CArray> numbers(int32_t n)
    {
        auto array = makeValue<CArray>();
        for (int32_t i = 0; i < n; ++i) array->add(makeValue<CLong>(10 + i));
        return array;
    }
    // The positional arguments of the last invocation, first argument first.
    std::vector<int64_t> lastArguments() const
    {
        const auto& call = server.invocations.back();
        std::vector<int64_t> values;
        // The invocation holds its arguments last first, with the named ones at the front. The
        // loop therefore runs from the end down and stops before the named ones: with two
        // positional arguments it reads index 1, then 0. With one named argument among two, it
        // reads index 1 alone.
        for (size_t i = call.arguments.size(); i-- > call.namedIds.size();) values.push_back(call.arguments[i].integer());
        return values;
    }

    // Declared before the client so that it is destroyed after it; the client's last release then
    // still finds a living server.
    FakeServer server;
    TautoObj client;
};

TEST_F(AutomationClient, TypedCallsConvertTheResult)
{
    server.add("Count", VT_I4, Variant::fromI4(42));
    server.add("Ratio", VT_R8, Variant::fromR8(2.5));
    server.add("Name", VT_BSTR, Variant::fromText("Sheet é"));
    server.add("Visible", VT_BOOL, Variant::fromBool(true));
    // The lower-case name shows that the lookup ignores case.
    EXPECT_EQ(client.GetLongProp("count"), 42);
    EXPECT_EQ(client.GetDoubleProp("Ratio"), 2.5);
    EXPECT_EQ(client.GetStringProp("Name"), "Sheet é");
    EXPECT_TRUE(client.GetBoolProp("Visible"));
    // A boolean read as an integer is 1, a text read as a number its value.
    EXPECT_EQ(client.GetLongProp("Visible"), 1);
    EXPECT_EQ(server.invocations.front().flags, TautoObj::getKind);
    EXPECT_TRUE(takeMessages().empty());
}

// A failed call must not read as a plausible result: every kind gives its failure value, after the
// report of the failure.
TEST_F(AutomationClient, FailedCallsGiveTheFailureValue)
{
    // The server has a 7 ready, so a 0 below proves that the result of a failed call is not read.
    auto& rejected = server.add("Rejected", VT_I4, Variant::fromI4(7));
    rejected.outcome = DISP_E_MEMBERNOTFOUND;
    auto array = numbers(2);
    EXPECT_EQ(client.GetLongProp("Rejected"), 0);
    EXPECT_EQ(client.GetDoubleProp("Rejected"), 0.0);
    EXPECT_EQ(client.GetStringProp("Rejected"), "");
    EXPECT_FALSE(client.GetBoolProp("Rejected"));
    EXPECT_FALSE(client.GetBoolValueFuncparams("Rejected", *array, 2));
    EXPECT_EQ(client.GetAutoValFunc("Rejected").type(), VT_EMPTY);
    const auto messages = takeMessages();
    // Six failing calls, one message each. The ASSERT stops the test here if there are fewer,
    // before messages[0] is read.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0], "COM Error - Invoke Id= 1/1");

    // An unknown name invokes nothing.
    EXPECT_EQ(client.GetLongProp("Missing"), 0);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"COM Error calling : Missing"});
    client.setReports(false);
    EXPECT_EQ(client.GetStringProp("Missing"), "");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(server.invocations.size(), 6u);

    // A result that does not convert.
    server.add("Title", VT_BSTR, Variant::fromText("abc"));
    // Reporting was switched off above and stays off, yet the message is expected: a failed
    // conversion is shown whatever that setting says. The unbound client below gives another error
    // code, 2 instead of 1.
    EXPECT_EQ(client.GetLongProp("Title"), 0);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Automation Exception, TXAuto::ErrorCode=1"});

    TautoObj unbound;
    EXPECT_EQ(unbound.GetLongProp("Count"), 0);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Automation Exception, TXAuto::ErrorCode=2"});
}

TEST_F(AutomationClient, InvocationFailuresAreReportedWithTheServersWords)
{
    // Each member is set up completely before the next one is added, so no reference is used after
    // a later add. The numbers in the messages follow the order of adding: Thrown is 1/1, Missing
    // 4/4.
    auto& thrown = server.add("Thrown", VT_I4);
    thrown.outcome = DISP_E_EXCEPTION;
    thrown.exception.description = "Sheet is locked";
    thrown.exception.scode = E_FAIL;
    auto& coded = server.add("Coded", VT_I4);
    coded.outcome = DISP_E_EXCEPTION;
    // With no scode set, the message shows this code in hexadecimal: 1004 is 3EC. The empty
    // description leaves bare parentheses.
    coded.exception.code = 1004;
    auto& mismatch = server.add("Mismatch", VT_I4);
    mismatch.outcome = DISP_E_TYPEMISMATCH;
    // The index appears in the message as the server gave it. Since arguments travel in reverse
    // order, index 1 of two is the first one, the 10.
    mismatch.argumentError = 1;
    auto& missing = server.add("Missing", VT_I4);
    missing.outcome = DISP_E_PARAMNOTFOUND;
    auto array = numbers(2);
    client.GetLongProp("Thrown");
    client.GetLongProp("Coded");
    client.GetLongValueFuncparams("Mismatch", *array, 2);
    client.GetLongValueFuncparams("Missing", *array, 2);
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{
                                  "COM Error - Exception -\nInvoke ID= 1/1 (Sheet is locked) scode=80004005",
                                  "COM Error - Exception -\nInvoke ID= 2/2 () wCode=3EC",
                                  "COM Error - Type Mismatch -\nInvoke ID= 3/3, arg Index:1",
                                  "COM Error - Parameter not found -\nInvoke ID= 4/4, arg Index:0",
                              }));
}

TEST_F(AutomationClient, PropertyPutsSendTheValueAsTheNamedArgument)
{
    server.add("Value", VT_R8);
    client.SetDoubleProp("Value", 1.5);
    const auto& put = server.invocations.back();
    // A put has its own invocation flag and names its value with DISPID_PROPERTYPUT; with no
    // property arguments the value is the sole argument.
    EXPECT_EQ(put.flags, TautoObj::putKind);
    ASSERT_EQ(put.arguments.size(), 1u);
    EXPECT_EQ(put.namedIds, std::vector<DispId>{DISPID_PROPERTYPUT});
    EXPECT_EQ(put.arguments[0].real(), 1.5);
    EXPECT_FALSE(put.resultWanted);

    client.SetBoolProp("Value", true);
    EXPECT_EQ(server.invocations.back().arguments[0].type(), VT_BOOL);
    // Automation's true is -1, not 1, so the exact constant is compared.
    EXPECT_EQ(server.invocations.back().arguments[0].integer(), VARIANT_TRUE);

    // Element 0 is the new value, the next ones the property's arguments.
    auto array = numbers(3);
    // The count of 2 includes the new value: 10 is the value, 11 the property's argument, and the
    // 12 in the array is not sent.
    client.SetPropArg("Value", *array, 2);
    const auto& indexed = server.invocations.back();
    ASSERT_EQ(indexed.arguments.size(), 2u);
    EXPECT_EQ(indexed.arguments[0].integer(), 10);
    EXPECT_EQ(indexed.arguments[1].integer(), 11);
}

// How many elements of the array each family passes, for a count given and an array of n elements.
TEST_F(AutomationClient, ArgumentCounts)
{
    server.add("F", VT_I4, Variant::fromI4(1));
    server.add("V", VT_VOID);
    // Reads pass at most 8 here: 10 asked of 9 gives 8, and so does -1. For methods -1 means the
    // whole array, so 5 elements pass, while 9 are refused; a count above the array's length is
    // cut to it, 20 to 3. A void call given 8 passes 7, and with -1 it invokes nothing.
    const struct {
        const char* family;
        int32_t count;
        int32_t elements;
        int invoked;  // -1: nothing invoked
        size_t passed;
    } cases[] = {
        {"read", 2, 5, 1, 2},    {"read", 10, 9, 1, 8},    {"read", -1, 9, 1, 8},
        {"method", 2, 5, 1, 2},  {"method", -1, 5, 1, 5},  {"method", 20, 3, 1, 3},
        {"method", -1, 9, -1, 0}, {"void", 8, 9, 1, 7},    {"void", -1, 3, -1, 0},
    };
    for (const auto& c : cases) {
        const size_t before = server.invocations.size();
        auto array = numbers(c.elements);
        const std::string family = c.family;
        if (family == "read") client.GetLongPropArg("F", *array, c.count);
        if (family == "method") client.GetLongValueFuncparams("F", *array, c.count);
        if (family == "void") client.Call_void("V", *array, c.count);
        // The server is shared by all the cases, so a growing record is the sign of a call;
        // without it, back() would still show an earlier case.
        const bool invoked = server.invocations.size() > before;
        EXPECT_EQ(invoked, c.invoked == 1) << family << " " << c.count;
        if (invoked) {
            EXPECT_EQ(server.invocations.back().arguments.size(), c.passed) << family << " " << c.count;
            EXPECT_EQ(lastArguments().front(), 10) << "the first element is the first argument";
        }
    }
    // One message for the whole table although two cases invoke nothing, so at least one of them
    // is refused silently.
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"COM Error - Too much arguments."});
    // The last void case invokes nothing, so this is the call with a count of 8.
    EXPECT_EQ(server.invocations.back().flags, TautoObj::methodKind);
}

TEST_F(AutomationClient, CallByNameFollowsTheReturnKind)
{
    server.add("Nothing", VT_VOID);
    server.add("Byte", VT_UI1, Variant::fromInteger(VT_UI1, 200));
    server.add("When", VT_DATE, Variant::fromReal(VT_DATE, 45000.5));
    server.add("Unknown", VT_UNKNOWN);
    // Two elements with lower bound 0, which is why the indices below are 0 and 1.
    auto list = SafeArray::create(VT_VARIANT, std::vector<SafeArrayBound>{{2, 0}});
    list->putElement(std::vector<int32_t>{0}, Variant::fromText("a"));
    list->putElement(std::vector<int32_t>{1}, Variant::fromR8(1.5));
    server.add("List", VT_VARIANT, Variant::fromArray(std::move(*list)));
    server.add("Text", VT_BSTR, Variant::fromText("t"));
    auto none = makeValue<CArray>();
    // Starts at a number that is no kind, so a call that failed to set it would be noticed.
    int32_t kind = 99;
    // An unsigned byte is declared as kind 2 and keeps its value: 200, not the -56 of a signed
    // byte.
    EXPECT_EQ(client.Call("byte", *none, 0, kind)->s(), std::string("200"));
    EXPECT_EQ(kind, 2);
    // A date is kind 5: the call is made, but resultValue has no script value for it and gives
    // Nil. That differs from the null reference that Unknown gives below.
    EXPECT_EQ(client.Call("WHEN", *none, 0, kind)->TypeCode(), CType::NilCode);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(client.Call("List", *none, 0, kind)->s(), std::string("{a,1.5}"));
    EXPECT_EQ(client.Call("Nothing", *none, 0, kind)->TypeCode(), CType::NilCode);
    EXPECT_EQ(server.invocations.back().flags, TautoObj::methodKind);
    EXPECT_FALSE(server.invocations.back().resultWanted);
    // The name is found, but VT_UNKNOWN maps to -1, so the search runs on to its end and reports
    // the method as not found.
    EXPECT_FALSE(client.Call("Unknown", *none, 0, kind));
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"La fonction Unknown est introuvable"});

    // Another server's methods are not matched against the first one's names.
    FakeServer other;
    other.add("Text", VT_I4, Variant::fromI4(5));
    client.Bind(Ref<IDispatch>(&other));
    // Text was a string on the first server and is an integer here, so names or kinds kept from
    // before would show up as kind 4.
    EXPECT_EQ(client.Call("Text", *none, 0, kind)->s(), std::string("5"));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(server.references, 0);
    // The other server is local to this test and dies before the fixture's client, so the client
    // has to let go of it first.
    client.Bind(Ref<IDispatch>());
}

TEST_F(AutomationClient, TypeInformationQueries)
{
    server.add("Open", VT_DISPATCH);
    server.add("Item", VT_PTR);
    server.add("Record", VT_USERDEFINED);
    int32_t methods = 0, properties = 0;
    client.CheckInterface(methods, properties);
    EXPECT_EQ(methods, 3);
    EXPECT_EQ(properties, 0);
    // VT_DISPATCH and VT_PTR both count as objects. A -1 has two causes below: index 2 has a type
    // that cannot be called by name, and index 3 is past the last method.
    EXPECT_EQ(client.GetFunctionDesc(0), 6);
    EXPECT_EQ(client.GetFunctionDesc(1), 6);
    EXPECT_EQ(client.GetFunctionDesc(2), -1);
    EXPECT_EQ(client.GetFunctionDesc(3), -1);
    EXPECT_EQ(client.GetFunctionName(1), "Item");
    auto names = makeValue<CArray>();
    client.GetFunctionList(*names);
    EXPECT_EQ(names->s(), std::string("{Open,Item,Record}"));
    TautoObj unbound;
    // The array still holds three names from the query above; an unbound client must empty it
    // rather than leave them.
    unbound.GetFunctionList(*names);
    EXPECT_EQ(names->count(), 0);
    EXPECT_EQ(unbound.GetFunctionDesc(0), -1);
}

TEST_F(AutomationClient, ObjectResultsBindTheTarget)
{
    FakeServer child;
    server.add("Sheet", VT_DISPATCH, Variant::fromObject(VT_DISPATCH, static_cast<IDispatch*>(&child)));
    server.add("NoSheet", VT_DISPATCH);
    server.add("Number", VT_I4, Variant::fromI4(5));
    auto& failing = server.add("Failing", VT_DISPATCH);
    failing.outcome = E_FAIL;
    {
        TautoObj target;
        EXPECT_TRUE(client.GetObjectProp("Sheet", target));
        EXPECT_EQ(target.dispatch(), &child);
        // Succeeding without an object is no failure: the target loses the sheet it held, but
        // bindFailed stays false. The failing call after it sets that flag, which is how the two
        // cases are told apart.
        EXPECT_TRUE(client.GetObjectProp("NoSheet", target));
        EXPECT_FALSE(target.bound());
        EXPECT_FALSE(target.bindFailed());
        EXPECT_FALSE(client.GetObjectProp("Failing", target));
        EXPECT_TRUE(target.bindFailed());
        // An integer cannot become an object, so this fails in the conversion, after a successful
        // invocation, with error code 1.
        EXPECT_FALSE(client.GetObjectProp("Number", target));
    }
    // Only the server's own answer still holds the sheet.
    EXPECT_EQ(child.references, 1);
    // The child is a local and dies before the fixture's server. Dropping the members releases the
    // prepared result that still refers to it.
    server.members.clear();
    EXPECT_EQ(takeMessages(),
              (std::vector<std::string>{"COM Error - Invoke Id= 4/4", "Automation Exception, TXAuto::ErrorCode=1"}));
}

class ControllerValues : public AutomationClient {
protected:
    // An active Controller bound to the fake server, as a creation that reached it leaves it.
    ValueRef<CController> started(bool quit)
    {
        // The ProgID is just text here: Activate is not called, so no registry entry is needed.
        auto controller = makeValue<CController>("Lab.Server", quit, true);
        controller->automation().Bind(Ref<IDispatch>(&server));
        controller->markActive();
        // Has to follow markActive, which clears the quit flag.
        controller->setQuit(quit);
        return controller;
    }
};

TEST_F(ControllerValues, OnlyTheValueThatStartedTheServerQuitsIt)
{
    server.add("Quit", VT_VOID);
    server.add("Count", VT_I4, Variant::fromI4(3));
    {
        auto original = started(true);
        ValueRef<CType> copy = original->copy();
        auto& shared = static_cast<CController&>(*copy);
        EXPECT_FALSE(shared.empty());
        EXPECT_EQ(shared.automation().GetLongProp("Count"), 3);
        EXPECT_EQ(copy->compare(*original), 0);
        // Destroys the copy while the original lives; it was active and bound, so the missing quit
        // flag is what keeps Quit from being sent.
        copy = nullptr;
        EXPECT_EQ(server.callsOf("Quit"), 0);
        // Assignment between Controllers shares the server the same way.
        auto other = makeValue<CController>(nullptr, false, true);
        // Through CType& the virtual assignment runs, and with it the override in CController.
        static_cast<CType&>(*other) = *original;
        EXPECT_EQ(other->automation().GetLongProp("Count"), 3);
        EXPECT_FALSE(other->quits());
        other = nullptr;
        EXPECT_EQ(server.callsOf("Quit"), 0);
    }
    // The fixture's own client holds the last reference.
    EXPECT_EQ(server.callsOf("Quit"), 1);
    EXPECT_EQ(server.references, 1);

    // A value that started its server and takes another's lets its own server go as if destroyed.
    {
        auto original = started(true);
        auto unbound = makeValue<CController>(nullptr, false, true);
        // The interfaces differ, the server's against null, so Quit goes out during the
        // assignment. The original then takes over the inactive state and reads as empty.
        static_cast<CType&>(*original) = *unbound;
        EXPECT_EQ(server.callsOf("Quit"), 2);
        EXPECT_TRUE(original->empty());
    }
    // Its destruction adds no second Quit, because the assignment cleared the flag.
    EXPECT_EQ(server.callsOf("Quit"), 2);

    // Without the quit flag, or inactive, a value only lets its server go.
    started(false);
    auto inactive = started(true);
    // Init with the same text still clears the active flag but keeps the binding, so destruction
    // releases the reference without a Quit.
    inactive->Init("Lab.Server");
    inactive = nullptr;
    EXPECT_EQ(server.callsOf("Quit"), 2);
    EXPECT_EQ(server.references, 1);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ControllerValues, ValueForms)
{
    auto none = makeValue<CController>(nullptr, false, true);
    // With no ProgID, Activate gives up before it looks anything up, so even with reporting asked
    // for there is no message.
    EXPECT_FALSE(none->Activate(true));
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(none->s(), std::string(""));
    EXPECT_EQ(none->TypeName(), std::string("Controller"));
    const Variant form = none->GetAutoVal();
    // The type stays VT_DISPATCH when unbound; a null object marks the missing server.
    EXPECT_EQ(form.type(), VT_DISPATCH);
    EXPECT_EQ(form.object(), nullptr);
    EXPECT_TRUE(takeMessages().empty());

    auto active = started(false);
    EXPECT_EQ(active->s(), std::string("Lab.Server"));
    EXPECT_NE(active->compare(*none), 0);
    // Both sides are compared as IUnknown pointers, so the fake server is converted by way of
    // IDispatch first.
    EXPECT_EQ(active->GetAutoVal().object(), static_cast<IUnknown*>(static_cast<IDispatch*>(&server)));
    // A Controller passed as an argument passes its server.
    server.add("Take", VT_VOID);
    auto arguments = makeValue<CArray>();
    arguments->add(active);
    active->automation().Call_void("Take", *arguments, 1);
    EXPECT_EQ(server.invocations.back().arguments[0].object(), static_cast<IUnknown*>(static_cast<IDispatch*>(&server)));
}

// Servers that cannot be reached leave the value inactive with a clear report; none is shown when
// reporting is off.
TEST_F(ControllerValues, ActivationFailures)
{
    movalt::platform::testing::TempDir home;
    // Must be in place before registryPath is asked below, so that the entries go to the temporary
    // folder and not to the user's own configuration.
    movalt::platform::testing::ScopedEnv config("XDG_CONFIG_HOME", home.path().string());
    const auto registry = movalt::platform::registryPath();
    // ASSERT_TRUE returns from the function it stands in, so the lambda must return void, and a
    // failure leaves the lambda but not the test.
    const auto registered = [&](const char* progId, const char* classId, std::filesystem::path library) {
        ASSERT_TRUE(registerServer(registry, {progId, *Guid::parse(classId), std::move(library), ""}));
    };
    registered("Test.Missing", "{00000000-0000-0000-0000-000000000001}", home.path() / "missing.so");
    registered("Test.NotAServer", "{00000000-0000-0000-0000-000000000002}",
               movalt::platform::programFolder() / "libtrellum.so");
    // The first two ProgIDs are registered and fail when their library is bound; the last two have
    // no entry and fail in the lookup, so their message names the ProgID.
    const struct {
        const char* progId;
        const char* message;
    } cases[] = {
        {"Test.Missing", "COM Error. Unable to Bind application"},
        {"Test.NotAServer", "COM Error. Unable to Bind application"},
        {"Not.Registered", "COM Error  - calling : Not.Registered"},
        {"bad progid!", "COM Error  - calling : bad progid!"},
    };
    for (const auto& c : cases) {
        // Made with the quit flag, but since activation fails the value stays inactive and its
        // destructor has no server to tell.
        auto controller = makeValue<CController>(c.progId, true, true);
        EXPECT_FALSE(controller->Activate(true)) << c.progId;
        EXPECT_TRUE(controller->empty());
        EXPECT_FALSE(controller->automation().bound());
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        // A second attempt on the same value fails in the same way, this time without a message,
        // as the argument asks.
        EXPECT_FALSE(controller->Activate(false));
        EXPECT_TRUE(takeMessages().empty());
    }
}

}  // namespace
