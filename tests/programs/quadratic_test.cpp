// quadratic as its users meet it: piped coefficients, exact bytes, exit
// codes, and error locations that lead back to the failing statement.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "tests/programs/expect.h"
#include "tests/support/process.h"

namespace {

using testing_support::cp866;

const std::string start = cp866("*Решение квадратного уравнения*\r\nВведите значение коэффицентов  ");

std::string two_roots(const char* line) { return start + cp866("Корни уравнения\r\n") + line + "\r\n" + closing; }
std::string one_root(const char* line) { return start + cp866("Корень уравнений\r\n") + line + "\r\n" + closing; }

RunCase quadratic(const char* input, const std::string& output) { return {"quadratic", input, output}; }

PROGRAM_RUNS(Quadratic, PrintsTheRootsOfItsBranch);

INSTANTIATE_TEST_SUITE_P(
    Examples, Quadratic,
    testing::Values(
        quadratic("1 -3 2\r\n\r\n", two_roots("x1= 2.0000000000E+00  x2= 1.0000000000E+00")),
        quadratic("1 -5 6\r\n\r\n", two_roots("x1= 3.0000000000E+00  x2= 2.0000000000E+00")),
        quadratic("2 0 -8\r\n\r\n", two_roots("x1= 2.0000000000E+00  x2=-2.0000000000E+00")),
        quadratic("-1 0 4\r\n\r\n", two_roots("x1=-2.0000000000E+00  x2= 2.0000000000E+00")),
        quadratic("1 0 -2\r\n\r\n", two_roots("x1= 1.4142135624E+00  x2=-1.4142135624E+00")),
        quadratic("1 1 -1\r\n\r\n", two_roots("x1= 6.1803398875E-01  x2=-1.6180339888E+00")),
        quadratic("1 2 1\r\n\r\n", one_root("x=-1.0000000000E+00")),
        quadratic("4 4 1\r\n\r\n", one_root("x=-5.0000000000E-01")),
        quadratic("1 0 0\r\n\r\n", one_root("x= 0.0000000000E+00")),
        quadratic("1 0 1\r\n\r\n", start + cp866("Корней нет\r\n") + closing),
        // b*b - 4*a*c underflows to zero: one root.
        quadratic("1E-20 8E-20 1E-19\r\n\r\n", one_root("x=-4.0000000000E+00")),
        // The values on lines of their own, the rest of the third line dropped.
        quadratic("1\r\n-3\r\n2 junk 7\r\n\r\n", two_roots("x1= 2.0000000000E+00  x2= 1.0000000000E+00")),
        quadratic("\r\n  1.0  -3.0E0   +2.  \n\n", two_roots("x1= 2.0000000000E+00  x2= 1.0000000000E+00")),
        // The input ends right behind the third value.
        quadratic("1 -3 2", two_roots("x1= 2.0000000000E+00  x2= 1.0000000000E+00"))));

// The program's statement at an error location, without its indentation.
std::string statement_of(const std::string& address) {
    const std::string line = source_line_of("quadratic", address);
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? line : line.substr(first);
}

struct FailureCase {
    const char* input;
    int number;
    const char* statement;
};

TEST(QuadraticFailures, StopAtTheFailingStatementWithNothingOfItWritten) {
    const FailureCase cases[] = {
        {"0 5 1\r\n\r\n", 200, "x1 = (-b + w) / t;"},
        {"0 0 7\r\n\r\n", 200, "x = -b / (2.0_r * a);"},
        {"1 1E20 1\r\n\r\n", 205, "d = b * b - 4.0_r * a * c;"},
        {"1 1 1E38\r\n\r\n", 205, "d = b * b - 4.0_r * a * c;"},
        {"3E-39 -1 0\r\n\r\n", 205, "x1 = (-b + w) / t;"},
        {"3E-39 1 0\r\n\r\n", 205, "x2 = (-b - w) / t;"},
        {"x 1 1\r\n\r\n", 106, "a = read_real();"},
        {"1 1,5 1\r\n\r\n", 106, "b = read_real();"},
        {"1 2\r\n1E64\r\n", 106, "c = read_real();"},
    };
    std::set<std::string> locations;
    for (const auto& c : cases) {
        const std::string address = expect_error_stop("quadratic", c.input, start, c.number);
        EXPECT_EQ(statement_of(address), c.statement) << c.input;
        // Two operators of one statement keep their own locations too.
        EXPECT_TRUE(locations.insert(address).second) << "shared location: " << c.input;
    }
}

TEST(QuadraticFailures, TheFirstBadValueStopsTheReading) {
    // Nothing after the bad item is read: the line after it is never asked for.
    const auto result = testing_support::run_program("quadratic", "1 abc\r\n");
    EXPECT_EQ(result.exit_code, 106);
    EXPECT_EQ(result.output.substr(0, start.size()), start);
}

}  // namespace
