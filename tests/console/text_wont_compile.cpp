// Texts that must not compile, one for each CASE, each beside the message
// the compiler has to give (tests/support/wont_compile.cmake checks both).
// CASE 0, the texts as they are meant, compiles.
#include "console/console.h"

using namespace console;

#if CASE == 0
constexpr auto text = "Сумма цифр: ?"_cp;
#elif CASE == 1  // character not in code page 866
constexpr auto text = "цена в €"_cp;
#elif CASE == 2  // character not in code page 866
constexpr auto text = "ё≠e"_cp;
#endif
