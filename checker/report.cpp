/*
 * Turns the results of checks into text for a person, a table or JSON. A report passes when it has
 * no error and no check with a failed case; one helper finds the first such check, which the
 * person's report shows in full and the table names. The sums are worked out from the checks at
 * each call, not stored. The JSON is built from the inside out: a failure goes into its check, the
 * checks into their program, the programs into the whole.
 */
#include "checker/report.h"

#include <algorithm>

namespace checker {

namespace {

std::string plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

const CheckResult* first_failing(const ProgramReport& report) {
    for (const CheckResult& check : report.checks)
        if (check.failed > 0) return &check;
    return nullptr;
}

// A whole output for a person: its line ends as lines (the marked view
// shows a CR where it matters).
std::string indented(std::string text) {
    // What goes is two visible characters, a backslash and an r, before a line end; the line end
    // itself stays. Searching from the front each time also removes doubled ones.
    for (std::size_t at; (at = text.find("\\r\n")) != std::string::npos;) text.erase(at, 2);
    std::string out = "  ";
    for (std::size_t at = 0; at < text.size(); ++at) {
        out += text[at];
        // No indent follows the final line end, or the text would close with a line of blanks. An
        // empty text comes out as two blanks and a line end.
        if (text[at] == '\n' && at + 1 < text.size()) out += "  ";
    }
    if (!out.ends_with('\n')) out += '\n';
    return out;
}

}  // namespace

bool ProgramReport::passed() const { return error.empty() && first_failing(*this) == nullptr; }

int ProgramReport::agreeing() const {
    int count = 0;
    // Failed cases are counted within cases, while skipped and unconfirmed ones stand beside them:
    // 40 cases, 3 of them failed, and 2 skipped give 37 agreeing here and 42 in total().
    for (const CheckResult& check : checks) count += check.cases - check.failed;
    return count;
}

int ProgramReport::total() const {
    int count = 0;
    for (const CheckResult& check : checks) count += check.cases + check.skipped + check.unconfirmed;
    return count;
}

std::string person_report(const ProgramReport& report) {
    std::string text = "console-course check " + report.exercise + " " + report.program + "  (seed " +
                       std::to_string(report.seed) + ")\n";
    if (!report.error.empty()) return text + "✗ " + report.error + "\n";
    std::size_t widest = 0;
    for (const CheckResult& check : report.checks) widest = std::max(widest, check.name.size());
    for (const CheckResult& check : report.checks) {
        // A check with nothing run and something left out gets the dash, as with cases 0 and
        // skipped 12. One agreeing case is enough for the tick, even if others were skipped.
        text += check.failed > 0 ? "✗ " : check.cases == 0 && check.skipped > 0 ? "– " : "✓ ";
        text += check.name + std::string(widest - check.name.size() + 2, ' ');
        if (check.failed == 0) text += plural(check.cases, "case agrees", "cases agree");
        else text += std::to_string(check.failed) + " of " + plural(check.cases, "case differs", "cases differ") +
                     " (" + std::string(difference_name(check.difference)) + ")";
        if (check.slow > 0) text += ", " + std::to_string(check.slow) + " slow (in time when run again alone)";
        if (check.agreed_alone > 0) text += ", " + std::to_string(check.agreed_alone) + " agreed when run again alone";
        if (check.unconfirmed > 0)
            text += ", " + std::to_string(check.unconfirmed) + " more differed beside the others (not run again alone)";
        if (check.skipped > 0) text += ", " + std::to_string(check.skipped) + " left out after a hang";
        text += "\n";
    }
    const CheckResult* failing = first_failing(report);
    if (!failing) return text + "All " + std::to_string(report.agreeing()) + " cases agree with the course's " +
                         report.exercise + ".\n";
    // The optional is read without a test, so a check with failed above 0 must carry its failure;
    // check_screen sets the two together.
    const Failure& failure = *failing->failure;
    text += "\nThe smallest input that differs (" + failing->name + "):\n  " + failure.input + "\n";
    // A failure is placed by line and column, by a spot on a screen, or not at all, and then both
    // outputs are printed whole. The line wins if both places are set.
    if (failure.line > 0 || !failure.where.empty()) {
        const std::string where = failure.line > 0 ? "line " + std::to_string(failure.line) + ", column " +
                                                         std::to_string(failure.column)
                                                   : failure.where;
        text += "Expected (the course's " + report.exercise + "), " + where + ":\n" +
                indented(failure.expected_view);
        text += "Actual:\n" + indented(failure.actual_view);
    } else {
        text += "Expected output:\n" + indented(failure.expected) + "Actual output:\n" + indented(failure.actual);
    }
    // Equal ends are not mentioned; cell_failure counts on this and gives both the same words.
    if (failure.expected_end != failure.actual_end)
        text += "Expected " + failure.expected_end + ", actual " + failure.actual_end + ".\n";
    if (!failure.hint.empty()) text += "Hint: " + failure.hint + ".\n";
    return text;
}

std::string table(const std::vector<ProgramReport>& reports) {
    std::size_t widest = std::string_view("program").size();
    for (const ProgramReport& report : reports) widest = std::max(widest, report.program.size());
    std::string text = "program" + std::string(widest - 7 + 2, ' ') + "agreeing   first failing check\n";
    for (const ProgramReport& report : reports) {
        const CheckResult* failing = first_failing(report);
        std::string count = std::to_string(report.agreeing()) + "/" + std::to_string(report.total());
        // The count is padded to 9 and two blanks follow, which matches the heading's 8 letters
        // and 3 blanks. The max keeps resize from cutting a longer count such as 12345/12345.
        count.resize(std::max<std::size_t>(count.size(), 9), ' ');
        text += report.program + std::string(widest - report.program.size() + 2, ' ') + count + "  ";
        if (!report.error.empty()) text += report.error;
        else if (failing) text += failing->name + (failing->failure && failing->failure->hint_kind != HintKind::none
                                                       ? " (" + std::string(hint_kind_name(failing->failure->hint_kind)) + ")"
                                                       : "");
        else text += "—";
        text += "\n";
    }
    return text;
}

namespace {

// Bytes as a JSON string of the code points 0 to 255, one a byte: a
// script takes them back exactly (in Python, .encode("latin-1")).
std::string as_code_points(const std::string& bytes) {
    // The JSON library's dump throws by default on text that is not valid UTF-8, which a program's
    // raw bytes may well not be.
    std::string text;
    for (const char each : bytes) {
        // Without the cast, a byte from 0x80 up would be negative where char is signed and pass
        // the test as ASCII. 0xE9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and 0xE9 & 0x3F is 0x29.
        const auto byte = static_cast<unsigned char>(each);
        if (byte < 0x80) text += each;
        else text += static_cast<char>(0xC0 | (byte >> 6)), text += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return text;
}

nlohmann::json json_failure(const Failure& failure) {
    nlohmann::json json = {{"input", failure.input},
                           {"input_bytes", as_code_points(failure.input_bytes)},
                           {"expected", failure.expected},
                           {"actual", failure.actual},
                           {"expected_bytes", as_code_points(failure.expected_bytes)},
                           {"actual_bytes", as_code_points(failure.actual_bytes)},
                           {"expected_end", failure.expected_end},
                           {"actual_end", failure.actual_end},
                           {"hint_kind", hint_kind_name(failure.hint_kind)},
                           {"hint", failure.hint}};
    // This key and "where" are present only when set, so a reader of the JSON must test for them.
    if (failure.line > 0) json["first_difference"] = {{"line", failure.line}, {"column", failure.column}};
    if (!failure.where.empty()) json["where"] = failure.where;
    return json;
}

nlohmann::json json_program(const ProgramReport& report) {
    nlohmann::json checks = nlohmann::json::array();
    for (const CheckResult& check : report.checks) {
        nlohmann::json entry = {{"name", check.name},       {"passed", check.failed == 0},
                                {"cases", check.cases},     {"failed", check.failed},
                                {"skipped", check.skipped}, {"slow", check.slow},
                                {"agreed_alone", check.agreed_alone},
                                {"unconfirmed", check.unconfirmed},
                                {"difference", difference_name(check.difference)}};
        if (check.failure) entry["failure"] = json_failure(*check.failure);
        checks.push_back(entry);
    }
    // "cases" is total() here, with skipped and unconfirmed ones, while a check's own "cases"
    // leaves them out: 38 run and 2 skipped show as 38 in the check and add 40 here.
    nlohmann::json json = {{"program", report.program}, {"passed", report.passed()}, {"agreeing", report.agreeing()},
                           {"cases", report.total()},   {"checks", checks}};
    if (!report.error.empty()) json["error"] = report.error;
    return json;
}

}  // namespace

nlohmann::json json_report(const std::vector<ProgramReport>& reports) {
    nlohmann::json programs = nlohmann::json::array();
    int passed = 0;
    for (const ProgramReport& report : reports) {
        programs.push_back(json_program(report));
        passed += report.passed();
    }
    // front() needs at least one report, so the list must not be empty. The exercise and seed of
    // the first are given for the whole.
    const ProgramReport& first = reports.front();
    return {{"version", json_version},
            {"exercise", first.exercise},
            {"seed", first.seed},
            {"summary", {{"programs", reports.size()}, {"passed", passed}, {"failed", reports.size() - passed}}},
            {"programs", programs}};
}

}  // namespace checker
