#include "engine/parser/calc_plus.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/mark_list.h"
#include "engine/extensions/extension_manager.h"
#include "engine/functions/call.h"
#include "engine/functions/function.h"
#include "engine/functions/native_function.h"
#include "engine/lexer/token_codes.h"
#include "engine/messages.h"
#include "engine/operators/constants.h"
#include "engine/parser/tree_builder.h"
#include "engine/run_time_errors.h"
#include "engine/sources/include_list.h"
#include "engine/values/cnil.h"
#include "engine/variables/block.h"
#include "grammar.h"

namespace token = movalt::lexer::token;

CalcPlus::CalcPlus(const char* path) : YLex(path), root_(arena_.make<XBlock>()) {}

CalcPlus::~CalcPlus()
{
    if (GetParser() == this) SetParser(nullptr);
}

int CalcPlus::scanName()
{
    const int code = YLex::scanName();
    if (code != token::Identifier || !builder_ || builder_->nameMode()) return code;
    const auto& blocks = builder_->blocks();
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        if (const LexVar* symbol = (*block)->scope().find(text_)) return symbol->setYyLval(&value_);
    if (const LexFunc* symbol = root_->functions().find(text_)) return symbol->setYyLval(&value_);
    if (const LexFunc* symbol = movalt::functions::findNative(text_)) return symbol->setYyLval(&value_);
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        if (const LexStruct* symbol = (*block)->structures().find(text_)) return symbol->setYyLval(&value_);
    return code;
}

int CalcPlus::Compile(TErrorReport* reports, int& count, int capacity)
{
    _InitIncludeList();
    builder_ = std::make_unique<TreeBuilder>(*this);
    script_parse(*builder_);
    if (builder_->blocks().size() != 1) yyerror("syntax error");
    builder_.reset();
    _CloseIncludeList();
    SetFuncList();
    return Err(reports, count, capacity);
}

int CalcPlus::Link(TErrorReport* reports, int& count, int capacity)
{
    const LexFunc* start = root_->functions().find(StartSymbol);
    if (!start) {
        _RunTimeError((std::string("Linker error : Start symbol is not defined: ") + StartSymbol).c_str());
        return 1;
    }
    root_->Add(arena_.make<XCall>(start->function()));

    // Marks collect over every call site before anything is reported.
    for (LexFunc* symbol : root_->functions()) symbol->function()->flags = 0;
    const auto link = [](Expression& node) { node.Link(); };
    root_->Recursion(link, false);
    for (LexFunc* symbol : root_->functions())
        for (Expression* body : symbol->function()->children()) body->Recursion(link, false);
    recordLinkErrors();
    return Err(reports, count, capacity);
}

void CalcPlus::recordLinkErrors()
{
    struct Check {
        int32_t flag;
        const char* message;
    };
    static constexpr Check checks[] = {
        {Expression::Undefined, "undefined symbol "},
        {Expression::TooManyArguments, "wrong number of arguments - Function "},
        {Expression::WrongReturn, "wrong usage of RETURN - "},
    };
    for (LexFunc* symbol : root_->functions()) {
        const XFunction* function = symbol->function();
        for (const Check& check : checks) {
            if (!(function->flags & check.flag)) continue;
            const XFunction::LinkMark& place = function->markOf(check.flag);
            recordError(check.message + function->name(), place.file ? place.file : "", place.line, place.column);
        }
    }
}

int CalcPlus::Exec(TErrorReport* reports, int& count, int capacity, const char* fileToDelete)
{
    if (fileToDelete) std::remove(fileToDelete);
    bool outOfMemory = false;
    try {
        root_->Calculate();
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (const std::length_error&) {
        // A size beyond what a string or container can hold is memory that cannot be had either.
        outOfMemory = true;
    }
    _SetCurrentWait(0);
    if (outOfMemory) {
        // A script that asks for more memory than there is ends like any other run-time error,
        // where it asked, and the process goes on.
        _RunTimeError(movalt::engine::message(movalt::engine::Message::OutOfMemory));
        return 1;
    }
    return Err(reports, count, capacity);
}

int CalcPlus::Make(TErrorReport* reports, int& count, int capacity, const char*)
{
    if (Compile(reports, count, capacity)) return 1;
    return Link(reports, count, capacity);
}

int CalcPlus::Run(TErrorReport* reports, int& count, int capacity, const char* fileToDelete)
{
    if (Compile(reports, count, capacity)) return 1;
    if (Link(reports, count, capacity)) return 1;
    return Exec(reports, count, capacity, fileToDelete);
}

int CalcPlus::Err(TErrorReport* reports, int& count, int capacity)
{
    if (errorCount() > 0) {
        if (reports)
            ListErrors(reports, count, capacity);
        else
            Errors(std::cout);
        return 1;
    }
    if (Expression* failed = root_->LocateError(Expression::RunTimeError)) {
        std::cout << "Error in expression: ";
        failed->print(std::cout);
        std::cout << std::endl;
        return 1;
    }
    return 0;
}

CType* CalcPlus::Call(const char* name, int n, CType* const* values)
{
    const bool ignoreErrors = n < 0;
    if (ignoreErrors) n = 0;
    const std::string text = name ? name : "";
    const LexFunc* symbol = root_->functions().find(text);
    if (!symbol) {
        _RunTimeError(("undefined symbol " + text).c_str());
        return nullptr;
    }
    XFunction* function = symbol->function();
    NodeArena temporary;
    auto* call = temporary.make<XCall>(function);
    for (int i = 0; i < n; ++i) {
        const CType* v = values ? values[i] : nullptr;
        call->Add(temporary.make<XImmediate>(v ? v->copy() : movalt::values::ValueRef<CType>(movalt::values::makeValue<CNil>())));
    }
    if (!function->IsDefined() || n > function->parameterCount()) {
        _RunTimeError(("linker error, symbol " + text).c_str());
        return nullptr;
    }
    call->setParent(root_);
    call->Calculate();
    call->flags &= ~Expression::ReturnFlag;
    // The call's copy of the result: the function's own value is its caller's again when the
    // function was running already (a recursive call from native code).
    function->callResult = call->valueRef();
    if (call->flags == 0 || ignoreErrors) return function->callResult.get();
    _RunTimeError(("interpreter errror, symbol " + text).c_str());
    return nullptr;
}

void CalcPlus::SetFuncList()
{
    TMarkList* list = _GetFuncList();
    if (!list) return;
    list->Clear();
    for (const LexFunc* symbol : root_->functions()) {
        const XFunction* function = symbol->function();
        list->AddItem(function->name().c_str(), function->file(), function->GetLine());
    }
}

void CalcPlus::print(std::ostream& os) const
{
    if (root_->count() > 0) root_->print(os);
    for (const LexFunc* symbol : root_->functions()) {
        symbol->function()->print(os);
        os << ";\r\n\r\n";
    }
}

namespace {
CalcPlus* currentParser = nullptr;
}

void SetParser(CalcPlus* parser)
{
    currentParser = parser;
    _SetParserExtension(parser);
}

CalcPlus* GetParser()
{
    return currentParser;
}

void CallBack(const char* name)
{
    if (currentParser) currentParser->Call(name, -1);
}
