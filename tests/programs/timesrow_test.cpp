#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("ввод число  ");

// `row`: the ten lines.
RunCase timesrow(const char* input, const char* row) {
    return {"timesrow", input, prompt + row + closing};
}

PROGRAM_RUNS(TimesRow, PrintsTenEquationsThenTheClosingLine);

INSTANTIATE_TEST_SUITE_P(
    Rows, TimesRow,
    testing::Values(
        timesrow("7\r\n\r\n",
                 "7*1= 7\r\n7*2= 14\r\n7*3= 21\r\n7*4= 28\r\n7*5= 35\r\n"
                 "7*6= 42\r\n7*7= 49\r\n7*8= 56\r\n7*9= 63\r\n7*10= 70\r\n"),
        timesrow("0\r\n\r\n",
                 "0*1= 0\r\n0*2= 0\r\n0*3= 0\r\n0*4= 0\r\n0*5= 0\r\n"
                 "0*6= 0\r\n0*7= 0\r\n0*8= 0\r\n0*9= 0\r\n0*10= 0\r\n"),
        timesrow("-2\r\n\r\n",
                 "-2*1= -2\r\n-2*2= -4\r\n-2*3= -6\r\n-2*4= -8\r\n-2*5= -10\r\n"
                 "-2*6= -12\r\n-2*7= -14\r\n-2*8= -16\r\n-2*9= -18\r\n-2*10= -20\r\n"),
        timesrow("5000\r\n\r\n",
                 "5000*1= 5000\r\n5000*2= 10000\r\n5000*3= 15000\r\n5000*4= 20000\r\n"
                 "5000*5= 25000\r\n5000*6= 30000\r\n5000*7= -30536\r\n5000*8= -25536\r\n"
                 "5000*9= -20536\r\n5000*10= -15536\r\n"),
        timesrow("32767\r\n\r\n",
                 "32767*1= 32767\r\n32767*2= -2\r\n32767*3= 32765\r\n32767*4= -4\r\n"
                 "32767*5= 32763\r\n32767*6= -6\r\n32767*7= 32761\r\n32767*8= -8\r\n"
                 "32767*9= 32759\r\n32767*10= -10\r\n"),
        timesrow("-32768\r\n\r\n",
                 "-32768*1= -32768\r\n-32768*2= 0\r\n-32768*3= -32768\r\n-32768*4= 0\r\n"
                 "-32768*5= -32768\r\n-32768*6= 0\r\n-32768*7= -32768\r\n-32768*8= 0\r\n"
                 "-32768*9= -32768\r\n-32768*10= 0\r\n"),
        // The number read keeps its low 16 bits: 65539 is 3.
        timesrow("65539\r\n\r\n",
                 "3*1= 3\r\n3*2= 6\r\n3*3= 9\r\n3*4= 12\r\n3*5= 15\r\n"
                 "3*6= 18\r\n3*7= 21\r\n3*8= 24\r\n3*9= 27\r\n3*10= 30\r\n"),
        // Blanks and empty lines before the number, the rest of its line
        // discarded, lines ended by LF alone.
        timesrow("\r\n  \r\n  2 and more\n\n",
                 "2*1= 2\r\n2*2= 4\r\n2*3= 6\r\n2*4= 8\r\n2*5= 10\r\n"
                 "2*6= 12\r\n2*7= 14\r\n2*8= 16\r\n2*9= 18\r\n2*10= 20\r\n"),
        // End of input before a number: the row of 0, and no wait.
        timesrow("",
                 "0*1= 0\r\n0*2= 0\r\n0*3= 0\r\n0*4= 0\r\n0*5= 0\r\n"
                 "0*6= 0\r\n0*7= 0\r\n0*8= 0\r\n0*9= 0\r\n0*10= 0\r\n")));

// A bad number stops before the row, at the reading statement.
INSTANTIATE_TEST_SUITE_P(
    TimesRowBadNumbers, ProgramStops,
    testing::Values(StopCase{"timesrow", "7x\r\n\r\n", prompt, 106, "    n = read_integer();"},
                    StopCase{"timesrow", "abc\r\n", prompt, 106, "    n = read_integer();"},
                    StopCase{"timesrow", "1.5\r\n", prompt, 106, "    n = read_integer();"}));

}  // namespace
