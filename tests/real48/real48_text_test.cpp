// write_real's two forms and read_real's syntax, on text in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "console/number_syntax.h"
#include "console/real48.h"
#include "console/real_format.h"

namespace {

using console::Real48;

// What write_real puts on the output: the text right-aligned in the width.
std::string written(Real48 x, int width = 17, int decimals = -1) {
    // The buffer takes only the number itself. Blanks for the width are added further down, so a
    // large width needs no more room here.
    std::uint8_t text[console::detail::real_text_capacity];
    // The width goes in as well because it decides how many digits the scientific form shows. The
    // returned length is the only mark of where the text ends.
    const std::size_t length = console::detail::format_real(x, static_cast<console::Integer>(width),
                                                            static_cast<console::Integer>(decimals), text);
    std::string field(reinterpret_cast<const char*>(text), length);
    // The lengths are compared as int, so the unsigned subtraction runs only when its result is
    // positive. Text longer than the width stays whole: "-10922.67" in width 5 keeps its 9
    // characters, while "2.33" gets one blank.
    if (width > static_cast<int>(length)) field.insert(0, static_cast<std::size_t>(width) - length, ' ');
    return field;
}

// Returns whether the item was accepted. The value is assigned in both cases, and the syntax tests
// rely on that to look at it after a rejection.
bool parse(const std::string& item, Real48& value) {
    bool valid = false;
    value = console::detail::parse_real(reinterpret_cast<const std::uint8_t*>(item.data()), item.size(), valid);
    return valid;
}

// For operands that are known to be valid. A rejected item is recorded as a failure with its text,
// but the value is still returned.
Real48 read(const std::string& item) {
    Real48 value;
    EXPECT_TRUE(parse(item, value)) << item;
    return value;
}

// Gives operands such as 1/3 that no finite decimal item can spell. The quotient carries the
// rounding of Real48's own division.
Real48 ratio(std::int32_t a, std::int32_t b) { return Real48(a) / Real48(b); }

// Exponent byte 1 with an empty fraction is 2^-128, about 2.94E-39. Exponent byte 0 would mean
// zero.
const Real48 smallest = Real48::from_bytes({1, 0, 0, 0, 0, 0});
// The last byte is 0x7F and not 0xFF because its top bit is the sign. All fraction bits set under
// exponent 255 give just less than 2^127, about 1.70E+38.
const Real48 largest = Real48::from_bytes({255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});

// A case with decimals of -1 asks for the scientific form, one with 0 or more for the fixed form.
// The text includes the leading blanks.
struct FormCase {
    const char* what;
    Real48 value;
    int width;
    int decimals;
    const char* text;
};

class WriteReal : public testing::TestWithParam<FormCase> {};

TEST_P(WriteReal, WritesTheExpectedText) {
    EXPECT_EQ(written(GetParam().value, GetParam().width, GetParam().decimals), GetParam().text);
}

// Width 17 is exactly a sign or blank, one digit, the point, ten decimals and a four-character
// exponent. Width 20 adds three blanks and no digits.
INSTANTIATE_TEST_SUITE_P(
    DefaultForm, WriteReal,
    testing::Values(FormCase{"233223", Real48(233223), 17, -1, " 2.3322300000E+05"},
                    FormCase{"-233223", Real48(-233223), 17, -1, "-2.3322300000E+05"},
                    FormCase{"zero", Real48(), 17, -1, " 0.0000000000E+00"},
                    FormCase{"1/3", ratio(1, 3), 17, -1, " 3.3333333333E-01"},
                    FormCase{"2/3", ratio(2, 3), 17, -1, " 6.6666666667E-01"},
                    FormCase{"1-1", Real48(1) - Real48(1), 17, -1, " 0.0000000000E+00"},
                    FormCase{"smallest", smallest, 17, -1, " 2.9387358771E-39"},
                    FormCase{"largest", largest, 17, -1, " 1.7014118346E+38"},
                    FormCase{"-largest", -largest, 17, -1, "-1.7014118346E+38"},
                    FormCase{"1E38", read("1E38"), 17, -1, " 1.0000000000E+38"},
                    FormCase{"1", Real48(1), 17, -1, " 1.0000000000E+00"},
                    FormCase{"wider", ratio(1, 3), 20, -1, "    3.3333333333E-01"}));

// The decimals shown are the width less 7, kept between 1 and 10: width 10 gives 3, widths 7 and 0
// still give 1, and width 25 gives 10 plus padding. A carry moves the exponent: 99999 at two
// decimals is 9.9999 rounded to 10.00, written 1.00E+05.
INSTANTIATE_TEST_SUITE_P(
    ScientificForm, WriteReal,
    testing::Values(FormCase{"7/3 width 10", ratio(7, 3), 10, -1, " 2.333E+00"},
                    FormCase{"99999 width 9 carries", Real48(99999), 9, -1, " 1.00E+05"},
                    FormCase{"7/3 width 7", ratio(7, 3), 7, -1, " 2.3E+00"},
                    FormCase{"7/3 width 0", ratio(7, 3), 0, -1, " 2.3E+00"},
                    FormCase{"9.96 width 8 carries", read("9.96"), 8, -1, " 1.0E+01"},
                    FormCase{"-1/8 width 8", ratio(-1, 8), 8, -1, "-1.3E-01"},
                    FormCase{"width above 17", ratio(2, 3), 25, -1, "         6.6666666667E-01"}));

INSTANTIATE_TEST_SUITE_P(
    FixedForm, WriteReal,
    testing::Values(FormCase{"7/3 2 decimals", ratio(7, 3), 5, 2, " 2.33"},
                    FormCase{"7/3 4 decimals", ratio(7, 3), 8, 4, "  2.3333"},
                    FormCase{"-32768/3 not cut", ratio(-32768, 3), 5, 2, "-10922.67"},
                    FormCase{"2/3 0 decimals", ratio(2, 3), 0, 0, "1"},
                    FormCase{"-2/3 0 decimals", ratio(-2, 3), 0, 0, "-1"},
                    FormCase{"1/8 half up", ratio(1, 8), 0, 2, "0.13"},
                    FormCase{"-1/8 half away from zero", ratio(-1, 8), 0, 2, "-0.13"},
                    FormCase{"99.995", read("99.995"), 0, 2, "100.00"},
                    FormCase{"2.675 stored below", read("2.675"), 5, 2, " 2.67"},
                    FormCase{"-0.004", read("-0.004"), 0, 2, "-0.00"},
                    FormCase{"1/3 12 decimals", ratio(1, 3), 0, 12, "0.33333333333"},
                    FormCase{"largest", largest, 0, 2, "170141183460000000000000000000000000000.00"},
                    FormCase{"zero", Real48(), 0, 2, "0.00"},
                    FormCase{"zero 0 decimals", Real48(), 0, 0, "0"},
                    FormCase{"leading zeros", read("0.00125"), 0, 5, "0.00125"},
                    FormCase{"leading zeros rounded", read("0.00125"), 0, 4, "0.0013"},
                    FormCase{"more zeros than decimals", read("0.0001"), 0, 2, "0.00"},
                    FormCase{"smallest", smallest, 0, 11, "0.00000000000"},
                    FormCase{"whole", Real48(233223), 10, 1, "  233223.0"},
                    FormCase{"twelve digits", read("123456789012"), 0, 0, "123456789010"},
                    FormCase{"2.5 0 decimals", read("2.5"), 0, 0, "3"},
                    FormCase{"0.5 0 decimals", read("0.5"), 0, 0, "1"},
                    FormCase{"0.04 0 decimals", read("0.04"), 0, 0, "0"}));

// A decimal exponent estimated too high would show as a first digit of 0, one estimated too low as
// a digit above 9.
TEST(RealDigits, FirstDigitIsNeverZeroAndNeverAboveNine) {
    // The decimal exponent is estimated from the binary one: check every
    // binary exponent at both ends of its significands and around every
    // power of ten.
    std::array<std::uint8_t, 6> bytes{};
    // Zero, with exponent 0, has no leading digit to check, so the loop starts at 1. The counter
    // is an int because a byte could never exceed 255 and the loop would not end.
    for (int e = 1; e <= 255; ++e)
        for (std::uint8_t top : {0x00, 0x7F}) {
            // The two fractions are all bits clear and all bits set: with exponent 129 that is 1.0
            // and the last value below 2.
            bytes = {static_cast<std::uint8_t>(e), top == 0 ? std::uint8_t{0} : std::uint8_t{0xFF},
                     top == 0 ? std::uint8_t{0} : std::uint8_t{0xFF}, top == 0 ? std::uint8_t{0} : std::uint8_t{0xFF},
                     top == 0 ? std::uint8_t{0} : std::uint8_t{0xFF}, top};
            const auto digits = console::detail::real_digits(Real48::from_bytes(bytes));
            EXPECT_GE(digits.digits[0], 1) << e;
            EXPECT_LE(digits.digits[0], 9) << e;
        }
    // These are the powers of ten that fit: 1E39 is above the largest value and 1E-39 below the
    // smallest.
    for (int k = -38; k <= 38; ++k) {
        const Real48 power = read("1E" + std::to_string(k));
        // The second value may differ from the power in its last bits; dividing before multiplying
        // by 3 keeps 1E38 from overflowing. The third lies about one part in 10^9 lower, so 1E5
        // becomes 99999.9999 and its first digit has to change from 1 to 9.
        for (const Real48 x : {power, power * Real48(1) / Real48(3) * Real48(3), power - power / Real48(1 << 30)}) {
            const auto digits = console::detail::real_digits(x);
            EXPECT_GE(digits.digits[0], 1) << k;
            EXPECT_LE(digits.digits[0], 9) << k;
        }
    }
}

// Values are compared as text of 11 significant digits, so a difference in the last bits of the
// significand does not show.
struct SyntaxCase {
    const char* item;
    const char* value;  // the default form of the value; nullptr: error 106
};

class ReadRealSyntax : public testing::TestWithParam<SyntaxCase> {};

TEST_P(ReadRealSyntax, AcceptsExactlyTheNumberSyntax) {
    // Starts at something other than zero, so that the zero expected after a rejection must have
    // been stored by the parser.
    Real48 value = Real48(99);
    const bool accepted = parse(GetParam().item, value);
    if (GetParam().value == nullptr) {
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(value.is_zero());
    } else {
        ASSERT_TRUE(accepted);
        EXPECT_EQ(written(value), GetParam().value);
    }
}

// The written exponent may run from -63 to 63, and a result too small to hold becomes 0 without an
// error. After $ the exponent is hexadecimal and wraps as a 32-bit number: $A is 10, $FFFFFFFF is
// -1, so that item is 0.1. A lone point counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Valid, ReadRealSyntax,
    testing::Values(SyntaxCase{"1.5", " 1.5000000000E+00"}, SyntaxCase{"+1.5", " 1.5000000000E+00"},
                    SyntaxCase{"1.5e0", " 1.5000000000E+00"}, SyntaxCase{"15E-1", " 1.5000000000E+00"},
                    SyntaxCase{".5", " 5.0000000000E-01"}, SyntaxCase{"5.", " 5.0000000000E+00"},
                    SyntaxCase{".", " 0.0000000000E+00"}, SyntaxCase{"-.", " 0.0000000000E+00"},
                    SyntaxCase{"1E$A", " 1.0000000000E+10"}, SyntaxCase{"1E-63", " 0.0000000000E+00"},
                    SyntaxCase{"-3", "-3.0000000000E+00"}, SyntaxCase{"12", " 1.2000000000E+01"},
                    SyntaxCase{"12.", " 1.2000000000E+01"}, SyntaxCase{"12.5", " 1.2500000000E+01"},
                    SyntaxCase{"-0", " 0.0000000000E+00"}, SyntaxCase{"1e+2", " 1.0000000000E+02"},
                    SyntaxCase{"0.125", " 1.2500000000E-01"}, SyntaxCase{"1E38", " 1.0000000000E+38"},
                    SyntaxCase{"1.7E38", " 1.7000000000E+38"}, SyntaxCase{"1E-38", " 1.0000000000E-38"},
                    SyntaxCase{"3E-39", " 3.0000000000E-39"}, SyntaxCase{"1E-40", " 0.0000000000E+00"},
                    SyntaxCase{"00000000000000000000000000000000000000000000000000000000000000001",
                               " 1.0000000000E+00"},
                    SyntaxCase{"123456789012345678901234567890", " 1.2345678901E+29"},
                    SyntaxCase{"0.000000000000000000000000000000000000000012E3", " 1.2000000000E-38"},
                    SyntaxCase{"1E-$3F", " 0.0000000000E+00"}, SyntaxCase{"-2.5E-3", "-2.5000000000E-03"},
                    SyntaxCase{"1E$FFFFFFFF", " 1.0000000000E-01"},
                    // The exponent's own range, whatever the digits before it.
                    SyntaxCase{"0.00000000000000000000000001E63", " 1.0000000000E+37"}));

// The exponent is checked apart from the value: the last item would be 1E38, which fits, but its
// E64 is out of range. Zeros after the point count too, so 1.000...E-63 fails where 1E-63 is
// accepted. $100000000 needs 33 bits, and $ is not allowed before the number itself.
INSTANTIATE_TEST_SUITE_P(
    Invalid, ReadRealSyntax,
    testing::Values(SyntaxCase{"1E-64", nullptr}, SyntaxCase{"1E64", nullptr}, SyntaxCase{"1.8E38", nullptr},
                    SyntaxCase{"1,5", nullptr}, SyntaxCase{"E5", nullptr}, SyntaxCase{"+", nullptr},
                    SyntaxCase{"-", nullptr}, SyntaxCase{"1.2.3", nullptr}, SyntaxCase{"12a", nullptr},
                    SyntaxCase{"1E", nullptr}, SyntaxCase{"1E+", nullptr}, SyntaxCase{"1E$", nullptr},
                    SyntaxCase{"$10", nullptr}, SyntaxCase{"1e5x", nullptr}, SyntaxCase{"+-1", nullptr},
                    SyntaxCase{"1E$40", nullptr}, SyntaxCase{"1E$100000000", nullptr},
                    SyntaxCase{"99999999999999999999999999999999999999999", nullptr},
                    SyntaxCase{"1.000000000000000000000000000000000000000000000000000000000E-63", nullptr},
                    SyntaxCase{"0.00000000000000000000000001E64", nullptr}));

}  // namespace
