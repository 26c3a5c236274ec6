/*
 * Tests how DispatchObject carries a client's call to a member's code and reports the outcome,
 * using Meter, a small class made for the purpose. Each test creates its own Meter and reaches it
 * through call(), or through Invoke directly where the packed arguments are themselves the
 * subject. Meter keeps two traces: alive counts the objects in existence, and seen lists the Span
 * calls whose arguments could be read. Tests that pass a member identifier as a number use 1 for
 * Scale and 3 for Span, their places in the description, so a member inserted before them would
 * upset those tests.
 */
#include "platform/automation/dispatch_object.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/automation/dispatch_error.h"
#include "platform/automation/tests/dispatch_calls.h"

namespace movalt::automation {
namespace {

using testing::call;

// A counter with a scale: enough members to show how calls reach a member's code.
class Meter final : public DispatchObject {
public:
    // Raised by the constructor and lowered by the destructor, which makes the moment of
    // destruction visible to a test.
    static int alive;

    Meter() : DispatchObject(automationClass()) { ++alive; }

    // Span adds one entry a call, such as "2..11 by 1", once its arguments have been read; a
    // refused call adds none.
    std::vector<std::string> seen;

private:
    // Private, so that a Meter can be neither a local variable nor deleted by a test: it ends
    // through its reference count.
    ~Meter() override { --alive; }

    static std::shared_ptr<const AutomationClass> automationClass()
    {
        static const auto description = [] {
            auto meter = std::make_shared<AutomationClass>("Meter", *Guid::parse("{00000000-0000-0000-0000-0000000000D1}"),
                                                           "A meter for tests.");
            // The put stores value.real(), so the text "2.5" is accepted as a number, while
            // "heavy" is refused and leaves scale_ unchanged.
            meter->property("Scale", VT_R8, "The scale factor.",
                            reads<Meter>([](Meter& self, CallArguments&) { return Variant::fromR8(self.scale_); }),
                            writes<Meter>([](Meter& self, CallArguments&, const Variant& value) { self.scale_ = value.real(); }));
            // Having no writer is what makes the property read only.
            meter->property("Serial", VT_BSTR, "Read only.",
                            reads<Meter>([](Meter&, CallArguments&) { return Variant::fromText("M-1"); }));
            // Step is declared VT_I2 although the code reads it with int32(), so the declared type
            // sets the range: 40000 overflows.
            meter->method("Span", VT_I4,
                          {{"From", VT_I4}, {"To", VT_I4}, {"Step", VT_I2, PARAMFLAG_FIN | PARAMFLAG_FOPT}},
                          "Counts the steps from From to To.",
                          reads<Meter>([](Meter& self, CallArguments& arguments) {
                              // The second argument of int32(2, 1) is the value used when Step is
                              // left out.
                              self.seen.push_back(std::to_string(arguments.int32(0)) + ".." +
                                                  std::to_string(arguments.int32(1)) + " by " +
                                                  std::to_string(arguments.int32(2, 1)));
                              // From 2 to 11 by 1 gives 9; from 1 to 10 by 3 gives 3.
                              return Variant::fromI4((arguments.int32(1) - arguments.int32(0)) / arguments.int32(2, 1));
                          }));
            meter->indexedProperty("Reading", VT_R8, {{"Channel", VT_I4}}, "One channel's reading.",
                                   reads<Meter>([](Meter& self, CallArguments& arguments) {
                                       return Variant::fromR8(arguments.int32(0) * self.scale_);
                                   }));
            // The return type is spelled out because the lambda only throws; without it the type
            // would be deduced as void.
            meter->method("Fail", VT_VOID, {{"How", VT_I4}}, "Fails as asked.",
                          reads<Meter>([](Meter&, CallArguments& arguments) -> Variant {
                              // The cases go from the server's own error type, without and with a
                              // code of its own, through standard exceptions to a thrown int, so
                              // that each kind of handling is met.
                              switch (arguments.int32(0)) {
                              case 0: throw DispatchError(E_INVALIDARG, "bad range");
                              case 1: throw DispatchError(E_FAIL, "sensor 7 is off", 7);
                              case 2: throw std::runtime_error("cable cut");
                              case 3: throw std::bad_alloc();
                              default: throw 5;
                              }
                          }));
            return meter;
        }();
        return description;
    }

    // Starts at 1, so Reading returns the channel number itself until a client puts another scale.
    double scale_ = 1.0;
};

int Meter::alive = 0;

TEST(DispatchObject, ReleasingTheLastReferenceFreesTheObject)
{
    {
        auto meter = makeObject<Meter>();
        EXPECT_EQ(Meter::alive, 1);
        Variant held = Variant::fromObject(VT_DISPATCH, meter.get());
        // From here the object has three holders: meter, held and asked. They are let go one at a
        // time, and it must survive until the last.
        Ref<IDispatch> asked = queryInterface<IDispatch>(meter.get(), IID_IDispatch);
        ASSERT_TRUE(asked);
        // An interface the object does not have gives an empty reference.
        EXPECT_FALSE(queryInterface<IDispatch>(meter.get(), *Guid::parse("{00000000-0000-0000-0000-000000000099}")));
        meter.reset();
        EXPECT_EQ(Meter::alive, 1);
        held = Variant();
        // Only asked is left now, so this shows that queryInterface took a reference of its own;
        // the end of the block releases it.
        EXPECT_EQ(Meter::alive, 1);
    }
    EXPECT_EQ(Meter::alive, 0);
}

TEST(DispatchObject, PositionalNamedAndOptionalArgumentsReachTheirParameters)
{
    auto meter = makeObject<Meter>();
    // The first name is the member and the others are its parameters, found whatever their case.
    // Parameter identifiers count from 0, so From is 0, To is 1 and Step is 2.
    const std::string_view names[] = {"span", "STEP", "to", "Nope"};
    DispId ids[4];
    // One unknown name fails the whole lookup, yet the names that are known must still be filled
    // in; ids[0] is used below to call Span.
    EXPECT_EQ(meter->GetIDsOfNames(names, LOCALE_ENGLISH_US, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 1);
    EXPECT_EQ(ids[3], DISPID_UNKNOWN);

    // Span(2, 11): positional arguments travel last first.
    auto outcome = call(meter.get(), "Span", DISPATCH_METHOD, {Variant::fromI4(2), Variant::fromI4(11)});
    EXPECT_EQ(outcome.code, S_OK);
    EXPECT_EQ(outcome.value.integer(), 9);
    // Span(1, Step:=3, To:=10), and Span(1, 10, <missing>): the optional parameter left out.
    Variant arguments[] = {Variant::fromI4(3), Variant::fromText("10"), Variant::fromI4(1)};
    // Named values come first in the array and pair with these identifiers in order: 3 goes to
    // Step (2) and "10" to To (1). The value left over, 1, is positional and goes to From. The
    // result is (10 - 1) / 3 = 3, with the text converted on the way.
    const DispId named[] = {2, 1};
    Variant result;
    EXPECT_EQ(meter->Invoke(ids[0], LOCALE_ENGLISH_US, DISPATCH_METHOD, {arguments, named}, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.integer(), 3);
    outcome = call(meter.get(), "Span", DISPATCH_METHOD, {Variant::fromI4(1), Variant::fromI4(10), Variant::missing()});
    EXPECT_EQ(outcome.code, S_OK);
    // The first and last entries show that Step becomes 1 both when it is not passed and when it
    // is passed as missing.
    EXPECT_EQ(meter->seen, (std::vector<std::string>{"2..11 by 1", "1..10 by 3", "1..10 by 1"}));
}

TEST(DispatchObject, ArgumentsThatDoNotFitAreRefusedWithTheirPosition)
{
    auto meter = makeObject<Meter>();
    // 0xFFFFFFFF is the value CallOutcome starts with, so in the first two rows it shows that a
    // wrong number of arguments is blamed on no single one. In the overflow row 40000 is beyond
    // the VT_I2 maximum of 32767, and as the last argument it has index 0.
    const struct {
        std::vector<Variant> arguments;
        HRESULT expected;
        uint32_t argumentError;
    } cases[] = {
        {{Variant::fromI4(1)}, DISP_E_BADPARAMCOUNT, 0xFFFFFFFF},
        {{Variant::fromI4(1), Variant::fromI4(2), Variant::fromI4(3), Variant::fromI4(4)}, DISP_E_BADPARAMCOUNT, 0xFFFFFFFF},
        // The index counts into the reversed arguments: 0 is the last argument.
        {{Variant::fromText("one"), Variant::fromI4(2)}, DISP_E_TYPEMISMATCH, 1},
        {{Variant::fromI4(1), Variant::fromI4(2), Variant::fromI4(40000)}, DISP_E_OVERFLOW, 0},
        {{Variant::missing(), Variant::fromI4(2)}, DISP_E_PARAMNOTOPTIONAL, 1},
    };
    for (const auto& [arguments, expected, argumentError] : cases) {
        const auto outcome = call(meter.get(), "Span", DISPATCH_METHOD, arguments);
        EXPECT_EQ(outcome.code, expected) << arguments.size();
        EXPECT_EQ(outcome.argumentError, argumentError) << arguments.size();
    }
    EXPECT_TRUE(meter->seen.empty());

    Variant twice[] = {Variant::fromI4(1), Variant::fromI4(2), Variant::fromI4(3)};
    // Both named values claim parameter 1, To. The second claim is the one reported, hence the
    // index 1 expected below.
    const DispId sameName[] = {1, 1};
    // Starts at 0 so that the expected 1 can only have been written by Invoke.
    uint32_t argumentError = 0;
    EXPECT_EQ(meter->Invoke(3, LOCALE_ENGLISH_US, DISPATCH_METHOD, {twice, sameName}, nullptr, nullptr, &argumentError),
              DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(argumentError, 1u);
}

TEST(DispatchObject, PropertiesAreReadAndWrittenByTheirKind)
{
    auto meter = makeObject<Meter>();
    EXPECT_EQ(call(meter.get(), "Scale", DISPATCH_PROPERTYPUT, {Variant::fromText("2.5")}).code, S_OK);
    auto outcome = call(meter.get(), "Scale", DISPATCH_PROPERTYGET);
    EXPECT_EQ(outcome.value.type(), VT_R8);
    EXPECT_EQ(outcome.value.real(), 2.5);
    // Both flags are set, as by a client whose syntax does not tell an indexed property from a
    // call. With the scale put above, channel 4 reads 4 * 2.5 = 10.
    outcome = call(meter.get(), "Reading", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {Variant::fromI4(4)});
    EXPECT_EQ(outcome.value.real(), 10.0);

    // Both names exist, but neither has code for a put: Serial lacks a writer and Span is a
    // method. The answer is the same as for an identifier that names nothing.
    EXPECT_EQ(call(meter.get(), "Serial", DISPATCH_PROPERTYPUT, {Variant::fromText("x")}).code, DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(call(meter.get(), "Span", DISPATCH_PROPERTYPUT, {Variant::fromI4(1)}).code, DISP_E_MEMBERNOTFOUND);
    outcome = call(meter.get(), "Scale", DISPATCH_PROPERTYPUT, {Variant::fromText("heavy")});
    EXPECT_EQ(outcome.code, DISP_E_TYPEMISMATCH);
    // call() packs the new value first, so the value of a put has index 0.
    EXPECT_EQ(outcome.argumentError, 0u);
    // The refused put must not have touched the scale.
    EXPECT_EQ(call(meter.get(), "Scale", DISPATCH_PROPERTYGET).value.real(), 2.5);

    // A put without its named value, and a call of an identifier that names nothing.
    Variant value = Variant::fromR8(3.0);
    EXPECT_EQ(meter->Invoke(1, LOCALE_ENGLISH_US, DISPATCH_PROPERTYPUT, {std::span(&value, 1), {}}, nullptr, nullptr,
                            nullptr),
              DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(meter->Invoke(99, LOCALE_ENGLISH_US, DISPATCH_METHOD, {}, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST(DispatchObject, WhatAMemberThrowsBecomesExceptionInformation)
{
    auto meter = makeObject<Meter>();
    // The two codes exclude each other: an error with its own number, 7, puts it in wCode and
    // leaves scode at S_OK, while the others leave wCode at 0 and put an HRESULT in scode. Running
    // out of memory is returned as the call's own code, with no exception details. A thrown value
    // that is no exception has no text, so the description is made from the member's name.
    const struct {
        int how;
        HRESULT code;
        uint16_t wCode;
        HRESULT scode;
        const char* description;
    } cases[] = {
        {0, DISP_E_EXCEPTION, 0, E_INVALIDARG, "bad range"},
        {1, DISP_E_EXCEPTION, 7, S_OK, "sensor 7 is off"},
        {2, DISP_E_EXCEPTION, 0, E_FAIL, "cable cut"},
        {3, E_OUTOFMEMORY, 0, S_OK, ""},
        {4, DISP_E_EXCEPTION, 0, E_FAIL, "unexpected failure in Fail"},
    };
    for (const auto& [how, code, wCode, scode, description] : cases) {
        const auto outcome = call(meter.get(), "Fail", DISPATCH_METHOD, {Variant::fromI4(how)});
        EXPECT_EQ(outcome.code, code) << how;
        EXPECT_EQ(outcome.exception.code, wCode) << how;
        EXPECT_EQ(outcome.exception.scode, scode) << how;
        EXPECT_EQ(outcome.exception.description, description) << how;
        // The source is the class name from the description; it is checked only where exception
        // information is expected.
        if (code == DISP_E_EXCEPTION) {
            EXPECT_EQ(outcome.exception.source, "Meter");
        }
    }
}

TEST(DispatchObject, TypeInformationDescribesEveryMember)
{
    auto meter = makeObject<Meter>();
    uint32_t count = 0;
    ASSERT_EQ(meter->GetTypeInfoCount(count), S_OK);
    EXPECT_EQ(count, 1u);
    ITypeInfo* raw = nullptr;
    // There is one type description, so index 0 is the only valid one.
    EXPECT_EQ(meter->GetTypeInfo(1, LOCALE_ENGLISH_US, &raw), DISP_E_BADINDEX);
    ASSERT_EQ(meter->GetTypeInfo(0, LOCALE_ENGLISH_US, &raw), S_OK);
    // GetTypeInfo hands over a reference that the caller must release. adopt() takes it as it is;
    // adding another would keep the object from being freed.
    const auto info = Ref<ITypeInfo>::adopt(raw);

    TypeAttributes attributes;
    ASSERT_EQ(info->GetTypeAttr(attributes), S_OK);
    EXPECT_EQ(attributes.kind, TKIND_DISPATCH);
    // Plain properties count as variables, methods and indexed properties as functions. Each list
    // has its own index from 0, so Serial is variable 1 and Reading is function 1.
    EXPECT_EQ(attributes.variableCount, 2);  // Scale, Serial
    EXPECT_EQ(attributes.functionCount, 3);  // Span, Reading (get only), Fail

    VariableDescription variable;
    ASSERT_EQ(info->GetVarDesc(1, variable), S_OK);
    EXPECT_EQ(variable.type.type, VT_BSTR);
    EXPECT_EQ(variable.flags, VARFLAG_FREADONLY);
    EXPECT_EQ(info->GetVarDesc(2, variable), TYPE_E_ELEMENTNOTFOUND);

    FunctionDescription function;
    ASSERT_EQ(info->GetFuncDesc(0, function), S_OK);
    EXPECT_EQ(function.invokeKind, INVOKE_FUNC);
    EXPECT_EQ(function.returnType.type, VT_I4);
    ASSERT_EQ(function.parameters.size(), 3u);
    EXPECT_EQ(function.parameters[2].type.type, VT_I2);
    EXPECT_EQ(function.parameters[2].flags, PARAMFLAG_FIN | PARAMFLAG_FOPT);
    EXPECT_EQ(function.optionalCount, 1);
    std::vector<std::string> names;
    // The number is the most names wanted. The member's own name comes first, then its parameters
    // in order.
    ASSERT_EQ(info->GetNames(function.id, 80, names), S_OK);
    EXPECT_EQ(names, (std::vector<std::string>{"Span", "From", "To", "Step"}));
    ASSERT_EQ(info->GetNames(function.id, 2, names), S_OK);
    // The vector still held four names from the call before, so a size of 2 shows both that the
    // limit holds and that old content is replaced.
    EXPECT_EQ(names.size(), 2u);
    ASSERT_EQ(info->GetFuncDesc(1, function), S_OK);
    EXPECT_EQ(function.invokeKind, INVOKE_PROPERTYGET);
    // The failed lookup must leave function as it was: its id, now that of Reading, is used again
    // for the documentation below.
    EXPECT_EQ(info->GetFuncDesc(3, function), TYPE_E_ELEMENTNOTFOUND);

    Documentation documentation;
    // MEMBERID_NIL asks about the class itself instead of one of its members.
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, documentation), S_OK);
    EXPECT_EQ(documentation.name, "Meter");
    EXPECT_EQ(documentation.docString, "A meter for tests.");
    ASSERT_EQ(info->GetDocumentation(function.id, documentation), S_OK);
    EXPECT_EQ(documentation.docString, "One channel's reading.");
    EXPECT_EQ(info->GetDocumentation(42, documentation), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(info->GetNames(42, 80, names), TYPE_E_ELEMENTNOTFOUND);
}

}  // namespace
}  // namespace movalt::automation
