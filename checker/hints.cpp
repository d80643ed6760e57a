/*
 * Looks for one likely cause of a difference between two runs. hint_for answers the kinds that
 * need no look at the output at once; for differing output it finds the first differing byte,
 * tries line ends, encoding and the closing line in turn, and last hands the two lines around that
 * byte to number_hint. The first match wins, and an empty string means that nothing fits.
 */
#include "checker/hints.h"

#include <cmath>
#include <cstdlib>
#include <regex>
#include <vector>

#include "checker/shown_text.h"

namespace checker {

namespace {

const std::string closing_line = cp866_of("Программадан шыгу ушiн Enter бас");

// When one text is the start of the other, this is the shorter one's length, so hint_for checks it
// against both sizes before indexing.
std::size_t first_difference(const std::string& left, const std::string& right) {
    std::size_t at = 0;
    while (at < left.size() && at < right.size() && left[at] == right[at]) ++at;
    return at;
}

std::string line_at(const std::string& text, std::size_t at) {
    // The search starts before `at`, so a line end at `at` itself closes the line instead of
    // opening the next: in "ab\ncd" 2 gives "ab" and 4 gives "cd".
    const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t begin = start == std::string::npos || at == 0 ? 0 : start + 1;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    return text.substr(begin, end - begin);
}

struct Number {
    std::string text;
    std::size_t at;
};

// Keeps each number as text with its column, because decimals and widths are lost once it is a
// value. A minus sign is taken along: "3-2" gives "3" and "-2".
std::vector<Number> numbers_of(const std::string& line) {
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?");
    std::vector<Number> found;
    for (auto match = std::sregex_iterator(line.begin(), line.end(), number); match != std::sregex_iterator();
         ++match)
        found.push_back({match->str(), static_cast<std::size_t>(match->position())});
    return found;
}

// The line with every number taken out and the blanks squeezed.
std::string words_of(const std::string& line) {
    // The same pattern as in numbers_of: when the words of two lines agree, their numbers pair up
    // by index.
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?");
    static const std::regex blanks(" +");
    return std::regex_replace(std::regex_replace(line, number, "#"), blanks, " ");
}

std::size_t decimals(const std::string& number) {
    const std::size_t point = number.find('.');
    if (point == std::string::npos) return 0;
    const std::size_t exponent = number.find('E');
    // For "3.1400E+00" the point is at 1 and the E at 6, which gives 4.
    return (exponent == std::string::npos ? number.size() : exponent) - point - 1;
}

// These two lead bytes cover U+0400 to U+047F in UTF-8; in code page 866 they are box-drawing
// signs.
bool is_utf8_cyrillic(unsigned char lead) { return lead == 0xD0 || lead == 0xD1; }

// Where the lines differ in their numbers: a width, the decimals, a wrap at
// 16 bits, a double's digits.
std::string number_hint(const std::string& expected, const std::string& actual) {
    const std::vector<Number> wanted = numbers_of(expected), got = numbers_of(actual);
    if (wanted.size() != got.size() || words_of(expected) != words_of(actual)) return "";
    // The first number that differs decides: either a rule explains it or there is no hint.
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        const std::string& want = wanted[index].text;
        const std::string& have = got[index].text;
        if (want == have) continue;
        const double wanted_value = std::strtod(want.c_str(), nullptr);
        const double got_value = std::strtod(have.c_str(), nullptr);
        if (decimals(want) != decimals(have))
            return "a number of decimals: the exercise prints " + want + " with " +
                   std::to_string(decimals(want)) + " decimals, your answer " + have + " with " +
                   std::to_string(decimals(have));
        const bool whole = want.find_first_of(".E") == std::string::npos;
        if (whole) {
            // Values that share their low 16 bits lie a multiple of 65536 apart: 40000 wraps to
            // -25536. An answer of 40000 against -25536 means that the exercise wrapped; the other
            // way round, the answer did.
            const long difference = std::lround(got_value - wanted_value);
            if (difference % 65536 == 0) {
                return std::abs(got_value) > 32767
                           ? "a 16-bit wrap: in the exercise the result wraps at 16 bits (an Integer, "
                             "-32768 to 32767) and gives " + want + ", your answer gives " + have
                           : "a 16-bit wrap: your answer's result wraps at 16 bits (" + have +
                                 "), the exercise's does not (" + want + ")";
            }
        } else if (want.find('E') != std::string::npos &&
                   std::abs(got_value - wanted_value) <= 1e-9 * std::abs(wanted_value)) {
            return "a real printed from a double: the exercise computes and prints Real48, whose "
                   "last digits differ from a double's (" + want + " against " + have + ")";
        }
        return "";
    }
    // The same numbers and words: the blanks before a number differ.
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        if (wanted[index].at == got[index].at) continue;
        // The field starts where the number before it ended: for "5    12" against "5 12" it runs
        // from 1 up to 7, so 6 columns.
        const std::size_t start = index == 0 ? 0 : wanted[index - 1].at + wanted[index - 1].text.size();
        return "a width: the exercise writes " + wanted[index].text + " right-aligned in " +
               std::to_string(wanted[index].at + wanted[index].text.size() - start) + " columns";
    }
    return "";
}

}  // namespace

std::string hint_for(const Run& expected, const Run& actual, Difference difference) {
    switch (difference) {
        case Difference::hang:
            return "a hang: the program was still running at the time limit; at the end of input a "
                   "read gives nothing more (a loop waiting for more input never ends)";
        case Difference::crash: return "a crash: the program was ended by a signal";
        case Difference::not_started: return "the program could not be started (is it an executable file?)";
        case Difference::exit_code: return "the output agrees, the exit code does not";
        case Difference::none: return "";
        case Difference::output: break;
    }
    // Cut as in difference(), so that the first differing byte is not one of an error's location.
    const std::string want = without_error_locations(expected.output);
    const std::string have = without_error_locations(actual.output);
    const std::size_t at = first_difference(want, have);
    if (at < want.size() && want[at] == '\r' && at < have.size() && have[at] == '\n')
        return "LF where CR LF is due: each line ends with CR LF (write_line), yours with LF alone";
    // The casts matter: where char is signed, a byte from 128 up would be negative and fail the
    // test.
    if (at < want.size() && at < have.size() && static_cast<unsigned char>(want[at]) >= 128 &&
        is_utf8_cyrillic(static_cast<unsigned char>(have[at])))
        return "UTF-8 where code page 866 is due: the text is written one byte a character, in code "
               "page 866 (the \"...\"_cp literals)";
    const bool closes = want.find(closing_line) != std::string::npos;
    if (closes != (have.find(closing_line) != std::string::npos))
        return closes ? "a missing closing line: the exercise ends with \"Программадан шыгу ушiн Enter бас\" "
                        "on a line of its own and a wait for Enter (closing_prompt)"
                      : "a closing line where the exercise has none";
    // The outputs agree up to `at`, so both lines begin at the same offset and their columns can
    // be compared.
    return number_hint(line_at(want, at), line_at(have, at));
}

}  // namespace checker
