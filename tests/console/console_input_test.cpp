// Which bytes each input operation consumes, where it stops, what it gives
// at the end of input, and when an item fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/console/driver.h"

namespace {

struct IntegerCase {
    const char* input;
    const char* output;  // the driver writes each value and '|'
    int exit_code;
};

class ReadInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadInteger, GivesValueOrStops) {
    const IntegerCase& c = GetParam();
    // Reads twice from one input, so that the second value shows where the first read stopped.
    const auto result = drive(c.input, {"int", "int"});
    EXPECT_EQ(result.exit_code, c.exit_code);
    if (c.exit_code == 0) EXPECT_EQ(result.output, c.output);
    else EXPECT_EQ(result.output.substr(0, std::string(c.output).size()), c.output);
}

// An item is read as a 32-bit number and its low 16 bits are kept: 40000 - 65536 gives -25536,
// -32769 + 65536 gives 32767, and 2147483647, whose low 16 bits are all ones, gives -1. Byte 26
// ends the input, so the 5 after it is not read and the value is 0. The literals are split before
// a digit, as in "\x1a" "5", because a hex escape takes in every hex digit that follows it.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadInteger,
    testing::Values(IntegerCase{"  42  \r\n", "42|0|", 0}, IntegerCase{"1 2", "1|2|", 0},
                    IntegerCase{"\r\n\r\n  7\r\n8", "7|8|", 0}, IntegerCase{"7\n8\n", "7|8|", 0},
                    IntegerCase{"-0 +5", "0|5|", 0}, IntegerCase{"$ff -$1", "255|-1|", 0},
                    IntegerCase{"$FFFF $FFFFFFFF", "-1|-1|", 0},
                    IntegerCase{"40000 65536", "-25536|0|", 0},
                    IntegerCase{"-32769 65535", "32767|-1|", 0},
                    IntegerCase{"2147483647 -2147483648", "-1|0|", 0},
                    IntegerCase{"0005\t\x01" "6", "5|6|", 0},
                    // 33 zeros and a 5: 32 bytes make the item, "05" is left.
                    IntegerCase{"0000000000000000000000000000000005", "0|5|", 0},
                    IntegerCase{"", "0|0|", 0}, IntegerCase{"\x1a" "5", "0|0|", 0},
                    IntegerCase{"3\x1a" "5", "3|0|", 0},
                    IntegerCase{"$0000000FFFFFFFF", "-1|0|", 0}));

// The range is that of 32 bits: 2147483648 is one above the largest number and fails, where
// 2147483647 in the table above still passes and wraps. With "5 x" the first value is already
// written when the second item fails, so it stands before the error.
INSTANTIATE_TEST_SUITE_P(
    Failures, ReadInteger,
    testing::Values(IntegerCase{"12abc 5", "Runtime error 106 at ", 106},
                    IntegerCase{"abc", "Runtime error 106 at ", 106},
                    IntegerCase{"+", "Runtime error 106 at ", 106},
                    IntegerCase{"-", "Runtime error 106 at ", 106},
                    IntegerCase{"$", "Runtime error 106 at ", 106},
                    IntegerCase{"1.5", "Runtime error 106 at ", 106},
                    IntegerCase{"2147483648", "Runtime error 106 at ", 106},
                    IntegerCase{"-2147483649", "Runtime error 106 at ", 106},
                    IntegerCase{"$100000000", "Runtime error 106 at ", 106},
                    IntegerCase{"5 x", "5|Runtime error 106 at ", 106},
                    IntegerCase{"\xa0", "Runtime error 106 at ", 106}));

TEST(ReadInteger, FailureStopsBeforeTheNextStatement) {
    const auto result = drive("x\r\n", {"int", "text=never"});
    EXPECT_EQ(result.exit_code, 106);
    EXPECT_EQ(result.output.find("never"), std::string::npos);
    // The start up to "at " takes 21 of the 33 characters, which leaves 12 for the rest of the
    // line and its end.
    EXPECT_EQ(result.output.size(), 33u);  // the error line alone
}

// A parent that left standard input non-blocking: the read waits for the
// number all the same.
TEST(ReadInteger, WaitsOnAnInputLeftNonBlocking) {
    testing_support::ProcessOptions options;
    options.input = "42\r\n";
    // A read that took the missing input for its end would give 0 here, as the empty input does in
    // the table above.
    options.input_non_blocking_and_late = true;
    options.arguments = {"int"};
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "42|");
}

struct SequenceCase {
    const char* name;
    std::string input;
    std::vector<const char*> commands;
    std::string output;
    // Set for cases that depend on where a refill ends: a file fills a 128-byte read whole, while
    // a pipe may hand over less.
    bool from_file;
};

class Sequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, ConsumesExactly) {
    const SequenceCase& c = GetParam();
    const auto result = drive(c.input, c.commands, c.from_file);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, c.output);
}

// With the CR or LF after it this makes 128 bytes, exactly one refill.
const std::string line_127(127, 'x');
const std::string line_300(300, 'y');

INSTANTIATE_TEST_SUITE_P(
    Lines, Sequence,
    testing::Values(
        SequenceCase{"CharOnEmptyLine", "\r\nz\r\n", {"char", "skip", "char"}, "13|L|122|", false},
        SequenceCase{"CharOnEmptyLfLine", "\nz\n", {"char", "skip", "char"}, "13|L|122|", false},
        SequenceCase{"CharTakesEveryByte", "a\r\n", {"char", "char", "char", "char"}, "97|13|10|26|", false},
        SequenceCase{"CharAtEndGives26", "", {"char", "char"}, "26|26|", false},
        SequenceCase{"SkipDiscardsRest", "12 abc\r\n34\r\n", {"int", "skip", "int"}, "12|L|34|", false},
        SequenceCase{"SkipStopsAt26", "ab\x1a" "cd\r\n", {"skip", "char", "skip", "int"}, "L|26|L|0|", false},
        SequenceCase{"After26Again", "\x1a", {"int", "string", "skip", "int", "string", "skip"},
                     "0|[]0|L|0|[]0|L|", false},
        SequenceCase{"StringStopsAtCr", "ab c\r\nd", {"string", "skip", "string"}, "[ab c]4|L|[d]1|", false},
        SequenceCase{"StringKeepsBytes", "a\tb\x01\r\n", {"string"}, "[a\tb\x01]4|", false},
        SequenceCase{"StringMax", "abcdef\r\n", {"string=3", "string"}, "[abc]3|[def]3|", false},
        SequenceCase{"EmptyString", "\r\nx", {"string", "skip", "string"}, "[]0|L|[x]1|", false},
        SequenceCase{"LongLineCut", line_300 + "\r\nz\r\n", {"string", "skip", "char"},
                     "[" + std::string(255, 'y') + "]255|L|122|", false},
        // A CR ending one 128-byte refill and its LF starting the next.
        SequenceCase{"CrLfSplitAcrossRefills", line_127 + "\r\nq", {"skip", "char"}, "L|113|", true},
        SequenceCase{"LfAfterRefillOfCr", line_127 + "\nq", {"skip", "char"}, "L|113|", true},
        SequenceCase{"CrAtEndOfInput", "5\r", {"int", "skip", "skip", "char"}, "5|L|L|26|", false},
        // The CR taken by char is forgotten by the reads after it: skip
        // takes the rest of the line "5" and its end, not just an LF.
        SequenceCase{"SkipAfterCharTookCrAndOtherReads", "\r\n5\r\nabc\r\n",
                     {"char", "int", "skip", "string"}, "13|5|L|[abc]3|", false},
        // After a CR taken by char, the reads of whole lines go on as usual.
        SequenceCase{"LinesAfterCharTookCr", "a\r\nhello\r\nworld\r\n",
                     {"char", "char", "string", "skip", "string"}, "97|13|[\nhello]6|L|[world]5|", false},
        // A lone CR taken by char ends its line: skip leaves the next line whole.
        SequenceCase{"SkipAfterCharTookLoneCr", "a\rhello\r\n", {"char", "char", "skip", "string"},
                     "97|13|L|[hello]5|", false},
        SequenceCase{"ItemAcrossRefill", std::string(126, ' ') + "1234\r\n", {"int"}, "1234|", true},
        SequenceCase{"PromptEndsAtEndOfInput", "", {"prompt", "text=after"},
                     "\x8f\xe0\xae\xa3\xe0\xa0\xac\xac\xa0\xa4\xa0\xad \xe8\xeb\xa3\xe3 \xe3\xe8" "i"
                     "\xad Enter \xa1\xa0\xe1\r\nafter",
                     false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
