// Every operation against the plain reference on many generated operands,
// with the operands drawn where the rules have their edges: equal and
// nearby exponents, the ends of the range, significands of all ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "console/number_syntax.h"
#include "console/real48.h"
#include "console/real_format.h"
#include "console/real_powers.h"
#include "tests/real48/reference.h"

namespace {

using console::Real48;
using reference::Bytes;
using reference::Outcome;

constexpr int operand_pairs = 400000;

// Draws operands in byte form from a given seed, so a failure comes back on the next run.
// Remainders keep the sequence the same with every standard library: the engine's output is fixed
// by the standard, that of the library's distributions is not.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Picks the exponent byte, then the fraction, then the sign, and last replaces about one
    // operand in 50 by zero. near is the other operand of the pair: in one case of eight the
    // exponent lies within 45 of its exponent, where addition has to align the significands.
    // Without near that case falls through to a draw from 1 to 255.
    Bytes next(const Bytes* near = nullptr) {
        Bytes b{};
        switch (pick(8)) {
            case 0: b[0] = static_cast<std::uint8_t>(1 + pick(3)); break;
            case 1: b[0] = static_cast<std::uint8_t>(253 + pick(3)); break;
            case 2:
                if (near != nullptr) {
                    const int e = (*near)[0] + static_cast<int>(pick(91)) - 45;
                    b[0] = static_cast<std::uint8_t>(e < 1 ? 1 : e > 255 ? 255 : e);
                    break;
                }
                [[fallthrough]];
            default: b[0] = static_cast<std::uint8_t>(1 + pick(255)); break;
        }
        std::uint64_t fraction = random_();
        switch (pick(6)) {
            case 0: fraction = ~std::uint64_t{0}; break;                         // all ones
            case 1: fraction = 0; break;                                         // a power of two
            case 2: fraction = std::uint64_t{1} << pick(39); break;              // one bit
            case 3: fraction = ~std::uint64_t{0} << pick(39); break;             // ones on top
            default: break;
        }
        // Bits 0 to 38 are the fraction and bit 39 is the sign, which the split into bytes puts at
        // the top of b[5].
        fraction &= (std::uint64_t{1} << 39) - 1;
        if (pick(2) != 0) fraction |= std::uint64_t{1} << 39;  // the sign
        for (int i = 1; i <= 5; ++i, fraction >>= 8) b[i] = static_cast<std::uint8_t>(fraction);
        if (pick(50) == 0) b = Bytes{};
        return b;
    }

    std::uint64_t pick(std::uint64_t n) { return random_() % n; }

private:
    std::mt19937_64 random_;
};

using Kernel = console::detail::RealParts (*)(console::detail::RealParts, console::detail::RealParts, bool&);
using Reference = reference::Result (*)(const Bytes&, const Bytes&);

// Gives kernel and reference the same pairs. The kernels report overflow through a flag where the
// operators would end the program, so overflowing pairs can be compared too: for those only the
// flag counts, for the others it must be clear and all six bytes equal. Ten mismatches end the
// loop.
void expect_same(const char* name, Kernel kernel, Reference expected, std::uint64_t seed) {
    Operands operands(seed);
    int failures = 0;
    for (int i = 0; i < operand_pairs && failures < 10; ++i) {
        const Bytes x = operands.next();
        const Bytes y = operands.next(&x);
        const reference::Result want = expected(x, y);
        if (want.outcome == Outcome::division_by_zero) continue;
        bool overflow = false;
        const Real48 got(kernel(Real48::from_bytes(x).parts(), Real48::from_bytes(y).parts(), overflow));
        const bool same = want.outcome == Outcome::overflow ? overflow : !overflow && got.bytes() == want.bytes;
        if (!same) {
            ++failures;
            ADD_FAILURE() << name << " of " << testing::PrintToString(x) << " and " << testing::PrintToString(y);
        }
    }
}

TEST(Real48Properties, AdditionMatchesTheReference) {
    expect_same("addition", console::detail::add, reference::add, 1);
}

TEST(Real48Properties, SubtractionMatchesTheReference) {
    expect_same("subtraction", console::detail::subtract, reference::subtract, 2);
}

TEST(Real48Properties, MultiplicationMatchesTheReference) {
    expect_same("multiplication", console::detail::multiply, reference::multiply, 3);
}

TEST(Real48Properties, DivisionMatchesTheReference) {
    expect_same("division", console::detail::divide, reference::divide, 4);
}

TEST(Real48Properties, OperatorsGiveTheSameBytesAsTheSteps) {
    // The inline operators, where no failure can happen: operands of middle size.
    Operands operands(5);
    for (int i = 0; i < operand_pairs / 4; ++i) {
        Bytes x = operands.next(), y = operands.next(&x);
        // Maps exponent bytes 1..255 to 96..159. Products then stay within bytes 63 to 190 and
        // quotients within 65 to 192, so no operator overflows and ends the test program. A zero
        // must keep its byte 0, which the formula would turn into 96.
        if (x[0] != 0) x[0] = static_cast<std::uint8_t>(96 + x[0] / 4);
        if (y[0] != 0) y[0] = static_cast<std::uint8_t>(96 + y[0] / 4);
        const Real48 a = Real48::from_bytes(x), b = Real48::from_bytes(y);
        ASSERT_EQ((a + b).bytes(), reference::add(x, y).bytes);
        ASSERT_EQ((a - b).bytes(), reference::subtract(x, y).bytes);
        ASSERT_EQ((a * b).bytes(), reference::multiply(x, y).bytes);
        if (y[0] != 0) {
            ASSERT_EQ((a / b).bytes(), reference::divide(x, y).bytes);
        }
    }
}

TEST(Real48Properties, ComparisonFollowsTheExactValues) {
    Operands operands(6);
    for (int i = 0; i < operand_pairs; ++i) {
        const Bytes x = operands.next();
        // Independent draws are hardly ever equal, so about a quarter of the pairs start as
        // copies. The flip on the next line then gives values that differ in sign only, and on a
        // zero it sets a sign bit that must not count.
        Bytes y = operands.pick(4) == 0 ? x : operands.next(&x);
        if (operands.pick(8) == 0) y[5] ^= 0x80;
        const int want = reference::compare(x, y);
        const auto got = Real48::from_bytes(x) <=> Real48::from_bytes(y);
        ASSERT_EQ(got < 0, want < 0) << testing::PrintToString(x) << testing::PrintToString(y);
        ASSERT_EQ(got == 0, want == 0) << testing::PrintToString(x) << testing::PrintToString(y);
    }
}

TEST(Real48Properties, IntegersConvertExactly) {
    std::mt19937_64 random(7);
    for (int i = 0; i < operand_pairs; ++i) {
        const auto n = static_cast<std::int32_t>(random() >> (random() % 33));
        ASSERT_EQ(Real48(n).bytes(), reference::from_integer(n)) << n;
        ASSERT_EQ(Real48(-n).bytes(), reference::from_integer(-static_cast<std::int64_t>(n))) << n;
    }
}

// The nearest Real48 to 10^(4j), found from the exact power bit by bit.
Bytes reference_table(int j) {
    unsigned __int128 power = 1;
    for (int i = 0; i < 4 * j; ++i) power *= 10;
    int exponent = 129 - 1;
    unsigned __int128 top = power;
    while (top > 0) {
        top >>= 1;
        ++exponent;
    }
    // 41 bits, then rounded by the last one.
    const int length = exponent - 129 + 1;
    // The top 40 bits and one rounding bit. 10^16 has 54 bits and moves right by 13; short powers
    // move left and get zeros. What lies below the 41st bit can go, since rounding half up depends
    // on that bit alone.
    const unsigned __int128 bits41 = length >= 41 ? power >> (length - 41) : power << (41 - length);
    reference::Working w;
    w.exponent = exponent;
    std::uint64_t significand = static_cast<std::uint64_t>(bits41 / 2 + bits41 % 2);
    // Rounding up 40 ones gives 2^40, one bit too long, so it is halved and the exponent grows by
    // 1.
    if (significand >> 40) {
        significand /= 2;
        ++w.exponent;
    }
    w.w = significand * 256;
    return reference::pack(w);
}

// Starts from the table power at or below k and multiplies by 10 up to three times, rounding each
// product: 10^38 is T[9] * 10 * 10. The last bits depend on this path; rounding the exact power
// once may give other bytes.
Bytes reference_power(int k) {
    Bytes p = reference_table(k / 4);
    for (int i = 0; i < k % 4; ++i) p = reference::multiply(p, reference::from_integer(10)).bytes;
    return p;
}

TEST(Real48Properties, PowersOfTenComeFromTheTable) {
    for (int k = 0; k <= 38; ++k)
        EXPECT_EQ(console::detail::power_of_ten(k).bytes(), reference_power(k)) << k;
    // T[0] to T[4] are exact.
    EXPECT_EQ(console::detail::power_of_ten(16), Real48(100000000) * Real48(100000000));
}

// Scaling divides by the table's power without the divide instruction;
// every result must still be the division's.
TEST(Real48Properties, ScalingByTenIsTheMultiplicationOrDivisionByThePower) {
    Operands operands(11);
    int failures = 0;
    for (int i = 0; i < operand_pairs && failures < 10; ++i) {
        const Bytes x = operands.next();
        const int n = static_cast<int>(operands.pick(77)) - 38;
        const Bytes power = reference_power(n < 0 ? -n : n);
        // A negative n divides by the positive power. Multiplying by a value such as 0.001, which
        // binary cannot hold exactly, would bring in a second rounding.
        const reference::Result want = n < 0 ? reference::divide(x, power) : reference::multiply(x, power);
        bool overflow = false;
        const Real48 got(console::detail::scale_by_ten(Real48::from_bytes(x).parts(), n, overflow));
        const bool same = want.outcome == Outcome::overflow ? overflow : !overflow && got.bytes() == want.bytes;
        if (!same) {
            ++failures;
            ADD_FAILURE() << testing::PrintToString(x) << " times 10^" << n;
        }
    }
}

// Step by step as the rules put it, with the reference operations.
void reference_digits(Bytes x, std::uint8_t (&digits)[12], int& exponent) {
    for (auto& d : digits) d = 0;
    exponent = 0;
    if (x[0] == 0) return;
    x[5] &= 0x7F;
    int e = x[0];
    // 77 / 256 is just under log10(2), so this is about 256 times the decimal exponent; the next
    // line divides it rounding down, for negatives too. Byte 132 gives 4 * 77 + 5 = 313 and so 1;
    // byte 125 gives -226 and so -1, not 0.
    int estimate = (e - 128) * 77 + 5;
    exponent = estimate >= 0 ? estimate / 256 : -((-estimate + 255) / 256);
    // Only exponent byte 1 gets here, and 10^39 is out of range. With 10^38 the product stays
    // below 1, so the correction below brings the exponent back to -39.
    if (exponent == -39) exponent = -38;
    Bytes v = exponent <= 0 ? reference::multiply(x, reference_power(-exponent)).bytes
                            : reference::divide(x, reference_power(exponent)).bytes;
    // The estimate can be one too high: 8 gets exponent 1, becomes 0.8 and returns to 8 with
    // exponent 0.
    if (v[0] < 129) {
        v = reference::multiply(v, reference::from_integer(10)).bytes;
        --exponent;
    }
    const reference::Working w = reference::unpack(v);
    std::uint64_t f = w.w;
    // Puts the point just below bit 44, so the current digit stands in the bits from 44 up. 2.5
    // has exponent byte 130 and moves down by 2; the loop then takes 2, and from the remaining
    // half times 10 it takes 5.
    for (int i = 0; i < 132 - w.exponent; ++i) f /= 2;
    for (auto& d : digits) {
        d = static_cast<std::uint8_t>(f >> 44);
        f = (f % (std::uint64_t{1} << 44)) * 10;
    }
}

TEST(Real48Properties, DecimalDigitsFollowTheSteps) {
    Operands operands(8);
    for (int i = 0; i < operand_pairs / 4; ++i) {
        const Bytes x = operands.next();
        std::uint8_t digits[12];
        int exponent;
        reference_digits(x, digits, exponent);
        const auto got = console::detail::real_digits(Real48::from_bytes(x));
        ASSERT_EQ(got.exponent, exponent) << testing::PrintToString(x);
        for (int k = 0; k < 12; ++k) ASSERT_EQ(got.digits[k], digits[k]) << testing::PrintToString(x) << k;
    }
}

std::string written(Real48 x, int width, int decimals) {
    std::uint8_t text[console::detail::real_text_capacity];
    const std::size_t length = console::detail::format_real(x, static_cast<console::Integer>(width),
                                                            static_cast<console::Integer>(decimals), text);
    return std::string(reinterpret_cast<const char*>(text), length);
}

TEST(Real48Properties, IntegersPrintWithTheirExactDigits) {
    std::mt19937_64 random(9);
    for (int i = 0; i < operand_pairs / 4; ++i) {
        auto n = static_cast<std::int32_t>(random() >> (random() % 33));
        if (random() % 2) n = -n;
        const std::string decimal = std::to_string(n);
        ASSERT_EQ(written(Real48(n), 0, 0), decimal);
        ASSERT_EQ(written(Real48(n), 0, 3), decimal + ".000");
        // Scientific: the digits of |n|, the point after the first, 11 digits.
        const std::string magnitude = decimal[0] == '-' ? decimal.substr(1) : decimal;
        std::string mantissa = magnitude.substr(0, 1) + "." + magnitude.substr(1);
        // At most 10 digits and the point make 11 characters, so this only pads: 233223 becomes
        // 2.3322300000.
        mantissa.resize(12, '0');
        const int e = static_cast<int>(magnitude.size()) - 1;
        const std::string expected = (n < 0 ? "-" : " ") + mantissa + "E+" + (e < 10 ? "0" : "") + std::to_string(e);
        ASSERT_EQ(written(Real48(n), 17, -1), expected) << n;
    }
}

// acc = acc * 10 + digit with a rounded operation for every step.
bool reference_parse(const std::string& digits, int fraction_digits, int exponent, Bytes& value) {
    Bytes acc{};
    // Past 40 bits the steps round, so a long item can end on another value than the Real48
    // nearest to its digits. The reference must take the same steps to agree.
    for (char c : digits) {
        const auto product = reference::multiply(acc, reference::from_integer(10));
        const auto sum = reference::add(product.bytes, reference::from_integer(c - '0'));
        if (product.outcome != Outcome::value || sum.outcome != Outcome::value) return false;
        acc = sum.bytes;
    }
    // 12.5E3 arrives as the digits 125 with one fraction digit, so n = 3 - 1 = 2.
    int n = exponent - fraction_digits;
    // One division takes off 10^38 at most, so smaller scales lose 10^36 first: n = -63 leaves
    // -27. Below -74 the rest is still under -38 and the item is refused, even if its digits are
    // all zero; the same holds for n above 38.
    if (n < -36) {
        acc = reference::divide(acc, reference_power(36)).bytes;
        n += 36;
    }
    if (n < -38 || n > 38) return false;
    const auto scaled = n >= 0 ? reference::multiply(acc, reference_power(n)) : reference::divide(acc, reference_power(-n));
    if (scaled.outcome != Outcome::value) return false;
    value = scaled.bytes;
    return true;
}

TEST(Real48Properties, ReadRealAccumulatesDigitByDigit) {
    std::mt19937_64 random(10);
    for (int i = 0; i < operand_pairs / 8; ++i) {
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + random() % 10);
        const int point = static_cast<int>(random() % (count + 1));
        const int exponent = static_cast<int>(random() % 127) - 63;
        const std::string item = digits.substr(0, point) + "." + digits.substr(point) + "E" + std::to_string(exponent);
        Bytes want{};
        const bool valid = reference_parse(digits, count - point, exponent, want);
        bool accepted = false;
        const Real48 got =
            console::detail::parse_real(reinterpret_cast<const std::uint8_t*>(item.data()), item.size(), accepted);
        ASSERT_EQ(accepted, valid) << item;
        // A refused item leaves want unset, so there are no bytes to compare.
        if (valid) {
            ASSERT_EQ(got.bytes(), want) << item;
        }
    }
}

}  // namespace
