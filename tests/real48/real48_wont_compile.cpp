// Uses of Real48 that must not compile, one for each CASE, each beside the
// message the compiler has to give (tests/support/wont_compile.cmake checks
// both). CASE 0, the constants as they are meant, compiles.
#include "console/console.h"

using namespace console;

Real48 a = 10;
#if CASE == 0
Real48 b = a * 0.5_r + 3.14159_r - 1E-3_r * 2.5E10_r / 4_r + 1.7E38_r;
#elif CASE == 1  // never made from a binary floating type
Real48 b = a * 0.5;
#elif CASE == 2  // never made from a binary floating type
Real48 b = 2.5f;
#elif CASE == 3  // never made from a binary floating type
Real48 b(1.5L);
#elif CASE == 4  // never made from a binary floating type
bool b = a < 0.5;
#elif CASE == 5  // does not fit in a Real48
Real48 b = 1.8E38_r;
#elif CASE == 6  // does not fit in a Real48
Real48 b = 1E-64_r;
#elif CASE == 7  // written in decimal
Real48 b = 0x10_r;
#elif CASE == 8  // written in decimal
Real48 b = 1'000.5_r;
#elif CASE == 9  // at most 64 characters
Real48 b = 1.000000000000000000000000000000000000000000000000000000000000000_r;
#endif
