/*
 * Checks a program that draws on a screen by running it and the course's program on the same keys
 * and comparing what they show. The exercise's form is turned into key scripts, and each script is
 * one check with one case. The two runs are compared screen by screen, then by how they ended,
 * then by the state they left the terminal in; the first difference found becomes the failure,
 * with its place, views and hint. A difference is reported only if a second pair of runs, made
 * alone, shows one too.
 */
#include "checker/screen_check.h"

#include <random>

#include "checker/compare.h"
#include "checker/hints.h"
#include "checker/shown_text.h"

namespace checker {

namespace {

// The rows shown around a differing cell.
constexpr int rows_around = 2;

// One element of keys is one key, not one byte: a Cyrillic letter is a single element of two UTF-8
// bytes.
struct KeyScript {
    std::string name;
    std::vector<std::string> keys;
};

// Each wait of the exercise (an "enter" of its form) given the same line.
constexpr std::string_view editing_script = "Backspace and Esc in the typed line";

KeyScript at_each_wait(std::string name, const Exercise& exercise, const std::vector<std::string>& line) {
    // With two waits in the form, the line {"1", "2"} gives the keys 1, 2, Enter, 1, 2, Enter. An
    // empty line gives Enter alone at each wait, and a form without waits gives no keys, so that
    // just the start is compared.
    KeyScript script{std::move(name), {}};
    for (const FormItem& item : exercise.form) {
        if (item.kind != ItemKind::enter) continue;
        script.keys.insert(script.keys.end(), line.begin(), line.end());
        script.keys.push_back("\r");
    }
    return script;
}

std::vector<KeyScript> scripts_of(const Exercise& exercise, const Settings& settings) {
    std::vector<KeyScript> scripts = {
        at_each_wait("the start, then Enter at each wait", exercise, {}),
        at_each_wait("a line typed at each wait", exercise, {"1", "2", "a", "b"}),
        at_each_wait(std::string(editing_script), exercise, {"x", "y", "\x7f", "\x1b", "z"}),
        at_each_wait("Cyrillic typed (UTF-8)", exercise, {"й", "Ж"}),
    };
    // Fewer random ones than for a stream: each key waits for the screen.
    std::mt19937_64 engine(settings.seed);
    // Whole division: 200 cases give 5 random scripts, and fewer than 40 give none. The engine
    // starts from the seed, so a run with the same seed and standard library makes the same keys
    // again.
    const int count = settings.cases / 40;
    for (int made = 0; made < count; ++made) {
        std::vector<std::string> line;
        // The length, 0 to 6, is drawn once as the loop starts; each turn then draws one printable
        // ASCII character. The finished line is used at each wait of its script.
        for (int key = std::uniform_int_distribution<int>(0, 6)(engine); key > 0; --key)
            line.push_back(std::string(1, static_cast<char>(std::uniform_int_distribution<int>(' ', '~')(engine))));
        scripts.push_back(at_each_wait("random keys " + std::to_string(made + 1) + " (seed " +
                                           std::to_string(settings.seed) + ")",
                                       exercise, line));
    }
    return scripts;
}

std::string cell_text(const Cell& cell) {
    return "'" + cell.text + "' " + cell.foreground + " on " + cell.background;
}

// Declared ahead of its definition because cell_hint below calls it.
bool same_characters(const Screen& left, const Screen& right);

std::string colours(const Cell& cell) { return cell.foreground + " on " + cell.background; }

// Why a cell differs: its colours alone.
Hint cell_hint(const Screen& want, const Screen& have, const Cell& wanted, const Cell& got, const std::string& place) {
    // Colours are blamed only when the characters of the whole screen agree; if a character
    // differs anywhere, the hint stays empty. Default colours are tested first, as they mean that
    // the program set none for that cell, rather than a wrong one.
    if (same_characters(want, have)) {
        if (got.foreground == "default" || got.background == "default")
            return {HintKind::default_colours, "the terminal's default colours, where the exercise draws " +
                                                   colours(wanted)};
        return {HintKind::colour, "a colour: " + place + " is " + colours(got) + "; the exercise's is " +
                                      colours(wanted)};
    }
    return {};
}

// What a program leaves the terminal in, for a person: "the cursor hidden".
std::string left_behind(const TerminalState& state) {
    std::string text;
    const auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (!state.cursor_visible) add("the cursor hidden");
    if (!state.echo) add("echo off");
    if (!state.canonical) add("the terminal's line mode off");
    if (state.foreground != "default" || state.background != "default")
        add("the colours set to " + state.foreground + " on " + state.background);
    // An empty text means that no part of the state departs from its default, which still has to
    // read as a phrase within the caller's sentence.
    return text.empty() ? "the terminal as it found it" : text;
}

bool same_characters(const Screen& left, const Screen& right) {
    for (int row = 0; row < screen_rows; ++row)
        if (left.row_text(row) != right.row_text(row)) return false;
    return true;
}

std::string rows_view(const Screen& screen, int row, int column) {
    std::string view;
    // The rows are clipped to the screen: row 0 shows rows 1 to 3 as a person counts them, and row
    // 24 shows 23 to 25. The caret line starts with three blanks and a bar, as wide as the row
    // number's prefix, so that the caret stands under the column.
    for (int shown = std::max(0, row - rows_around); shown <= std::min(screen_rows - 1, row + rows_around); ++shown) {
        char number[8];
        // Two digits, a blank, three bytes for the bar in UTF-8 and the final zero make 7, which
        // fits the 8 bytes.
        std::snprintf(number, sizeof number, "%2d │", shown + 1);
        std::string text = screen.row_text(shown);
        // For a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        view += number + text + "\n";
        if (shown == row) view += "   │" + std::string(static_cast<std::size_t>(column), ' ') + "^\n";
    }
    return view;
}


std::string keys_before(const std::vector<std::string>& keys, std::size_t count) {
    std::string typed;
    // count must not exceed the number of keys. Screen n is taken after n keys, so the keys before
    // it are the first n.
    for (std::size_t key = 0; key < count; ++key) typed += keys[key];
    return typed;
}

Failure cell_failure(const KeyScript& script, std::size_t index, const Screen& want, const Screen& have, int row,
                     int column, const Hint& hint) {
    // line stays 0, which makes person_report print where and the two views instead of the
    // outputs.
    Failure failure;
    failure.input = shown_input(keys_before(script.keys, index));
    // Screen 2 follows the second key, keys[1]; screen 0 has no key before it and must not reach
    // keys[index - 1]. Rows and columns count from 0 in the code and from 1 in the text.
    failure.where = (index == 0 ? std::string("after the start")
                                : "after key " + std::to_string(index) + " (" + shown_input(script.keys[index - 1]) + ")") +
                    ", row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ": " +
                    cell_text(want.at(row, column)) + " against " + cell_text(have.at(row, column));
    failure.expected_view = rows_view(want, row, column);
    failure.actual_view = rows_view(have, row, column);
    failure.expected_end = failure.actual_end = "the same";
    failure.hint_kind = hint.kind;
    failure.hint = hint.text;
    return failure;
}

// The first cell of a screen that differs (by
// character alone, when asked).
std::optional<std::pair<int, int>> differing_cell(const Screen& want, const Screen& have, bool characters) {
    for (int row = 0; row < screen_rows; ++row)
        for (int column = 0; column < screen_columns; ++column)
            if (characters ? want.at(row, column).text != have.at(row, column).text
                           : !(want.at(row, column) == have.at(row, column)))
                return std::pair{row, column};
    return std::nullopt;
}

// The first screen and cell where the runs differ, as a failure. In the
// editing check a line read in the terminal's line mode is the likelier
// cause than the colours that differ first.
std::optional<Failure> first_difference(const KeyScript& script, const ScreenRun& expected, const ScreenRun& actual) {
    // Only screens that both runs have can be compared; a run with more or fewer is caught by the
    // count further down.
    const std::size_t screens = std::min(expected.screens.size(), actual.screens.size());
    // The script is recognised by its name, so scripts_of and this test must go on sharing the
    // constant. Only characters are compared here, on screens where the program has line mode on;
    // if they agree, the usual comparison below still follows.
    if (script.name == editing_script) {
        for (std::size_t index = 0; index < screens; ++index) {
            const Screen& want = expected.screens[index];
            const Screen& have = actual.screens[index];
            if (!have.state.canonical) continue;
            if (const auto cell = differing_cell(want, have, true))
                return cell_failure(script, index, want, have, cell->first, cell->second,
                                    {HintKind::line_mode, "the exercise's line editor takes Esc as erasing the line "
                                                          "typed so far; a line read by the terminal's line mode "
                                                          "does not"});
        }
    }
    for (std::size_t index = 0; index < screens; ++index) {
        const Screen& want = expected.screens[index];
        const Screen& have = actual.screens[index];
        // Tested before the cells, since a program that runs on would otherwise be reported as a
        // wrong character or colour. A busy screen with the same cells passes. No single cell is
        // to blame, so the views show the top of the screen.
        if (want.waits && !have.waits && !(want.cells == have.cells)) {
            Failure failure;
            failure.input = shown_input(keys_before(script.keys, index));
            failure.where = index == 0 ? "after the start" : "after key " + std::to_string(index);
            failure.expected_view = rows_view(want, 0, 0);
            failure.actual_view = rows_view(have, 0, 0);
            failure.expected_end = "waits for a key";
            failure.actual_end = "busy, waiting for no key";
            failure.hint_kind = HintKind::hang;
            failure.hint = "a hang: the exercise waits for a key here, your answer runs on without waiting";
            return failure;
        }
        if (const auto cell = differing_cell(want, have, false)) {
            const auto [row, column] = *cell;
            return cell_failure(script, index, want, have, row, column,
                                cell_hint(want, have, want.at(row, column), have.at(row, column),
                                          "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1)));
        }
    }
    // Reached when the shared screens agree. where stays empty, which tells check_screen to class
    // the failure by the ends, and the input is the whole script, as no one key is at fault.
    if (expected.screens.size() != actual.screens.size() || !(expected.end == actual.end)) {
        Failure failure;
        failure.input = shown_input(keys_before(script.keys, script.keys.size()));
        failure.expected_end = end_text(expected.end) + " after " + std::to_string(expected.screens.size()) + " screens";
        failure.actual_end = end_text(actual.end) + " after " + std::to_string(actual.screens.size()) + " screens";
        if (actual.end.end == Run::End::timed_out)
            failure.hint_kind = HintKind::hang,
            failure.hint = "a hang: the program did not wait for a key or end within the time limit";
        else if (actual.end.end == Run::End::not_started)
            failure.hint_kind = HintKind::not_started,
            failure.hint = "the program could not be started: " + start_failure_text(actual.end.status);
        return failure;
    }
    // Compared last, so it is reported only for a program whose screens and end already agree: a
    // cursor left hidden, for example.
    if (!(expected.last.state == actual.last.state)) {
        Failure failure;
        failure.input = shown_input(keys_before(script.keys, script.keys.size()));
        failure.expected_end = "at its end " + left_behind(expected.last.state);
        failure.actual_end = "at its end " + left_behind(actual.last.state);
        failure.hint_kind = HintKind::left_behind;
        failure.hint = "what the program leaves behind: the exercise leaves " + left_behind(expected.last.state) +
                       ", your answer " + left_behind(actual.last.state);
        return failure;
    }
    return std::nullopt;
}

}  // namespace

ProgramReport check_screen(const Exercise& exercise, const Settings& settings, Runner& runner, Pool& pool,
                           const std::string& course_program, const std::string& program) {
    ProgramReport report;
    report.exercise = exercise.name;
    report.program = program;
    report.seed = settings.seed;
    const std::vector<KeyScript> scripts = scripts_of(exercise, settings);
    // Sized before the pool starts: each call then writes just its own element, and the list does
    // not move while references into it are held.
    report.checks.resize(scripts.size());
    pool.for_each(scripts.size(), [&](std::size_t index) {
        const KeyScript& script = scripts[index];
        CheckResult& check = report.checks[index];
        check.name = script.name;
        check.cases = 1;
        ScreenRun expected = runner.run_on_screen(course_program, script.keys, false);
        ScreenRun actual = runner.run_on_screen(program, script.keys, false);
        std::optional<Failure> failure = first_difference(script, expected, actual);
        if (!failure) return;
        // Blamed only if it fails again alone; the course's program out of
        // time even then is the checker's failure. One that then agrees is
        // slow (it was out of time or busy where a wait was due) or unsteady.
        const bool out_of_time = failure->hint_kind == HintKind::hang;
        expected = runner.run_on_screen(course_program, script.keys, true);
        if (expected.end.end == Run::End::timed_out) throw CourseTooSlow();
        actual = runner.run_on_screen(program, script.keys, true);
        // Replaces the first failure, so the report describes the runs made alone. out_of_time had
        // to be read before this, as it decides whether an agreement now counts as slow or as
        // agreed_alone.
        failure = first_difference(script, expected, actual);
        if (!failure) {
            (out_of_time ? check.slow : check.agreed_alone) = 1;
            return;
        }
        check.failed = 1;
        // A failure with a place on the screen is a difference of output; one without a place is
        // classed from how the two runs ended.
        check.difference = failure->where.empty() ? difference(expected.end, actual.end) : Difference::output;
        check.failure = std::move(failure);
    });
    return report;
}

}  // namespace checker
