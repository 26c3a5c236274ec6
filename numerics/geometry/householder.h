#pragma once

// Least-squares solution of the overdetermined system a . x ~ b by Householder transformations.
// a is an array of m row pointers of n doubles each and b holds m doubles; both are overwritten and
// the solution is left in b[0..n-1]. Returns
//   0 on success;
//   1 when m < 1, n < 1 or m < n (a and b untouched);
//   2 when a column is entirely 0 from the diagonal down;
//   3 when the system is numerically singular: a diagonal term of the triangular factor is at most
//     10 * max(m, n) * epsilon * the Frobenius norm of a; also when an element is not finite.
int house(int m, int n, double** a, double* b);
