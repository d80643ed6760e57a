// Uses of Integer that must not compile, one for each CASE, each beside the
// message the compiler has to give (tests/support/wont_compile.cmake checks
// both). CASE 0, Integer with what it computes with, compiles.
#include <array>
#include <cstddef>

#include "console/console.h"

using namespace console;

Integer a = 300;
Char ch = 'A';
std::size_t length = 3;
#if CASE == 0
Integer b = a * a + 2 * a - ch / 5 % 3;
Integer c = static_cast<Integer>(length);
Real48 r = Real48(a) * 0.5_r + a;
bool d = a < 40000 && ch != a;
// The course's arithmetic, worked out by the compiler: every result 16 bits.
static_assert(Integer(300) * 300 == 24464 && Integer(32767) + 1 == -32768 && -Integer(-32768) == -32768);
static_assert(Integer(-7) / 2 == -3 && Integer(-7) % 2 == -1 && Integer(-32768) / -1 == -32768);
static_assert(Integer(20000) * 2 < 0 && 40000 > Integer(32767) && Integer(-1) < 'A');
constexpr Integer sum_of(const std::array<Integer, 3>& values) {
    Integer sum;
    for (const Integer value : values) sum += value;
    return sum;
}
static_assert(sum_of({30000, 30000, 5536}) == 0);
int table[3] = {};
int& cell = table[Integer(2)];
#elif CASE == 1  // say what a wider one
Integer b = a + length;
#elif CASE == 2  // say what a wider one
bool b = a < length;
#elif CASE == 3  // say what a wider one
Integer b = a * 2u;
#elif CASE == 4  // say what a wider one
Integer b = (a = 1L);
#elif CASE == 5  // say what a wider one
Integer b = (a += length);
#elif CASE == 6  // never computes with a binary floating type
auto b = a * 0.5;
#elif CASE == 7  // never computes with a binary floating type
Integer b = 2.5;
#elif CASE == 8  // never computes with a binary floating type
bool b = a == 1.0f;
#elif CASE == 9  // has no shifts
Integer b = a << 2;
#elif CASE == 10  // an_integer_division_by_zero
constexpr Integer b = Integer(7) / 0;
#endif
