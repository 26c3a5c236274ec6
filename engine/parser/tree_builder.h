#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CalcPlus;
class CArray;
class Expression;
class Var;
class XBlock;
class XCall;
class XEcho;
class XFunction;
class XSet;

// What the grammar's actions do: build the program tree of a CalcPlus while its source is parsed.
// It keeps the parse's open scopes (the innermost last, the program's root block first), the calls
// and set literals whose lists are being read, the IF branches, and the declaration or definition
// under way. Every node it makes lives in the program's arena.
class TreeBuilder {
public:
    explicit TreeBuilder(CalcPlus& parser);

    CalcPlus& parser() noexcept { return parser_; }
    // While on, every name is an identifier (declarations, parameters, field names).
    bool nameMode() const noexcept { return nameMode_; }
    void setNameMode(bool on) noexcept { nameMode_ = on; }
    const std::vector<XBlock*>& blocks() const noexcept { return blocks_; }
    // A token's text, kept for the whole parse (the scanner's text changes with every token).
    const char* keep(const char* text);

    // Errors.
    void syntaxError();
    void unknownSymbol(const char* name);

    // Declarations.
    void beginDeclaration(bool constant);
    void useStructure(CArray* prototype);
    // A variable of the innermost block (the existing one when the block declares the name).
    Var* AddVar(const char* name);
    void declare(const char* name) { AddVar(name); }
    void declareForInitialiser(const char* name) { declared_ = AddVar(name); }
    void initialise(Expression* value);
    const char* redeclaredName(Var* variable);
    void beginStructure(const char* name);
    void addField(const char* name);
    void endStructure();

    // Functions.
    XFunction* newFunction(bool procedure);
    XFunction* nameFunction(XFunction* function, const char* name);
    XFunction* existingFunction(XFunction* made, XFunction* existing);
    void beginParameters(XFunction* function);
    void addParameter(const char* name);
    void beginBody();
    void endFunction();

    // Blocks and statements.
    void openBlock();
    Expression* closeBlock();
    void addStatement(Expression* statement);
    Expression* exitStatement();
    Expression* loopStatement();
    void beginPrint();
    void addPrintItem(Expression* item);
    Expression* endPrint();
    Expression* implies(Expression* condition, Expression* statement);
    void openThenBlock();
    Expression* ifThen(Expression* condition);
    void beginElse();
    Expression* ifThenElse(Expression* condition);
    Expression* whileLoop(Expression* condition);
    Expression* countedLoop(Var* counter, Expression* start, Expression* end, int32_t step);
    Expression* forLoop(Expression* initial, Expression* condition, Expression* step);
    Expression* increment(Var* variable);
    Expression* returnStatement(Expression* value);
    Expression* assign(Expression* target, Expression* value);

    // Expressions.
    // Gives a node the scanner's current position, and checks that it does not nest too deeply.
    Expression* stamp(Expression* node);
    Expression* arithmetic(char op, Expression* left, Expression* right);
    Expression* unary(char op, Expression* operand);
    Expression* logicalNot(Expression* operand);
    Expression* logical(char op, Expression* left, Expression* right);
    Expression* comparison(char op, Expression* left, Expression* right);
    Expression* nil();
    Expression* boolean(bool value);
    Expression* number(int32_t value);
    Expression* real(double value);
    Expression* string(const char* text);
    Expression* endl();
    Expression* variable(Var* variable);
    Expression* access(Expression* inner, Expression* index);
    Expression* fieldName(const char* name);
    void beginSet();
    void addElement(Expression* element);
    Expression* endSet();
    void beginCall(XFunction* callee);
    void beginDynamicCall(Expression* name);
    void addArgument(Expression* argument, bool byReference);
    Expression* endCall();

private:
    XBlock* innermost() const noexcept { return blocks_.back(); }
    // Pops an open scope; the root block always stays.
    XBlock* popBlock();
    XBlock* newBlock();
    Expression* checked(Expression* node);

    CalcPlus& parser_;
    std::vector<XBlock*> blocks_;
    std::vector<XBlock*> thenBlocks_;
    std::vector<XBlock*> elseBlocks_;
    std::vector<XCall*> calls_;
    std::vector<XSet*> sets_;
    Var* declared_ = nullptr;
    XFunction* function_ = nullptr;
    XEcho* print_ = nullptr;
    CArray* prototype_ = nullptr;
    bool constant_ = false;
    bool nameMode_ = false;
    std::deque<std::string> texts_;
};
