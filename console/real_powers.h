#pragma once
// The powers of ten that write_real and read_real scale by.
#include "console/real48.h"

namespace console::detail {

// P(k) for 0 <= k <= 38: T[k div 4] times 10, (k mod 4) times, where T[j]
// is the Real48 nearest to 10^(4j).
Real48 power_of_ten(int k);

// x times 10^n for -38 <= n <= 38, by one multiplication or division.
RealParts scale_by_ten(RealParts x, int n, bool& overflow);

}  // namespace console::detail
