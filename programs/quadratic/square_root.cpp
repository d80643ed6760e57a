#include "programs/quadratic/square_root.h"

using namespace console;

namespace {

// The same significand under another exponent byte: a scaling by a power of two.
Real48 with_exponent(Real48 x, int exponent) {
    auto bytes = x.bytes();
    bytes[0] = static_cast<std::uint8_t>(exponent);
    return Real48::from_bytes(bytes);
}

}  // namespace

[[gnu::noinline]] Real48 square_root(Real48 v) {
    const Where where = CONSOLE_CALLER();
    if (v.is_zero()) return Real48();
    if (v.negative()) stop_with_error(invalid_floating_point_operation, where);
    // Start from v's significand under half its exponent; >> rounds down.
    const int start = 128 + ((v.exponent() - 128) >> 1);
    const int limit = start - 20;
    Real48 g = with_exponent(v, start);
    for (;;) {
        Real48 n = v / g + g;
        n = with_exponent(n, n.exponent() - 1);  // halved exactly
        const Real48 delta = n - g;
        g = n;
        if (delta.exponent() < limit) return g;
    }
}
