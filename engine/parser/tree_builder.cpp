#include "engine/parser/tree_builder.h"

#include <cstring>
#include <string>

#include "engine/functions/call.h"
#include "engine/functions/dynamic_call.h"
#include "engine/functions/function.h"
#include "engine/functions/native_call.h"
#include "engine/functions/return_statement.h"
#include "engine/operators/arithmetic.h"
#include "engine/operators/comparison.h"
#include "engine/operators/constants.h"
#include "engine/operators/control_flow.h"
#include "engine/operators/echo.h"
#include "engine/parser/calc_plus.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "engine/variables/block.h"
#include "engine/variables/set_literal.h"
#include "engine/variables/variable_node.h"

using movalt::values::makeValue;

namespace {

// Deeper trees come only from long chains such as a+b+c+...; evaluating, linking and printing walk
// a tree on the machine stack, so a limit keeps every walk within the stack.
constexpr int32_t maxTreeHeight = 500;

}  // namespace

TreeBuilder::TreeBuilder(CalcPlus& parser) : parser_(parser)
{
    blocks_.push_back(parser_.root_);
}

const char* TreeBuilder::keep(const char* text)
{
    return texts_.emplace_back(text ? text : "").c_str();
}

void TreeBuilder::syntaxError()
{
    parser_.yyerror("syntax error");
}

void TreeBuilder::unknownSymbol(const char* name)
{
    parser_.yyerror("unknown symbol ", name);
}

void TreeBuilder::beginDeclaration(bool constant)
{
    constant_ = constant;
    prototype_ = nullptr;
}

void TreeBuilder::useStructure(CArray* prototype)
{
    prototype_ = prototype;
}

Var* TreeBuilder::AddVar(const char* name)
{
    XBlock* block = innermost();
    if (LexVar* existing = block->scope().find(name)) return existing->variable();
    auto variable = std::make_unique<Var>(name, constant_);
    Var* result = variable.get();
    if (prototype_) result->declareStructure(*prototype_);
    block->scope().add(new LexVar(std::move(variable)));
    return result;
}

void TreeBuilder::initialise(Expression* value)
{
    if (!declared_) return;
    auto* node = parser_.arena_.make<XVariable>(declared_);
    node->Add(value);
    innermost()->Add(stamp(node));
}

const char* TreeBuilder::redeclaredName(Var* variable)
{
    const char* name = keep(variable->name().c_str());
    if (innermost()->scope().find(name)) {
        parser_.yyerror("variable ", name, " already exist");
    }
    return name;
}

void TreeBuilder::beginStructure(const char* name)
{
    nameMode_ = true;
    auto prototype = makeValue<CArray>();
    prototype_ = prototype.get();
    innermost()->structures().add(new LexStruct(name, std::move(prototype)));
}

void TreeBuilder::addField(const char* name)
{
    if (prototype_) prototype_->add(makeValue<CString>(std::string_view(name)));
}

void TreeBuilder::endStructure()
{
    nameMode_ = false;
}

XFunction* TreeBuilder::newFunction(bool procedure)
{
    function_ = parser_.arena_.make<XFunction>(procedure, nullptr);
    return function_;
}

XFunction* TreeBuilder::nameFunction(XFunction* function, const char* name)
{
    function->SetName(name);
    function->setParent(parser_.root_);
    parser_.root_->functions().add(new LexFunc(name, function, function->isProcedure()));
    return function;
}

XFunction* TreeBuilder::existingFunction(XFunction* made, XFunction* existing)
{
    if (made->isProcedure() != existing->isProcedure()) parser_.yyerror("conflict with ", existing->name().c_str());
    return existing;
}

void TreeBuilder::beginParameters(XFunction* function)
{
    nameMode_ = true;
    function_ = function;
    if (function->IsDefined()) {
        parser_.yyerror("symbol is already defined");
        // The second definition is read into a function of its own, so that the defined one (a
        // native's included) keeps its parameters and body.
        function_ = parser_.arena_.make<XFunction>(function->isProcedure(), function->name().c_str());
        function_->setParent(parser_.root_);
    }
    blocks_.push_back(function_);
    stamp(function_);
}

void TreeBuilder::addParameter(const char* name)
{
    if (function_) function_->AddLocal(name);
}

void TreeBuilder::beginBody()
{
    nameMode_ = false;
    XBlock* body = newBlock();
    if (function_) function_->Add(body);
    blocks_.push_back(body);
}

void TreeBuilder::endFunction()
{
    popBlock();
    popBlock();
}

XBlock* TreeBuilder::newBlock()
{
    return parser_.arena_.make<XBlock>();
}

XBlock* TreeBuilder::popBlock()
{
    if (blocks_.size() <= 1) return nullptr;
    XBlock* block = blocks_.back();
    blocks_.pop_back();
    return block;
}

void TreeBuilder::openBlock()
{
    blocks_.push_back(newBlock());
}

Expression* TreeBuilder::closeBlock()
{
    XBlock* block = popBlock();
    return stamp(block ? block : newBlock());
}

void TreeBuilder::addStatement(Expression* statement)
{
    if (statement) innermost()->Add(statement);
}

Expression* TreeBuilder::exitStatement()
{
    return parser_.arena_.make<XBreak>();
}

Expression* TreeBuilder::loopStatement()
{
    return stamp(parser_.arena_.make<XLoop>());
}

void TreeBuilder::beginPrint()
{
    print_ = parser_.arena_.make<XEcho>();
}

void TreeBuilder::addPrintItem(Expression* item)
{
    if (print_) print_->Add(item);
}

Expression* TreeBuilder::endPrint()
{
    return stamp(print_);
}

Expression* TreeBuilder::implies(Expression* condition, Expression* statement)
{
    return stamp(parser_.arena_.make<XConditional>(condition, statement, nullptr));
}

void TreeBuilder::openThenBlock()
{
    XBlock* block = newBlock();
    blocks_.push_back(block);
    thenBlocks_.push_back(block);
}

Expression* TreeBuilder::ifThen(Expression* condition)
{
    XBlock* thenBlock = thenBlocks_.empty() ? newBlock() : thenBlocks_.back();
    auto* node = parser_.arena_.make<XConditional>(condition, thenBlock, nullptr);
    stamp(node);
    popBlock();
    if (!thenBlocks_.empty()) thenBlocks_.pop_back();
    return node;
}

void TreeBuilder::beginElse()
{
    popBlock();
    XBlock* block = newBlock();
    blocks_.push_back(block);
    elseBlocks_.push_back(block);
}

Expression* TreeBuilder::ifThenElse(Expression* condition)
{
    popBlock();
    XBlock* thenBlock = thenBlocks_.empty() ? newBlock() : thenBlocks_.back();
    XBlock* elseBlock = elseBlocks_.empty() ? newBlock() : elseBlocks_.back();
    auto* node = parser_.arena_.make<XConditional>(condition, thenBlock, elseBlock);
    stamp(node);
    if (!thenBlocks_.empty()) thenBlocks_.pop_back();
    if (!elseBlocks_.empty()) elseBlocks_.pop_back();
    return node;
}

Expression* TreeBuilder::whileLoop(Expression* condition)
{
    auto* node = parser_.arena_.make<XWhile>(condition, innermost(), nullptr);
    stamp(node);
    popBlock();
    return node;
}

Expression* TreeBuilder::countedLoop(Var* counter, Expression* start, Expression* end, int32_t step)
{
    XBlock* body = popBlock();
    auto* initial = parser_.arena_.make<XVariable>(counter);
    initial->Add(start);
    innermost()->Add(stamp(initial));
    auto* condition = parser_.arena_.make<XComparison>('{', parser_.arena_.make<XVariable>(counter), end);
    auto* increment = parser_.arena_.make<XVariable>(counter);
    increment->Add(parser_.arena_.make<XAr2>('+', parser_.arena_.make<XVariable>(counter),
                                             parser_.arena_.make<XImmediate>(makeValue<CLong>(step))));
    return stamp(parser_.arena_.make<XWhile>(condition, body ? body : newBlock(), increment, counter));
}

Expression* TreeBuilder::forLoop(Expression* initial, Expression* condition, Expression* step)
{
    XBlock* body = popBlock();
    innermost()->Add(initial);
    return stamp(parser_.arena_.make<XWhile>(condition, body ? body : newBlock(), step));
}

Expression* TreeBuilder::increment(Var* variable)
{
    auto* node = parser_.arena_.make<XVariable>(variable);
    node->Add(parser_.arena_.make<XAr2>('+', parser_.arena_.make<XVariable>(variable),
                                        parser_.arena_.make<XImmediate>(makeValue<CLong>(1))));
    return stamp(node);
}

Expression* TreeBuilder::returnStatement(Expression* value)
{
    return stamp(parser_.arena_.make<XReturn>(value));
}

Expression* TreeBuilder::assign(Expression* target, Expression* value)
{
    target->Add(value);
    return stamp(target);
}

Expression* TreeBuilder::checked(Expression* node)
{
    if (node->height() > maxTreeHeight) parser_.yyerror("expression too deeply nested");
    return node;
}

Expression* TreeBuilder::stamp(Expression* node)
{
    if (!node) return node;
    const auto position = parser_.position();
    node->setPosition(position.file, position.line, position.column);
    return checked(node);
}

Expression* TreeBuilder::arithmetic(char op, Expression* left, Expression* right)
{
    return stamp(parser_.arena_.make<XAr2>(op, left, right));
}

Expression* TreeBuilder::unary(char op, Expression* operand)
{
    return stamp(parser_.arena_.make<XAr1>(op, operand));
}

Expression* TreeBuilder::logicalNot(Expression* operand)
{
    return stamp(parser_.arena_.make<XBool1>(operand));
}

Expression* TreeBuilder::logical(char op, Expression* left, Expression* right)
{
    return stamp(parser_.arena_.make<XBool2>(op, left, right));
}

Expression* TreeBuilder::comparison(char op, Expression* left, Expression* right)
{
    return stamp(parser_.arena_.make<XComparison>(op, left, right));
}

Expression* TreeBuilder::nil()
{
    return stamp(parser_.arena_.make<XImmediate>(makeValue<CNil>()));
}

Expression* TreeBuilder::boolean(bool value)
{
    return stamp(parser_.arena_.make<XImmediate>(makeValue<CBool>(value ? 1 : 0)));
}

Expression* TreeBuilder::number(int32_t value)
{
    return stamp(parser_.arena_.make<XImmediate>(makeValue<CLong>(value)));
}

Expression* TreeBuilder::real(double value)
{
    return stamp(parser_.arena_.make<XImmediate>(makeValue<CDouble>(value)));
}

Expression* TreeBuilder::string(const char* text)
{
    return stamp(parser_.arena_.make<XImmediate>(makeValue<CString>(std::string_view(text))));
}

Expression* TreeBuilder::endl()
{
    return stamp(parser_.arena_.make<XEndl>());
}

Expression* TreeBuilder::variable(Var* variable)
{
    return parser_.arena_.make<XVariable>(variable);
}

Expression* TreeBuilder::access(Expression* inner, Expression* index)
{
    return checked(parser_.arena_.make<XVariable>(static_cast<XVariable*>(inner), index));
}

Expression* TreeBuilder::fieldName(const char* name)
{
    nameMode_ = false;
    return stamp(parser_.arena_.make<XImmediate>(makeValue<CString>(std::string_view(name))));
}

void TreeBuilder::beginSet()
{
    sets_.push_back(parser_.arena_.make<XSet>());
}

void TreeBuilder::addElement(Expression* element)
{
    if (!sets_.empty()) sets_.back()->Add(element);
}

Expression* TreeBuilder::endSet()
{
    XSet* set = sets_.empty() ? parser_.arena_.make<XSet>() : sets_.back();
    if (!sets_.empty()) sets_.pop_back();
    return stamp(set);
}

void TreeBuilder::beginCall(XFunction* callee)
{
    // A name that names a native when the call is read names one for good: a script function may
    // not take it.
    if (callee && callee->GetKind() == Expression::NativeKind)
        calls_.push_back(parser_.arena_.make<XNativeCall>(callee));
    else
        calls_.push_back(parser_.arena_.make<XCall>(callee));
}

void TreeBuilder::beginDynamicCall(Expression* name)
{
    calls_.push_back(parser_.arena_.make<XDynamic>(name, parser_.root_->functions()));
}

void TreeBuilder::addArgument(Expression* argument, bool byReference)
{
    if (calls_.empty()) return;
    calls_.back()->Add(argument);
    if (byReference) argument->ByRef(1);
}

Expression* TreeBuilder::endCall()
{
    if (calls_.empty()) return nil();
    XCall* call = calls_.back();
    calls_.pop_back();
    return stamp(call);
}
