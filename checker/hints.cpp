/*
 * Finds a likely slip behind a difference between the exercise's run and the answer's, and words
 * it for the student. hint_for answers at once when the difference is not in the output; otherwise
 * it finds the first differing byte and tries the causes in turn: line ends, encoding, a run-time
 * error, the closing line, and last the numbers on the differing line. The first cause that fits
 * is returned, so the order of the tests is part of the result. A Hint of kind none means that no
 * cause fits.
 */
#include "checker/hints.h"

#include <cmath>
#include <cstdlib>
#include <regex>
#include <vector>

#include "checker/shown_text.h"
#include "console/run_time_errors.h"

namespace checker {

namespace {

// Converted because it is searched for in output compared as code page 866 bytes; the UTF-8
// literal itself would not match there.
const std::string closing_line = cp866_of("Программадан шыгу ушiн Enter бас");

// When one text begins the other, the result is the shorter one's length, so it can lie past the
// end of either: callers check it before indexing.
std::size_t first_difference(const std::string& left, const std::string& right) {
    std::size_t at = 0;
    while (at < left.size() && at < right.size() && left[at] == right[at]) ++at;
    return at;
}

// The line without its '\n'. A '\n' at the place asked belongs to the line it ends, hence the
// search from at - 1: in "ab\ncd", 2 gives "ab" and 3 gives "cd". Place 0 is kept apart, as 0 - 1
// would wrap round.
std::string line_at(const std::string& text, std::size_t at) {
    const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t begin = start == std::string::npos || at == 0 ? 0 : start + 1;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    return text.substr(begin, end - begin);
}

// A number as it is spelt, since its decimals and exponent matter and not just its value, and its
// offset in the line, from which blanks_before counts.
struct Number {
    std::string text;
    std::size_t at;
};

// An exponent needs a capital E and a sign: "1E5" is read as 1 and 5. A minus is taken as a sign
// wherever it touches a digit, so "10-3" gives 10 and -3. The regex is static because the
// iterators in numbers_of keep a pointer to it.
const std::regex& number_pattern() {
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?");
    return number;
}

std::vector<Number> numbers_of(const std::string& line) {
    std::vector<Number> found;
    for (auto match = std::sregex_iterator(line.begin(), line.end(), number_pattern());
         match != std::sregex_iterator(); ++match)
        found.push_back({match->str(), static_cast<std::size_t>(match->position())});
    return found;
}

// The line with every number taken out and every blank: what is left are
// its words.
std::string words_of(const std::string& line) {
    static const std::regex blanks("[ \r]+");
    // Numbers go first: with the blanks gone, "1 2" would be read as the one number 12, where now
    // it leaves "##". "x = 12" leaves "x=#". The '\r' goes too, so line ends do not count as
    // words.
    return std::regex_replace(std::regex_replace(line, number_pattern(), "#"), blanks, "");
}

// Digits between the point and the exponent or the end: "1.50E+01" has 4 - 1 - 1 = 2.
std::size_t decimals(const std::string& number) {
    const std::size_t point = number.find('.');
    if (point == std::string::npos) return 0;
    const std::size_t exponent = number.find('E');
    return (exponent == std::string::npos ? number.size() : exponent) - point - 1;
}

std::size_t blanks_before(const std::string& line, std::size_t at) {
    // The test of at against count stops the walk at the line's start.
    std::size_t count = 0;
    while (at > count && line[at - count - 1] == ' ') ++count;
    return count;
}

bool utf8_lead(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The second byte is needed as proof: 0xD0 and 0xD1 begin most Cyrillic letters in UTF-8, but
    // alone they are frame characters in code page 866.
    const bool next = at + 1 < text.size() && (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80;
    return (lead == 0xD0 || lead == 0xD1) && next;
}

// A real whose difference, times a small count (a mean's), is a whole
// multiple of 65536: a sum of Integers wrapped on one side only.
bool wrapped_inside(double wanted, double got) {
    // The mean of 30000 and 10000 is 20000, but the sum wraps to -25536 and gives -12768. The
    // difference of 32768 is half a wrap for count 1 and a whole one for count 2. The lower bound
    // of 0.5 keeps nearly equal values from passing as zero wraps; the 1e-4 leaves room for
    // rounding in the printed digits.
    for (int count = 1; count <= 16; ++count) {
        const double wraps = (got - wanted) * count / 65536;
        if (std::abs(wraps) >= 0.5 && std::abs(wraps - std::round(wraps)) < 1e-4) return true;
    }
    return false;
}

// Where the lines differ in their numbers: a width, the decimals, a wrap at
// 16 bits, a double's digits.
Hint number_hint(const std::string& expected, const std::string& actual) {
    const std::vector<Number> wanted = numbers_of(expected), got = numbers_of(actual);
    // From here on the numbers pair up by index. Lines with other words or another count of
    // numbers get no hint.
    if (wanted.size() != got.size() || words_of(expected) != words_of(actual)) return {};
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        const std::string& want = wanted[index].text;
        const std::string& have = got[index].text;
        // Compared as text, so 1.5 and 1.50 differ here although their values agree.
        if (want == have) continue;
        const double wanted_value = std::strtod(want.c_str(), nullptr);
        const double got_value = std::strtod(have.c_str(), nullptr);
        if (decimals(want) != decimals(have))
            return {HintKind::decimals, "a number of decimals: the exercise prints " + want + " with " +
                                            std::to_string(decimals(want)) + " decimals, your answer " + have +
                                            " with " + std::to_string(decimals(have))};
        const bool whole = want.find_first_of(".E") == std::string::npos;
        if (whole) {
            // 40000 against -25536 differs by 65536, one whole wrap. The side whose value lies
            // outside an Integer's range is the one that did not wrap, and that picks the wording.
            const long difference = std::lround(got_value - wanted_value);
            if (difference != 0 && difference % 65536 == 0)
                return {HintKind::wrap_16bit,
                        std::abs(got_value) > 32767
                            ? "a 16-bit wrap: in the exercise the result wraps at 16 bits (an Integer, "
                              "-32768 to 32767) and gives " + want + ", your answer gives " + have
                            : "a 16-bit wrap: your answer's result wraps at 16 bits (" + have +
                                  "), the exercise's does not (" + want + ")"};
        } else if (wrapped_inside(wanted_value, got_value)) {
            return {HintKind::wrap_16bit_in_real,
                    "a 16-bit wrap inside a real result: the exercise works out its whole numbers as "
                    "Integers (-32768 to 32767), which wrap, before the real result (" + want + " against " +
                        have + ")"};
        } else if (want.find('E') != std::string::npos &&
                   std::abs(got_value - wanted_value) <= 1e-9 * std::abs(wanted_value)) {
            // Only for numbers with an exponent, and only when the values agree to about nine
            // digits: the spelling differs in the last digits alone.
            return {HintKind::double_real, "a real printed from a double: the exercise computes and prints "
                                           "Real48, whose last digits differ from a double's (" + want +
                                               " against " + have + ")"};
        }
        // Only the first number that differs is judged; if no cause fits it, later ones are not
        // tried.
        return {};
    }
    // The same numbers and words: the blanks before a number differ.
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        // Reached only when each pair of numbers has the same text, so the offsets before them are
        // what is left to compare.
        const std::size_t want = blanks_before(expected, wanted[index].at);
        const std::size_t have = blanks_before(actual, got[index].at);
        if (want == have) continue;
        return {HintKind::width, "a width: the exercise writes " + std::to_string(want) + " blank" +
                                     (want == 1 ? "" : "s") + " before " + wanted[index].text + ", your answer " +
                                     std::to_string(have)};
    }
    // Blanks elsewhere, between two words or at the line's end, come here: words_of ignores them.
    return {};
}

// An empty name makes the hint give the number alone, without brackets.
std::string error_name(int number) {
    switch (number) {
        case console::invalid_numeric_format: return "Invalid numeric format";
        case console::division_by_zero: return "Division by zero";
        case console::floating_point_overflow: return "Floating point overflow";
        case console::invalid_floating_point_operation: return "Invalid floating point operation";
        case console::disk_write_error: return "Disk write error";
        default: return "";
    }
}

// The exercise stops with a run-time error where the answer goes on.
Hint run_time_error_hint(const Run& expected, const Run& actual, const std::string& want, std::size_t at) {
    static constexpr std::string_view start = "Runtime error ";
    // Searches from the start of the line that differs, as the difference may lie inside the
    // message. On the first line rfind finds nothing, and npos + 1 wraps to 0, the text's start.
    const std::size_t found = want.find(start, at == 0 ? 0 : want.rfind('\n', at - 1) + 1);
    // The message may have been found on a later line, which does not explain this difference. An
    // answer that exits with the same status has stopped as well, so it gets no such hint.
    if (found == std::string::npos || line_at(want, found) != line_at(want, at) ||
        (actual.end == Run::End::exited && actual.status == expected.status))
        return {};
    // atoi stops at the first byte that is not a digit, so what follows the number does no harm.
    const int number = std::atoi(want.c_str() + found + start.size());
    const std::string name = error_name(number);
    return {HintKind::run_time_error, "the exercise stops here with Runtime error " + std::to_string(number) +
                                          (name.empty() ? "" : " (" + name + ")") + " and exit code " +
                                          std::to_string(expected.status) + "; your answer goes on"};
}

}  // namespace

std::string start_failure_text(int reason) {
    // A number that matches no enumerator falls through the switch to the general text.
    switch (static_cast<Unstarted>(reason)) {
        case Unstarted::missing: return "there is no such file";
        case Unstarted::directory: return "it is a directory, not a program";
        case Unstarted::not_executable: return "it is not executable (chmod +x gives it the right)";
        case Unstarted::no_interpreter_line:
            return "the system cannot start it: a script needs its #! line first (#!/usr/bin/env python3, say)";
        case Unstarted::missing_interpreter: return "the interpreter its #! line names is not there";
        case Unstarted::other: break;
    }
    return "the system could not start it";
}

Hint hint_for(const Run& expected, const Run& actual, Difference difference) {
    switch (difference) {
        case Difference::hang:
            return {HintKind::hang, "a hang: the program was still running at the time limit; at the end of input "
                                    "a read gives nothing more (a loop waiting for more input never ends)"};
        case Difference::crash: return {HintKind::crash, "a crash: the program was ended by a signal"};
        case Difference::output_limit:
            return {HintKind::output_limit, "too much output: the program wrote more than the checker takes"};
        case Difference::memory_limit:
            return {HintKind::memory_limit, "too much memory: the program used more than the checker allows"};
        case Difference::not_started:
            // For a program that never started, status holds the reason and not an exit code.
            return {HintKind::not_started, "the program could not be started: " + start_failure_text(actual.status)};
        case Difference::exit_code:
            return {HintKind::exit_code, "the output agrees (a run-time error line by its number), the exit code "
                                         "does not"};
        case Difference::none: return {};
        case Difference::output: break;
    }
    const std::string want = without_error_locations(expected.output);
    const std::string have = without_error_locations(actual.output);
    // An offset into these two texts, not into the raw outputs.
    const std::size_t at = first_difference(want, have);
    if (at < want.size() && want[at] == '\r' && at < have.size() && have[at] == '\n')
        return {HintKind::lf_for_crlf,
                "LF where CR LF is due: each line ends with CR LF (write_line), yours with LF alone"};
    if (at < want.size() && at < have.size() && static_cast<unsigned char>(want[at]) >= 128 && utf8_lead(have, at))
        return {HintKind::utf8_for_cp866, "UTF-8 where code page 866 is due: the text is written one byte a "
                                          "character, in code page 866 (the \"...\"_cp literals)"};
    // Asked before the closing line: an exercise that stops with an error may not reach its own,
    // and an answer that goes on would then be told only that it has one too many.
    if (Hint stop = run_time_error_hint(expected, actual, want, at); stop.kind != HintKind::none) return stop;
    // Looked for in the whole output, not just where the texts part, so a closing line missing at
    // the end is reported even when an earlier line differs.
    const bool closes = want.find(closing_line) != std::string::npos;
    if (closes != (have.find(closing_line) != std::string::npos))
        return closes ? Hint{HintKind::missing_closing_line,
                             "a missing closing line: the exercise ends with \"Программадан шыгу ушiн Enter бас\" "
                             "on a line of its own and a wait for Enter (closing_prompt)"}
                      : Hint{HintKind::extra_closing_line, "a closing line where the exercise has none"};
    // The texts agree before at, so both lines begin at the same offset and can be compared as a
    // pair.
    return number_hint(line_at(want, at), line_at(have, at));
}

}  // namespace checker

namespace checker {

std::string_view hint_kind_name(HintKind kind) {
    // There is no default, so a compiler can warn about a kind added without a name; the return
    // below is for values outside the enumeration.
    switch (kind) {
        case HintKind::none: return "none";
        case HintKind::hang: return "hang";
        case HintKind::crash: return "crash";
        case HintKind::output_limit: return "output_limit";
        case HintKind::memory_limit: return "memory_limit";
        case HintKind::not_started: return "not_started";
        case HintKind::exit_code: return "exit_code";
        case HintKind::run_time_error: return "run_time_error";
        case HintKind::lf_for_crlf: return "lf_for_crlf";
        case HintKind::utf8_for_cp866: return "utf8_for_cp866";
        case HintKind::missing_closing_line: return "missing_closing_line";
        case HintKind::extra_closing_line: return "extra_closing_line";
        case HintKind::decimals: return "decimals";
        case HintKind::wrap_16bit: return "wrap_16bit";
        case HintKind::wrap_16bit_in_real: return "wrap_16bit_in_real";
        case HintKind::double_real: return "double_real";
        case HintKind::width: return "width";
        case HintKind::default_colours: return "default_colours";
        case HintKind::colour: return "colour";
        case HintKind::line_mode: return "line_mode";
        case HintKind::left_behind: return "left_behind";
    }
    return "none";
}

}  // namespace checker
