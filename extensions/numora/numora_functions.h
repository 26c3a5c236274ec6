#pragma once

#include "engine/functions/native_function.h"

// The math module's script functions. Script matrices are Arrays of FVectors read as lists of
// columns: element c of the r-th FVector is the matrix's element (row c, column r), so the r-th
// FVector of a rotation is the image of the r-th axis. Quaternions are FVectors w, x, y, z;
// axis-angle pairs x, y, z, angle; Cardan angles follow the axis sequence. Input of the wrong
// shape, and input the routines refuse, give an empty result without a message.
namespace movalt::numora {

// MatrixToCardan(M, i, j, k), CardanToMatrix(angles, i, j, k), MatrixToQuaternion(M),
// QuaternionToMatrix(q), QuaternionToAxis(q), AxisToQuaternion(a).
int MatrixToCardan(XUserFunction* node);
int CardanToMatrix(XUserFunction* node);
int MatrixToQuaternion(XUserFunction* node);
int QuaternionToMatrix(XUserFunction* node);
int QuaternionToAxis(XUserFunction* node);
int AxisToQuaternion(XUserFunction* node);

// Solve(A, b): the square system A x = b (a singular one gives an empty FVector); a matrix that is
// not square is solved as by SolveH. SolveH(A, b): the least-squares solution of the system whose
// m columns are A's FVectors of n values each (n >= m).
int Solve(XUserFunction* node);
int SolveH(XUserFunction* node);

// Randomize(), Srand(seed): seed the library's generators (from the clock, or with the seed).
// Random(n): the generator's next integer modulo n (0 for n = 0); RandA(), RandB(): uniform reals
// in (0, 1) from the two uniform generators.
int Randomize(XUserFunction* node);
int Random(XUserFunction* node);
int RandA(XUserFunction* node);
int RandB(XUserFunction* node);
int Srand(XUserFunction* node);

}  // namespace movalt::numora
