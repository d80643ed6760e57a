/*
 * Adds up the per-check counts of a finished ProgramReport and formats it as text for one program,
 * as a row in a table of several, or as JSON. The report is read and never changed, and no state
 * is kept between calls. The text and the table pick the check to show through first_failing,
 * which goes by the order of the checks, and passed() rests on the same search, so they agree on
 * what counts as failing. A non-empty error makes passed() false, ends the text early and takes
 * the failing check's place in the table row.
 */
#include "checker/report.h"

#include <algorithm>

namespace checker {

namespace {

std::string plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The pointer leads into report.checks, so it holds while that vector lives unchanged. Null means
// no check has failed cases, an empty list included.
const CheckResult* first_failing(const ProgramReport& report) {
    for (const CheckResult& check : report.checks)
        if (check.failed > 0) return &check;
    return nullptr;
}

// A whole output for a person: its line ends as lines (the marked view
// shows a CR where it matters).
std::string indented(std::string text) {
    // The text sought is three characters: a backslash, an r and a line feed, that is, a CR
    // already written out visibly. Erasing two of them leaves the line feed in place.
    for (std::size_t at; (at = text.find("\\r\n")) != std::string::npos;) text.erase(at, 2);
    std::string out = "  ";
    for (std::size_t at = 0; at < text.size(); ++at) {
        out += text[at];
        // A final line feed gets no indent after it, so the next heading starts at the margin.
        if (text[at] == '\n' && at + 1 < text.size()) out += "  ";
    }
    if (!out.ends_with('\n')) out += '\n';
    return out;
}

}  // namespace

bool ProgramReport::passed() const { return error.empty() && first_failing(*this) == nullptr; }

int ProgramReport::agreeing() const {
    int count = 0;
    for (const CheckResult& check : checks) count += check.cases - check.failed;
    return count;
}

// Skipped cases count here but not in agreeing(): 10 cases with 2 failed and 3 more skipped give 8
// of 13.
int ProgramReport::total() const {
    int count = 0;
    for (const CheckResult& check : checks) count += check.cases + check.skipped;
    return count;
}

std::string person_report(const ProgramReport& report) {
    std::string text = "console-course check " + report.exercise + " " + report.program + "  (seed " +
                       std::to_string(report.seed) + ")\n";
    if (!report.error.empty()) return text + "✗ " + report.error + "\n";
    std::size_t widest = 0;
    for (const CheckResult& check : report.checks) widest = std::max(widest, check.name.size());
    for (const CheckResult& check : report.checks) {
        text += check.failed == 0 ? "✓ " : "✗ ";
        text += check.name + std::string(widest - check.name.size() + 2, ' ');
        if (check.failed == 0) text += plural(check.cases, "case agrees", "cases agree");
        else text += std::to_string(check.failed) + " of " + plural(check.cases, "case differs", "cases differ") +
                     " (" + check.difference + ")";
        if (check.skipped > 0) text += ", " + std::to_string(check.skipped) + " left out after hangs";
        text += "\n";
    }
    const CheckResult* failing = first_failing(report);
    if (!failing) return text + "All " + std::to_string(report.agreeing()) + " cases agree with the course's " +
                         report.exercise + ".\n";
    // A check with failed above 0 must carry its failure by now, as the optional is dereferenced
    // untested.
    const Failure& failure = *failing->failure;
    text += "\nThe smallest input that differs (" + failing->name + "):\n  " + (failure.input.empty() ? "(nothing typed)" : failure.input) + "\n";
    // With a place known, the marked views are shown; without one, the whole outputs.
    if (!failure.where.empty()) {
        text += "Expected (the course's " + report.exercise + "), " + failure.where + ":\n" +
                indented(failure.expected_view);
        text += "Actual:\n" + indented(failure.actual_view);
    } else {
        text += "Expected output:\n" + indented(failure.expected) + "Actual output:\n" + indented(failure.actual);
    }
    if (failure.expected_end != failure.actual_end)
        text += "Expected " + failure.expected_end + ", actual " + failure.actual_end + ".\n";
    if (!failure.hint.empty()) text += "Hint: " + failure.hint + ".\n";
    return text;
}

std::string table(const std::vector<ProgramReport>& reports) {
    // Starting from the heading's 7 characters keeps the unsigned widest - 7 below from wrapping
    // when the program names are shorter.
    std::size_t widest = std::string_view("program").size();
    for (const ProgramReport& report : reports) widest = std::max(widest, report.program.size());
    std::string text = "program" + std::string(widest - 7 + 2, ' ') + "agreeing   first failing check\n";
    for (const ProgramReport& report : reports) {
        const CheckResult* failing = first_failing(report);
        std::string count = std::to_string(report.agreeing()) + "/" + std::to_string(report.total());
        // 9 characters and the two spaces after them match "agreeing" with its three. The max
        // stops resize from cutting a longer count.
        count.resize(std::max<std::size_t>(count.size(), 9), ' ');
        text += report.program + std::string(widest - report.program.size() + 2, ' ') + count + "  ";
        // The hint is cut at its first colon, so "a hang: the program..." shows as "a hang";
        // without a colon it stays whole.
        if (!report.error.empty()) text += report.error;
        else if (failing) text += failing->name + (failing->failure && !failing->failure->hint.empty()
                                                       ? " (" + failing->failure->hint.substr(0, failing->failure->hint.find(':')) + ")"
                                                       : "");
        else text += "—";
        text += "\n";
    }
    return text;
}

nlohmann::json json_report(const ProgramReport& report) {
    nlohmann::json checks = nlohmann::json::array();
    for (const CheckResult& check : report.checks) {
        nlohmann::json entry = {{"name", check.name},
                                {"passed", check.failed == 0},
                                {"cases", check.cases},
                                {"failed", check.failed},
                                {"skipped", check.skipped}};
        // These keys exist just for a check with a failure, so a reader must test for them.
        if (check.failure) {
            const Failure& failure = *check.failure;
            entry["difference"] = check.difference;
            entry["input"] = failure.input;
            entry["expected"] = failure.expected;
            entry["actual"] = failure.actual;
            entry["expected_end"] = failure.expected_end;
            entry["actual_end"] = failure.actual_end;
            entry["where"] = failure.where;
            entry["hint"] = failure.hint;
        }
        checks.push_back(entry);
    }
    // "cases" here includes the skipped ones, unlike "cases" within a check.
    nlohmann::json json = {{"exercise", report.exercise}, {"program", report.program}, {"seed", report.seed},
                           {"passed", report.passed()},   {"agreeing", report.agreeing()},
                           {"cases", report.total()},     {"checks", checks}};
    if (!report.error.empty()) json["error"] = report.error;
    return json;
}

}  // namespace checker
