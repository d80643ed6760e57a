// Uses of Integer that must not compile, one for each CASE, each beside the
// message the compiler has to give (tests/support/wont_compile.cmake checks
// both). CASE 0, Integer with what it computes with, compiles.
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
