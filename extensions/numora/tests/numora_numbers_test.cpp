// The math functions against values computed here from the mathematics, and their argument checks
// for every function; each case runs a small script with the built module loaded.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "extensions/testing/module_scripts.h"
#include "extensions/testing/module_test.h"

using namespace movalt::extensions::testing;

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;  // [row][column]

// GoogleTest builds a new fixture object for each test, so the generator below starts from its
// seed again each time and one test's draws do not depend on which tests ran before it.
class NumoraNumbers : public ModuleTest {
protected:
    // Setups may make the matrix columns c0 .. c9.
    static std::vector<double> numbers(const std::string& setup, const std::string& expression)
    {
        // The column names are passed along with every evaluation, whether or not the setup uses
        // them, so one helper serves matrix and vector calls alike.
        const Evaluation evaluation = evaluate(setup, expression, "c0, c1, c2, c3, c4, c5, c6, c7, c8, c9");
        // A function that returns a value cannot use ASSERT_EQ, so a failing script is reported
        // here and the caller still receives a vector. That is why callers assert its size before
        // they index it.
        EXPECT_EQ(evaluation.outcome.result, 0) << evaluation.outcome.format();
        return evaluation.numbers;
    }

    // The fixed seed makes a failing trial repeatable on the same standard library. Drawing one
    // more number in a test shifts all the later draws of that test.
    std::mt19937 random{20240611};
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
};

Matrix product(const Matrix& a, const Matrix& b)
{
    // The braces zero the matrix, which the loops need because they add to its elements.
    Matrix p{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) p[r][c] += a[r][k] * b[k][c];
    return p;
}

// The right-handed turn by t about axis 0 (x), 1 (y) or 2 (z).
Matrix elementary(int axis, double t)
{
    Matrix m{};
    // The other two axes follow in cyclic order, which keeps the turn right-handed for each axis.
    // For axis 1, u is 2 and w is 0, so the positive sine lands in row 0, column 2 and the
    // negative one in row 2, column 0.
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    m[axis][axis] = 1.0;
    m[u][u] = m[w][w] = std::cos(t);
    m[w][u] = std::sin(t);
    m[u][w] = -std::sin(t);
    return m;
}

// a := the Array of these columns (at most 10), made in c0, c1, ...
std::string arrayOfColumns(const std::vector<std::vector<double>>& columns)
{
    std::string text;
    std::string list;
    // The assignments must come before the array that uses their names. Two columns give the
    // assignments of c0 and c1, followed by a := {c0, c1}. An eleventh column would be called c10,
    // a name that numbers() does not pass on.
    for (size_t c = 0; c < columns.size(); ++c) {
        const std::string name = "c" + std::to_string(c);
        text += vectorAssignment(name, columns[c]);
        list += (c ? ", " : "") + name;
    }
    return text + "a := {" + list + "};\n";
}

// The script's form of a 3 x 3 matrix: its columns in turn.
std::string columnsOf(const Matrix& m)
{
    std::vector<std::vector<double>> columns;
    // The indices are row first, so holding c fixed collects one column.
    for (int c = 0; c < 3; ++c) columns.push_back({m[0][c], m[1][c], m[2][c]});
    return arrayOfColumns(columns);
}

Matrix fromColumns(const std::vector<double>& flat)
{
    // Undoes the column order of columnsOf: flat element 5 is column 1, row 2, because 3 * 1 + 2 =
    // 5. A list that is too short makes at() throw instead of reading past the end.
    Matrix m{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[r][c] = flat.at(static_cast<size_t>(3 * c + r));
    return m;
}

void expectNear(const Matrix& a, const Matrix& b, double tolerance)
{
    // The row and column in the message tell which element is off, since the check goes on through
    // all nine after a failure.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[r][c], b[r][c], tolerance) << r << "," << c;
}

// The first six sequences use three different axes, the other six return to the first axis at the
// end. No axis follows itself, because two neighbouring turns about one axis would merge into a
// single turn.
const std::vector<std::array<int, 3>> sequences = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0},
                                                   {0, 1, 0}, {0, 2, 0}, {1, 0, 1}, {1, 2, 1}, {2, 0, 2}, {2, 1, 2}};

std::string axesText(const std::array<int, 3>& s)
{
    return std::to_string(s[0]) + ", " + std::to_string(s[1]) + ", " + std::to_string(s[2]);
}

}  // namespace

TEST_F(NumoraNumbers, CardanAnglesOfEverySequence)
{
    for (const auto& s : sequences) {
        SCOPED_TRACE(axesText(s));
        for (int trial = 0; trial < 3; ++trial) {
            // The middle angle keeps clear of 0, where sequences that repeat an axis lose the
            // distinction between their outer angles, and of a quarter turn (about 1.571), where
            // sequences of three different axes do.
            const std::array<double, 3> angles = {uniform(-3.0, 3.0), uniform(0.1, 1.4), uniform(-3.0, 3.0)};
            // The matrices are multiplied in the order of the sequence, so for a column vector the
            // turn about the third axis acts first.
            const Matrix expected = product(product(elementary(s[0], angles[0]), elementary(s[1], angles[1])),
                                            elementary(s[2], angles[2]));
            const std::vector<double> flat = numbers(vectorAssignment("v", angles), "CardanToMatrix(v, " + axesText(s) + ")");
            ASSERT_EQ(flat.size(), 9u);
            expectNear(fromColumns(flat), expected, 1e-12);

            // The angles found again reproduce the matrix.
            const std::vector<double> found = numbers(columnsOf(expected), "MatrixToCardan(a, " + axesText(s) + ")");
            ASSERT_EQ(found.size(), 3u);
            // The matrices are compared instead of the angles because different triples of angles
            // can describe the same rotation.
            expectNear(product(product(elementary(s[0], found[0]), elementary(s[1], found[1])), elementary(s[2], found[2])),
                       expected, 1e-12);
        }
    }
}

TEST_F(NumoraNumbers, QuaternionsAndMatrices)
{
    for (int trial = 0; trial < 10; ++trial) {
        // The quaternion goes to the script without being normalised, while the expected matrix
        // comes from the unit quaternion. The function passes only if the length of its input
        // makes no difference.
        std::array<double, 4> q = {uniform(-2, 2), uniform(-2, 2), uniform(-2, 2), uniform(-2, 2)};
        const std::vector<double> flat = numbers(vectorAssignment("v", q), "QuaternionToMatrix(v)");
        ASSERT_EQ(flat.size(), 9u);
        const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        // This has to follow the script call above, which takes the raw values, and precede the
        // binding below, which copies the elements of q.
        for (double& x : q) x /= norm;
        // The scalar part comes first in the array, followed by the x, y and z parts.
        const auto [w, x, y, z] = q;
        const Matrix expected = {{{1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z, 2 * x * z + 2 * w * y},
                                  {2 * x * y + 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x},
                                  {2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x, 1 - 2 * x * x - 2 * y * y}}};
        expectNear(fromColumns(flat), expected, 1e-12);

        // The same rotation's quaternion, with either sign.
        const std::vector<double> back = numbers(columnsOf(expected), "MatrixToQuaternion(a)");
        ASSERT_EQ(back.size(), 4u);
        // A quaternion and its negative describe one rotation. The dot product of the two unit
        // quaternions is near 1 when the signs agree and near -1 when they are opposite, and in
        // the second case the result is flipped before the comparison.
        const double sign = back[0] * w + back[1] * x + back[2] * y + back[3] * z < 0 ? -1.0 : 1.0;
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(sign * back[i], q[i], 1e-12) << i;
    }
}

TEST_F(NumoraNumbers, AxisAnglePairs)
{
    for (int trial = 0; trial < 10; ++trial) {
        // The angle stays below half a turn, so its half stays below a quarter turn and the cosine
        // is positive. Above that, the same rotation could also be given as the opposite axis with
        // a smaller angle. At 0 the axis would be undefined, hence the lower bound of 0.1.
        const std::array<double, 4> pair = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(0.1, 3.0)};
        // The axis drawn is not a unit vector, so AxisToQuaternion has to allow for its length,
        // and QuaternionToAxis is expected to return the axis scaled to length 1.
        const double length = std::sqrt(pair[0] * pair[0] + pair[1] * pair[1] + pair[2] * pair[2]);
        const double half = pair[3] / 2;
        const std::array<double, 4> expected = {std::cos(half), std::sin(half) * pair[0] / length,
                                                std::sin(half) * pair[1] / length, std::sin(half) * pair[2] / length};
        const std::vector<double> q = numbers(vectorAssignment("v", pair), "AxisToQuaternion(v)");
        ASSERT_EQ(q.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(q[i], expected[i], 1e-12) << i;

        const std::vector<double> axis = numbers(vectorAssignment("v", expected), "QuaternionToAxis(v)");
        ASSERT_EQ(axis.size(), 4u);
        // For the smallest angle the vector part of the quaternion is only about sin(0.05), or
        // 0.05, long. Scaling it up to a unit axis enlarges rounding errors, so the tolerance is
        // wider than the one above.
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(axis[i], pair[i] / length, 1e-9) << i;
        EXPECT_NEAR(axis[3], pair[3], 1e-9);
    }
}

TEST_F(NumoraNumbers, SquareSystemsAreSolved)
{
    const int n = 6;
    std::vector<std::vector<double>> columns(n, std::vector<double>(n));
    std::vector<double> b(n);
    // Adding 3 puts the diagonal between 2 and 4 while the other elements stay within 1 of zero,
    // which makes a nearly singular system unlikely and lets the tight tolerance below hold.
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) columns[c][r] = uniform(-1, 1) + (r == c ? 3.0 : 0.0);
    for (double& x : b) x = uniform(-5, 5);
    const std::string setup = arrayOfColumns(columns) + vectorAssignment("w", b);
    const std::vector<double> x = numbers(setup, "Solve(a, w)");
    ASSERT_EQ(x.size(), static_cast<size_t>(n));
    // The solution is checked by putting it back into the equations, so no second solver is
    // needed. Elements are stored by column, hence columns[c][r] for row r.
    for (int r = 0; r < n; ++r) {
        double row = 0.0;
        for (int c = 0; c < n; ++c) row += columns[c][r] * x[c];
        EXPECT_NEAR(row, b[r], 1e-12) << r;
    }
}

TEST_F(NumoraNumbers, LeastSquaresMeetTheNormalEquations)
{
    // With more equations than unknowns there is in general no exact solution, so checking each
    // row against b, as the square test does, would fail here.
    const int equations = 9, unknowns = 3;
    std::vector<std::vector<double>> columns(unknowns, std::vector<double>(equations));
    std::vector<double> b(equations);
    for (auto& column : columns)
        for (double& x : column) x = uniform(-1, 1);
    for (double& x : b) x = uniform(-5, 5);
    const std::string setup = arrayOfColumns(columns) + vectorAssignment("w", b);
    // Both functions have to give the least squares solution when the matrix is not square. The
    // loop variable is a std::string so that adding the argument text below joins strings.
    for (const std::string function : {"SolveH", "Solve"}) {
        SCOPED_TRACE(function);
        const std::vector<double> x = numbers(setup, function + "(a, w)");
        ASSERT_EQ(x.size(), static_cast<size_t>(unknowns));
        // The residual is orthogonal to every column.
        for (const auto& column : columns) {
            double dot = 0.0;
            for (int r = 0; r < equations; ++r) {
                // Row r of the matrix times x, minus b. At the smallest sum of squares the product
                // of this residual with each column is zero, so the sum in dot may differ from
                // zero only by rounding.
                double residual = -b[r];
                for (int c = 0; c < unknowns; ++c) residual += columns[c][r] * x[c];
                dot += column[r] * residual;
            }
            EXPECT_NEAR(dot, 0.0, 1e-11);
        }
    }
}

TEST_F(NumoraNumbers, GeneratorsFollowTheirRecurrences)
{
    // Random: the congruential generator state * 1103515245 + 2345, bits 16 to 30.
    uint32_t state = 77;
    // The draws are compared as printed text, so each number is followed by a space, the last one
    // included.
    std::string expected;
    for (int i = 0; i < 5; ++i) {
        // Unsigned arithmetic wraps at 2^32, which the recurrence relies on. From 77 the first
        // state is 3366297586; shifted right by 16 that is 51365, the mask leaves 18597, and the
        // remainder by 1000 makes the first draw 597.
        state = state * 1103515245u + 2345u;
        expected += std::to_string(((state >> 16) & 0x7FFF) % 1000) + " ";
    }
    // All five draws stand in one script after a single Srand, so they also show that the state
    // carries over from one call to the next.
    const Evaluation random = evaluate("Srand(77);", "{Random(1000), Random(1000), Random(1000), Random(1000), Random(1000)}");
    EXPECT_EQ(random.outcome.output, expected);

    // RandA: the minimal standard generator on the seed masked with 123459876.
    int32_t idum = 5;
    std::vector<double> draws;
    for (int i = 0; i < 3; ++i) {
        // Without the mask a seed of 0 would stay 0 under the multiplication. Seed 5 becomes
        // 123459873 here.
        idum ^= 123459876;
        // The product needs 64 bits, since 16807 times a state near 2^31 is about 3.6e13. For seed
        // 5 the new state is 520882509, which makes the first draw about 0.2426.
        idum = static_cast<int32_t>((16807LL * idum) % 2147483647);
        // The value is rounded to single precision before it is kept, and the comparison below
        // allows 1e-7 for it.
        draws.push_back(static_cast<float>(static_cast<double>(idum) / 2147483647.0));
        // The state is kept unmasked between draws, so the mask at the start of the next round
        // restores the value the multiplication produced.
        idum ^= 123459876;
    }
    const std::vector<double> found = numbers("Srand(5);", "{RandA(), RandA(), RandA()}");
    ASSERT_EQ(found.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(found[i], draws[i], 1e-7) << i;
}

namespace {

struct ArgumentCase {
    std::string function;
    std::vector<std::string> arguments;  // a valid call
};

// Writes a call with the first count arguments and puts a string in place of the one at index
// wrong. For Solve, count 2 and wrong 1 give Solve(a, "x"). An index at or beyond count replaces
// nothing.
std::string callOf(const ArgumentCase& c, size_t count, size_t wrong)
{
    std::string call = c.function + "(";
    for (size_t i = 0; i < count; ++i) call += (i ? ", " : "") + (i == wrong ? std::string("\"x\"") : c.arguments[i]);
    return call + ")";
}

std::string boxOf(const std::string& call)
{
    // Both v and a hold usable values, so the arguments taken from the case table have the right
    // types and only the argument under test can cause the failure.
    return boxOfFailingCall("v, a", "v := FVector(4, 1.0, 0.0);\na := {v, v, v};", call);
}

}  // namespace

TEST_F(NumoraNumbers, EveryFunctionChecksItsArgumentsInOrder)
{
    // Randomize, RandA and RandB are left out because they take no arguments that could be wrong
    // or missing.
    const std::vector<ArgumentCase> cases = {
        {"MatrixToCardan", {"a", "0", "1", "2"}}, {"CardanToMatrix", {"v", "0", "1", "2"}},
        {"MatrixToQuaternion", {"a"}},            {"QuaternionToMatrix", {"v"}},
        {"QuaternionToAxis", {"v"}},              {"AxisToQuaternion", {"v"}},
        {"Solve", {"a", "v"}},                    {"SolveH", {"a", "v"}},
        {"Random", {"6"}},                        {"Srand", {"6"}},
    };
    for (const ArgumentCase& c : cases) {
        const std::string named = "Error in function : " + c.function + " ";
        for (size_t i = 0; i < c.arguments.size(); ++i) {
            SCOPED_TRACE(c.function + " argument " + std::to_string(i));
            // A wrong type here is found before anything is missing later.
            std::string box = boxOf(callOf(c, i + 1, i));
            EXPECT_NE(box.find("Wrong type or number of argument"), std::string::npos) << box;
            EXPECT_NE(box.find(named), std::string::npos) << box;
            // Passing the full argument count as the wrong index leaves the first i arguments
            // correct and ends the call there. For i = 0 this is a call with empty parentheses.
            box = boxOf(callOf(c, i, c.arguments.size()));
            EXPECT_NE(box.find("Wrong number of argument"), std::string::npos) << box;
            // The text for a missing argument does not name the function, unlike the one for a
            // wrong type, and this keeps the two reports apart.
            EXPECT_EQ(box.find(named), std::string::npos) << box;
        }
    }
}
