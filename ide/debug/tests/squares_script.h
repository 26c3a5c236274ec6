#pragma once

namespace movalt::ide::testing {

// A script with a loop and a function, for the debugging tests (lines as the user counts them).
inline constexpr const char* squaresScript =
    "// Sums the first squares\n"           // 1
    "FUNCTION square(x)\n"                  // 2
    "  VAR y;\n"                            // 3
    "  y := x * x;\n"                       // 4
    "  RETURN y;\n"                         // 5
    "END;\n"                                // 6
    "PROCEDURE Main()\n"                    // 7
    "  VAR i, total := 0;\n"                // 8
    "  NewOutput(\"Squares\");\n"           // 9
    "  FOR i := 1 TO 3 DO\n"                // 10
    "    total := total + square(i);\n"     // 11
    "  END;\n"                              // 12
    "  PRINT \"total \", total, ENDL;\n"    // 13
    "END;\n";                               // 14

}  // namespace movalt::ide::testing
