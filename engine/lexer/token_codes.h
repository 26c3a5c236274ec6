#pragma once

// The token numbers that the scanner hands the parser. Single characters are their own codes; the
// grammar declares the same numbers for its tokens (and checks that they agree).
namespace movalt::lexer::token {

inline constexpr int EndOfInput = -1;
// An invalid character, a malformed number, an integer out of range, a name that is too long.
inline constexpr int Invalid = 255;

inline constexpr int Number = 257;
inline constexpr int RealNumber = 258;
inline constexpr int Identifier = 259;
inline constexpr int Var = 260;
inline constexpr int Step = 261;
inline constexpr int Assign = 262;  // :=
inline constexpr int Function = 263;
inline constexpr int GreaterEqual = 264;
inline constexpr int LessEqual = 265;
inline constexpr int NotEqual = 266;  // <>
inline constexpr int Print = 267;
inline constexpr int Struct = 268;
inline constexpr int Not = 269;
inline constexpr int Or = 270;
inline constexpr int And = 271;
inline constexpr int Implies = 272;  // ->
inline constexpr int If = 273;
inline constexpr int Then = 274;
inline constexpr int Else = 275;
inline constexpr int Endl = 276;
inline constexpr int True = 277;
inline constexpr int False = 278;
inline constexpr int Nil = 279;
inline constexpr int Begin = 280;
inline constexpr int End = 281;
inline constexpr int While = 282;
inline constexpr int Do = 283;
inline constexpr int For = 284;
inline constexpr int To = 285;
inline constexpr int Include = 286;
inline constexpr int Return = 287;
inline constexpr int Exit = 288;
inline constexpr int Const = 289;
inline constexpr int UserSymbol = 290;  // never produced by this scanner
inline constexpr int Loop = 291;
inline constexpr int String = 292;
inline constexpr int Procedure = 293;
inline constexpr int Increment = 294;    // ++
inline constexpr int MinusAssign = 295;  // -=, which no rule accepts
inline constexpr int IfDef = 296;
inline constexpr int EndIf = 297;
inline constexpr int Define = 298;
inline constexpr int Undef = 299;
inline constexpr int IfNDef = 300;
inline constexpr int VarName = 301;
inline constexpr int FuncName = 302;
inline constexpr int ProcName = 303;
inline constexpr int ConstName = 304;
inline constexpr int StructName = 305;
inline constexpr int Use = 306;

}  // namespace movalt::lexer::token
