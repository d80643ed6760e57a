#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;
using testing_support::ProcessOptions;
using testing_support::run_program;

constexpr int end_of_input_key = 26;
const char* const range_message = "Число должно быть в диапазоне 1..7";

// What a file or pipe receives: the typed number is not in it.
std::string output_naming(const char* text) {
    return "\r\n" + cp866("Введите номер дня недели (1..7)") + "\r\n ->" + cp866(text) + "\r\n";
}

RunCase naming(const char* input, const char* text) {
    return {"weekday", input, output_naming(text), end_of_input_key};
}

PROGRAM_RUNS(WeekdayNumber, NamesTheDayAndEndsOnTheEndOfInput);

INSTANTIATE_TEST_SUITE_P(
    Decimal, WeekdayNumber,
    testing::Values(naming("3\n", "Среда"), naming("3\r\n", "Среда"),
                    naming("1", "Понедельник"), naming("2\n", "Вторник"),
                    naming("4\n", "Четверг"), naming("6\n", "Суббота"),
                    naming("  7abc\n", "Воскресенье"), naming("0\n", range_message),
                    naming("8\n", range_message), naming("32767\n", range_message)));

INSTANTIATE_TEST_SUITE_P(
    Signs, WeekdayNumber,
    testing::Values(naming("+5\n", "Пятница"), naming("-1\n", range_message),
                    naming("-65535\n", "Понедельник"),
                    // No digit right after the sign: nothing is stored.
                    naming("- 5\n", range_message), naming("+-5\n", range_message),
                    naming("+\n5\n", range_message)));

INSTANTIATE_TEST_SUITE_P(
    OctalAndHexadecimal, WeekdayNumber,
    testing::Values(naming("0x7\n", "Воскресенье"), naming("0X7\n", "Воскресенье"),
                    naming("07\n", "Воскресенье"), naming("010\n", range_message),
                    naming("08\n", range_message), naming("0x\n", range_message),
                    naming("0xg3\n", range_message), naming("0x10001\n", "Понедельник"),
                    naming("0XfFfF0003\n", "Среда"), naming("-0x3\n", range_message),
                    naming("0200003\n", "Среда")));

INSTANTIATE_TEST_SUITE_P(
    SixteenAndThirtyTwoBits, WeekdayNumber,
    testing::Values(naming("65537\n", "Понедельник"), naming("65543\n", "Воскресенье"),
                    // Within 32 bits the low 16 bits count, however large.
                    naming("4294901761\n", "Понедельник"),
                    naming("-4294967289\n", "Воскресенье"),
                    // Beyond 32 bits the value stops at 2147483647 or -2147483648.
                    naming("99999999999\n", range_message),
                    naming("4294967297\n", range_message),
                    naming("0x100000001\n", range_message),
                    naming("040000000001\n", range_message),
                    naming("-4294967297\n", range_message)));

INSTANTIATE_TEST_SUITE_P(
    WhiteSpaceAndLineEnds, WeekdayNumber,
    testing::Values(naming("\n\n\n3\n", "Среда"), naming("\r\n\r\n3\r\n", "Среда"),
                    naming("\t\v\f 3\n", "Среда"),
                    // Bytes of 128 and above are never white space.
                    naming("\xff" "3\n", range_message),
                    // A CR is dropped, not taken as white space: the digits join.
                    naming("1\r2\n", range_message), naming("", range_message),
                    naming("\n\n", range_message), naming("abc\n", range_message)));

INSTANTIATE_TEST_SUITE_P(
    CtrlZ, WeekdayNumber,
    testing::Values(naming("3\x1a", "Среда"), naming("4\x1a" "1\n", "Четверг"),
                    naming("\x1a" "3\n", range_message),
                    naming("\n\x1a\n5\n", range_message)));

// Standard input from a file: every read takes exactly the 512 bytes of a block.
struct BlockCase {
    const char* name;
    std::string input;
    const char* text;
    int exit_code;
};

void PrintTo(const BlockCase& block_case, std::ostream* out) { *out << block_case.name; }

class WeekdayBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(WeekdayBlocks, ReadsTheNumberThroughTheBufferAndTheKeyPastIt) {
    ProcessOptions options;
    options.input = GetParam().input;
    options.input_from_file = true;
    const auto result = run_program("weekday", options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, output_naming(GetParam().text));
    EXPECT_EQ(result.exit_code, GetParam().exit_code);
}

INSTANTIATE_TEST_SUITE_P(
    Weekday, WeekdayBlocks,
    testing::Values(
        // The key is the first byte that the buffer did not take.
        BlockCase{"KeyAfterTheBlock", "3" + std::string(511, '\n') + "A", "Среда", 'A'},
        BlockCase{"EscAfterTheBlock", "3" + std::string(511, '\n') + "\x1b", "Среда", 27},
        BlockCase{"KeyInsideTheBlock", "3\nA", "Среда", end_of_input_key},
        BlockCase{"NumberAcrossTwoBlocks", std::string(510, ' ') + "0x7\n", "Воскресенье",
                  end_of_input_key},
        BlockCase{"EmptyLinesOverManyBlocks", std::string(1500, '\n') + "5\n", "Пятница",
                  end_of_input_key},
        // After a Ctrl-Z the input stays ended: the next block is not read,
        // and its first byte is the key.
        BlockCase{"CtrlZEndsForGood", "\x1a" + std::string(511, ' ') + "5\n", range_message, '5'}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(WeekdayRedirected, FileHoldsTheLinesAndNotTheTypedNumber) {
    // Its own name: copies of this suite may run at once.
    const std::string path = testing::TempDir() + "weekday_output_" + std::to_string(getpid());
    ProcessOptions options;
    options.input = "0x7\n";
    options.output_path = path;
    const auto result = run_program("weekday", options);
    EXPECT_EQ(result.exit_code, end_of_input_key);
    std::ifstream file(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, output_naming("Воскресенье"));
    std::remove(path.c_str());
}

TEST(WeekdayRedirected, OutputWithoutReaderStillEndsOnTheKey) {
    ProcessOptions options;
    options.input = "3\n";
    options.output_reader_gone = true;
    const auto result = run_program("weekday", options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, end_of_input_key);
}

}  // namespace
