/*
 * Pins the exact script text that the wrapper generator produces from hand-built member
 * descriptions, with no automation server involved. The helpers build parameter and method
 * descriptions; each test passes them to methodWrapper or propertyWrapper and compares the code
 * and the description, down to tabs and line ends. Together the cases show how the result type,
 * the property-read mark and the parameters choose between function and procedure and between the
 * built-ins that are called. A change to the generated layout has to be repeated in these expected
 * strings.
 */
#include <gtest/gtest.h>

#include "engine/automation/wrapper_generator.h"

using namespace movalt::automation;
using namespace movalt::automation_client;

namespace {

// An input parameter unless other flags are given; pointedTo matters for pointer types, whose
// target it names.
ParameterDescription parameter(uint16_t type, uint16_t flags = PARAMFLAG_FIN, uint16_t pointedTo = 0)
{
    return {{type, pointedTo}, flags};
}

// The first name is the method's own and the following ones belong to its parameters in order, so
// {"Open", "FileName"} with one parameter describes Open(FileName).
MemberDescription method(std::vector<std::string> names, uint16_t result, std::vector<ParameterDescription> parameters)
{
    MemberDescription member;
    // The front name has to be copied before names is moved into the member on the next line.
    member.name = names.empty() ? "Unnamed" : names.front();
    member.names = std::move(names);
    member.type = {result, 0};
    member.parameters = std::move(parameters);
    return member;
}

// The prefix xl goes in front of both the function name and the error value, while App is the
// script variable that the code tests and calls through. One parameter gives Array(1), and the
// dispatch type selects OleMethodObject.
TEST(WrapperGenerator, MethodReturningAnObjectMatchesTheReferenceText)
{
    const WrapperText text = methodWrapper(method({"Open", "FileName"}, VT_DISPATCH, {parameter(VT_BSTR)}), "xl", "App");
    EXPECT_EQ(text.code,
              "Function xlOpen(FileName)\r\n"
              "\tvar ret := xlError;\r\n"
              "\tif !Empty(App) then \r\n"
              "\t\tvar params := Array(1);\r\n"
              "\t\tparams[0] := FileName;\t//IN string\r\n"
              "\t\tret := OleMethodObject(App, \"Open\", params, 1);\r\n"
              "\tend;\r\n"
              "\treturn ret;\r\n"
              "end;\r\n");
    // Without documentation the description is the signature line alone.
    EXPECT_EQ(text.description, "// dispatch Open(IN string FileName)");
}

TEST(WrapperGenerator, PropertyHasAGetterAndAnEmptySetter)
{
    MemberDescription count;
    count.name = "Count";
    count.documentation = "Number of sheets";
    count.type = {VT_I4, 0};
    const WrapperText text = propertyWrapper(count, "wb", "Book");
    EXPECT_EQ(text.code,
              "Function wbGetCount()\r\n"
              "\tvar ret := wbError;\r\n"
              "\tif !Empty(Book) then \r\n"
              "\t\tret := OleGetLongProp(Book, \"Count\");\r\n"
              "\tend;\r\n"
              "\treturn ret;\r\n"
              "end;\r\n"
              "\r\n"
              "Function wbSetCount(value)\r\n"
              "end;\r\n");
    // The documentation comes first on its own line, and the type and name follow on a tabbed
    // comment line.
    EXPECT_EQ(text.description, "// Number of sheets\r\n//\tint32 Count");

    // A void property has nothing to read, so no code is made, yet its description is still
    // written.
    count.type = {VT_VOID, 0};
    const WrapperText none = propertyWrapper(count, "wb", "Book");
    EXPECT_EQ(none.code, "");
    EXPECT_EQ(none.description, "// Number of sheets\r\n//\tvoid Count");
}

TEST(WrapperGenerator, PropertyReadsAndObjectMethodsTakeTheirOwnShapes)
{
    // A method marked as a property read and taking no parameters gets the same reader call as a
    // property, without a params array. The empty prefix leaves the bare names Name and Error.
    MemberDescription plainRead = method({"Name"}, VT_BSTR, {});
    plainRead.propertyRead = true;
    EXPECT_EQ(methodWrapper(plainRead, "", "O").code,
              "Function Name()\r\n\tvar ret := Error;\r\n\tif !Empty(O) then \r\n"
              "\t\tret := OleGetStringProp(O, \"Name\");\r\n\tend;\r\n\treturn ret;\r\nend;\r\n");

    // The two-argument readers take no arguments: a read with parameters uses their Arg form.
    MemberDescription indexedRead = method({"Cells", "Row", "Column"}, VT_R8, {parameter(VT_I4), parameter(VT_I4)});
    indexedRead.propertyRead = true;
    EXPECT_EQ(methodWrapper(indexedRead, "p", "O").code,
              "Function pCells(Row, Column)\r\n\tvar ret := pError;\r\n\tif !Empty(O) then \r\n"
              "\t\tvar params := Array(2);\r\n"
              "\t\tparams[0] := Row;\t//IN int32\r\n\t\tparams[1] := Column;\t//IN int32\r\n"
              "\t\tret := OleGetDoublePropArg(O, \"Cells\", params, 2);\r\n\tend;\r\n\treturn ret;\r\nend;\r\n");

    // No built-in reads any value as a property: the method form reads it.
    MemberDescription variant;
    variant.name = "Value";
    variant.type = {VT_VARIANT, 0};
    EXPECT_NE(propertyWrapper(variant, "", "O").code.find("\t\tret := OleMethodAutoVal(O, \"Value\", NIL, 0);\r\n"),
              std::string::npos);
    // The same holds for a read with parameters: no typed reader covers a date, so the method form
    // gets the filled array and its count of 1.
    MemberDescription dated = method({"Stamp", "Row"}, VT_DATE, {parameter(VT_I4)});
    dated.propertyRead = true;
    EXPECT_NE(methodWrapper(dated, "", "O").code.find("\t\tret := OleMethodAutoVal(O, \"Stamp\", params, 1);\r\n"),
              std::string::npos);

    // A pointer result turns the wrapper into a procedure that hands the object back through an
    // extra first parameter, ObjectPtr, set to NIL beforehand so that an empty object leaves NIL.
    // The flag value 5 prints no direction, hence //int32 rather than //IN int32.
    const WrapperText pointer =
        methodWrapper(method({"Item", "Index"}, VT_PTR, {parameter(VT_I4, 5)}), "p", "O");
    EXPECT_EQ(pointer.code,
              "Procedure pItem(ObjectPtr, Index)\r\n\tObjectPtr := NIL;\r\n\tif !Empty(O) then \r\n"
              "\t\tvar params := Array(1);\r\n\t\tparams[0] := Index;\t//int32\r\n"
              "\t\tObjectPtr := OleMethodObject(O, \"Item\", params, 1);\r\n\tend;\r\nend;\r\n");
    // A user-defined result keeps the ObjectPtr shape but is fetched with OleMethodAutoVal, where
    // the pointer above used OleMethodObject.
    EXPECT_EQ(methodWrapper(method({"Make"}, VT_USERDEFINED, {}), "", "O").code,
              "Procedure Make(ObjectPtr)\r\n\tObjectPtr := NIL;\r\n\tif !Empty(O) then \r\n"
              "\t\tvar params := Array(0);\r\n\t\tObjectPtr := OleMethodAutoVal(O, \"Make\", params, 0);\r\n"
              "\tend;\r\nend;\r\n");

    // With no result there is neither ret nor ObjectPtr, and a method without parameters still
    // passes an array of size 0.
    const WrapperText procedure = methodWrapper(method({"Quit"}, VT_VOID, {}), "", "O");
    EXPECT_EQ(procedure.code, "Procedure Quit()\r\n\tif !Empty(O) then \r\n\t\tvar params := Array(0);\r\n"
                              "\t\tOleMethodVoid(O, \"Quit\", params, 0);\r\n\tend;\r\nend;\r\n");
    EXPECT_EQ(procedure.description, "// void Quit()");
}

TEST(WrapperGenerator, UnnamedAndOptionalParametersAreNumberedAndCounted)
{
    // Three parameters but a single parameter name: the second and third are named by their
    // position counted from one, param2 and param3.
    MemberDescription save = method({"Save", "Path"}, VT_BOOL,
                                    {parameter(VT_BSTR), parameter(VT_BOOL | VT_BYREF, PARAMFLAG_FIN | PARAMFLAG_FOUT),
                                     parameter(VT_VARIANT, PARAMFLAG_FIN | PARAMFLAG_FOPT)});
    // The optional parameter is still declared and passed, so the array keeps size 3; the count
    // only adds a line to the description.
    save.optionalCount = 1;
    const WrapperText text = methodWrapper(save, "", "O");
    EXPECT_EQ(text.code,
              "Function Save(Path, param2, param3)\r\n\tvar ret := Error;\r\n\tif !Empty(O) then \r\n"
              "\t\tvar params := Array(3);\r\n"
              "\t\tparams[0] := Path;\t//IN string\r\n"
              "\t\tparams[1] := param2;\t//IN OUT bool (ByRef)\r\n"
              "\t\tparams[2] := param3;\t//variant\r\n"
              "\t\tret := OleMethodBool(O, \"Save\", params, 3);\r\n\tend;\r\n\treturn ret;\r\nend;\r\n");
    EXPECT_EQ(text.description, "// bool Save(IN string Path,IN OUT bool (ByRef) param2,variant param3)\r\n//Opt. params = 1");
}

TEST(WrapperGenerator, TypeNames)
{
    // Flag bits become a suffix after the base type's name. A type without a name prints its whole
    // number, flags included: VT_UNKNOWN is 13 and VT_ARRAY is 8192, which gives VT_8205 (Array).
    const struct {
        uint16_t type;
        const char* name;
    } cases[] = {
        {VT_I4, "int32"},
        {VT_BSTR | VT_BYREF, "string (ByRef)"},
        {VT_I4 | VT_ARRAY, "int32 (Array)"},
        {VT_I4 | 0x1000, "int32 (Vector)"},
        {VT_UNKNOWN, "VT_13"},
        {0x4000, "Array (Array)"},
        {VT_I8, "int8"},
        {VT_UNKNOWN | VT_ARRAY, "VT_8205 (Array)"},
    };
    for (const auto& c : cases) EXPECT_EQ(varTypeName(c.type), c.name) << c.type;
    EXPECT_EQ(typeNameWithTarget({VT_PTR, VT_DISPATCH}), "Ptr to dispatch");
    // A target of 0 means that none is known, so only the pointer itself is named.
    EXPECT_EQ(typeNameWithTarget({VT_PTR, 0}), "Ptr");
}

// Type information comes from the server: its texts must not be able to leave the comment or the
// string literal they are written into.
TEST(WrapperGenerator, ServerTextsCannotInjectCode)
{
    // In the method name each character that cannot stand in an identifier becomes one underscore:
    // the quote, bracket, semicolon, CR and LF after Run make five, and the bracket and quote
    // after SYSTEM make two.
    MemberDescription hostile = method({"Run\");\r\nSYSTEM(\"rm", "a b"}, VT_I4, {parameter(VT_I4)});
    hostile.documentation = "First line\r\nSYSTEM(\"x\");\nthird\rfourth";
    const WrapperText text = methodWrapper(hostile, "", "O");
    // CR LF, a lone LF and a lone CR each count as one line break, and each continued line starts
    // again with a comment mark.
    const std::string head = "// First line\r\n//\tSYSTEM(\"x\");\r\n//\tthird\r\n//\tfourth\r\n//\tint32 ";
    EXPECT_EQ(text.description.substr(0, head.size()), head);
    // Visits every line break in the description, including those after the compared head, and
    // requires a comment mark right behind it.
    for (size_t at = text.description.find("\r\n"); at != std::string::npos; at = text.description.find("\r\n", at + 1))
        EXPECT_EQ(text.description.substr(at + 2, 2), "//");
    EXPECT_EQ(text.code.find("SYSTEM(\""), std::string::npos);
    EXPECT_NE(text.code.find("Function Run_____SYSTEM__rm(a_b)\r\n"), std::string::npos);
    // The string literal in the call carries the cleaned name as well, not the server's original.
    EXPECT_NE(text.code.find("OleMethodLong(O, \"Run_____SYSTEM__rm\", params, 1);"), std::string::npos);

    // Replacement works per byte: the accented letter takes two bytes in UTF-8 and so yields two
    // underscores.
    MemberDescription accented = method({"Grösse"}, VT_R8, {});
    EXPECT_NE(methodWrapper(accented, "", "O").code.find("Function Gr__sse()"), std::string::npos);
}

}  // namespace
