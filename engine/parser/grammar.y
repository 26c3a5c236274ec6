/* The grammar of the script language. The actions hand every construct to the TreeBuilder, which
   builds the program tree; the parser's stack holds at most 100 states, so very deep nesting in one
   statement stops the parse ("yacc stack overflow"). */

%code top {
#define YYINITDEPTH 100
#define YYMAXDEPTH 100
}

%code requires {
#include <cstdint>
class Expression;
class Var;
class XFunction;
class CArray;
class TreeBuilder;
}

%code {
#include "engine/parser/tree_builder.h"

int script_lex(SCRIPT_STYPE* value, TreeBuilder& builder);
void script_error(TreeBuilder& builder, const char* message);
}

%define api.pure full
%define api.prefix {script_}
%define api.token.prefix {TK_}
%parse-param {TreeBuilder& builder}
%lex-param {TreeBuilder& builder}
%expect 0

%union {
    int32_t number;
    double real;
    const char* text;
    Expression* node;
    Var* variable;
    XFunction* function;
    CArray* prototype;
}

%token <number> NUMBER 257
%token <real> REALNUM 258
%token <text> IDENT 259
%token VAR 260 STEP 261 ASSIGN 262 FUNCTION 263 GE 264 LE 265 NE 266 PRINT 267 STRUCT 268
%token NOT 269 OR 270 AND 271 IMPLIES 272 IF 273 THEN 274 ELSE 275 ENDL 276 TRUE 277 FALSE 278
%token NIL 279 BEGIN 280 END 281 WHILE 282 DO 283 FOR 284 TO 285 INCLUDE 286 RETURN 287 EXIT 288
%token CONST 289 LOOP 291
%token <text> STRING 292
%token PROCEDURE 293 INCR 294 MINUSASSIGN 295 IFDEF 296 ENDIF 297 DEFINE 298 UNDEF 299 IFNDEF 300
%token <variable> VARNAME 301 CONSTNAME 304
%token <function> FUNCNAME 302 PROCNAME 303
%token <prototype> STRUCTNAME 305
%token USE 306

%type <node> stmt block assignment return_stmt proc_call func_call cond if_cond expr primary
%type <node> var_ref const_ref selector set_literal
%type <text> decl_name
%type <variable> known_name
%type <function> func_kind func_head func_token
%type <number> step_opt

%precedence ASSIGN
%left OR
%left AND
%precedence NOT '!'
%nonassoc '<' '>' '=' NE GE LE
%left '+' '-'
%left '*' '/'

%start program

%%

program
    : %empty
    | program decl_head declarator_list ';'
    | program struct_def ';'
    | program func_head ';'
    | program func_def
    | program IDENT             { builder.unknownSymbol($2); yyerrok; }
    | program error ';'         { builder.syntaxError(); yyerrok; }
    ;

decl_head
    : VAR { builder.beginDeclaration(false); } struct_opt
    | CONST { builder.beginDeclaration(true); } struct_opt
    | STRUCTNAME                { builder.beginDeclaration(false); builder.useStructure($1); }
    ;

struct_opt
    : %empty
    | STRUCTNAME                { builder.useStructure($1); }
    ;

declarator_list
    : declarator
    | declarator_list ',' declarator
    ;

declarator
    : decl_name                 { builder.declare($1); }
    | decl_name { builder.declareForInitialiser($1); } ASSIGN expr
                                { builder.initialise($4); }
    ;

decl_name
    : IDENT                     { $$ = $1; }
    | known_name                { $$ = builder.redeclaredName($1); yyerrok; }
    ;

known_name
    : VARNAME
    | CONSTNAME
    ;

struct_def
    : STRUCT IDENT { builder.beginStructure($2); } '{' field_list '}'
                                { builder.endStructure(); }
    ;

field_list
    : IDENT                     { builder.addField($1); }
    | field_list ',' IDENT      { builder.addField($3); }
    ;

func_kind
    : FUNCTION                  { $$ = builder.newFunction(false); }
    | PROCEDURE                 { $$ = builder.newFunction(true); }
    ;

func_head
    : func_kind IDENT           { $$ = builder.nameFunction($1, $2); }
    | func_kind func_token      { $$ = builder.existingFunction($1, $2); yyerrok; }
    ;

func_token
    : FUNCNAME
    | PROCNAME
    ;

func_def
    : func_head '(' { builder.beginParameters($1); yyerrok; } param_list { builder.beginBody(); } ')' stmt_list END ';'
                                { builder.endFunction(); }
    ;

param_list
    : %empty
    | param
    | param_list ',' param
    ;

param
    : IDENT                     { builder.addParameter($1); }
    ;

block
    : BEGIN { builder.openBlock(); } stmt_list END
                                { $$ = builder.closeBlock(); }
    ;

stmt_list
    : %empty
    | stmt_list decl_head declarator_list ';'
    | stmt_list struct_def ';'
    | stmt_list ';'
    | stmt_list stmt ';'        { builder.addStatement($2); }
    | stmt_list error ';'       { builder.syntaxError(); yyerrok; }
    | stmt_list IDENT           { builder.unknownSymbol($2); yyerrok; }
    ;

stmt
    : block
    | proc_call
    | func_call
    | assignment
    | return_stmt
    | EXIT                      { $$ = builder.exitStatement(); }
    | LOOP                      { $$ = builder.loopStatement(); }
    | PRINT { builder.beginPrint(); } print_list
                                { $$ = builder.endPrint(); }
    | cond IMPLIES stmt         { $$ = builder.implies($1, $3); }
    | IF if_cond THEN stmt_list END
                                { $$ = builder.ifThen($2); }
    | IF if_cond THEN stmt_list ELSE { builder.beginElse(); } stmt_list END
                                { $$ = builder.ifThenElse($2); }
    | WHILE cond DO { builder.openBlock(); } stmt_list END
                                { $$ = builder.whileLoop($2); }
    | FOR VARNAME ASSIGN expr TO expr step_opt DO { builder.openBlock(); } stmt_list END
                                { $$ = builder.countedLoop($2, $4, $6, $7); }
    | FOR '(' stmt ';' expr ';' stmt ')' { builder.openBlock(); } stmt_list END
                                { $$ = builder.forLoop($3, $5, $7); }
    | VARNAME INCR              { $$ = builder.increment($1); }
    ;

print_list
    : expr                      { builder.addPrintItem($1); }
    | print_list ',' expr       { builder.addPrintItem($3); }
    ;

if_cond
    : cond                      { builder.openThenBlock(); $$ = $1; }
    ;

return_stmt
    : RETURN                    { $$ = builder.returnStatement(nullptr); }
    | RETURN expr               { $$ = builder.returnStatement($2); }
    ;

step_opt
    : %empty                    { $$ = 1; }
    | STEP NUMBER               { $$ = $2; }
    ;

assignment
    : var_ref ASSIGN expr       { $$ = builder.assign($1, $3); }
    ;

cond
    : expr                      { $$ = builder.stamp($1); }
    ;

expr
    : primary
    | expr '+' expr             { $$ = builder.arithmetic('+', $1, $3); }
    | expr '-' expr             { $$ = builder.arithmetic('-', $1, $3); }
    | expr '*' expr             { $$ = builder.arithmetic('*', $1, $3); }
    | expr '/' expr             { $$ = builder.arithmetic('/', $1, $3); }
    | '+' primary               { $$ = builder.unary('+', $2); }
    | '-' primary               { $$ = builder.unary('-', $2); }
    | '!' expr                  { $$ = builder.logicalNot($2); }
    | NOT expr                  { $$ = builder.logicalNot($2); }
    | expr OR expr              { $$ = builder.logical('|', $1, $3); }
    | expr AND expr             { $$ = builder.logical('&', $1, $3); }
    | NIL                       { $$ = builder.nil(); }
    | TRUE                      { $$ = builder.boolean(true); }
    | FALSE                     { $$ = builder.boolean(false); }
    | expr '<' expr             { $$ = builder.comparison('<', $1, $3); }
    | expr '>' expr             { $$ = builder.comparison('>', $1, $3); }
    | expr '=' expr             { $$ = builder.comparison('=', $1, $3); }
    | expr NE expr              { $$ = builder.comparison('~', $1, $3); }
    | expr GE expr              { $$ = builder.comparison('}', $1, $3); }
    | expr LE expr              { $$ = builder.comparison('{', $1, $3); }
    | assignment                { $$ = builder.stamp($1); }
    ;

primary
    : '(' expr ')'              { $$ = builder.stamp($2); }
    | NUMBER                    { $$ = builder.number($1); }
    | REALNUM                   { $$ = builder.real($1); }
    | STRING                    { $$ = builder.string($1); }
    | ENDL                      { $$ = builder.endl(); }
    | func_call
    | set_literal
    | var_ref
    | const_ref
    ;

var_ref
    : VARNAME                   { $$ = builder.variable($1); }
    | var_ref selector          { $$ = builder.access($1, $2); }
    ;

const_ref
    : CONSTNAME                 { $$ = builder.variable($1); }
    | const_ref selector        { $$ = builder.access($1, $2); }
    ;

selector
    : '[' expr ']'              { $$ = $2; }
    | '.' { builder.setNameMode(true); } IDENT
                                { $$ = builder.fieldName($3); }
    ;

set_literal
    : '{' { builder.beginSet(); } element_list '}'
                                { $$ = builder.endSet(); }
    ;

element_list
    : %empty
    | element
    | element_list ',' element
    ;

element
    : expr                      { builder.addElement($1); }
    ;

proc_call
    : PROCNAME { builder.beginCall($1); } '(' arg_list ')'
                                { $$ = builder.endCall(); }
    ;

func_call
    : FUNCNAME { builder.beginCall($1); } '(' arg_list ')'
                                { $$ = builder.endCall(); }
    | '&' '(' expr ')' { builder.beginDynamicCall($3); } '(' arg_list ')'
                                { $$ = builder.endCall(); }
    ;

arg_list
    : %empty
    | arg
    | arg_list ',' arg
    ;

arg
    : expr                      { builder.addArgument($1, false); }
    | '*' var_ref               { builder.addArgument($2, true); }
    ;

%%
