// The business card: fixed lines written before anything is read.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string card = cp866(
    "фамилия- Савва Ломов\r\n"
    "специальность-программист\r\n"
    "дом. Тел- 2.3322300000E+05 | раб. Тел- 5.4454500000E+05\r\n"
    "адрес-г.Тихоречь \r\n"
    "\r\n"
    "Программадан шыгу ушiн Enter бас\r\n");

RunCase typed(const char* input) { return {"card", input, card}; }

// Whatever is typed, the card is the same; with no input at all it is
// still written in full.
PROGRAM_RUNS(Card, WritesTheWholeCardByteForByte);

INSTANTIATE_TEST_SUITE_P(Inputs, Card,
                         testing::Values(typed("\r\n"), typed(""), typed("\n"),
                                         typed("123 abc\r\nmore\r\n")));

// On a terminal the closing line is there before any key is typed.
TEST(CardTerminal, IsWrittenBeforeTheWaitForEnter) {
    expect_terminal_end("card", "Программадан шыгу ушiн Enter бас", "\r", 0);
}

}  // namespace
