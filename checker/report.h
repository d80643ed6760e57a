#pragma once
// What a check found, and its two reports: for a person (lines with ✓ or
// ✗, the smallest failing input shown) and for a machine (JSON, one shape
// for one program and for several).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "checker/compare.h"
#include "checker/hints.h"

namespace checker {

// The first failing input of a check, shrunk.
struct Failure {
    std::string input;           // as typed, code page 866 shown as UTF-8
    std::string input_bytes;     // exactly
    std::string expected;        // the course's output, UTF-8
    std::string actual;          // the program's
    std::string expected_bytes;  // exactly
    std::string actual_bytes;
    std::string expected_end;    // "exit code 0"
    std::string actual_end;
    std::string where;           // a screen's: "after the start, row 1, column 1: ..."
    std::size_t line = 0;        // the first difference, from 1; 0 for none in the output
    std::size_t column = 0;
    std::string expected_view;   // the lines up to the difference, marked
    std::string actual_view;
    HintKind hint_kind = HintKind::none;
    std::string hint;            // "" when no common slip explains it
};

struct CheckResult {
    std::string name;
    int cases = 0;
    int failed = 0;
    int skipped = 0;  // left out once a hang had stopped the check
    int slow = 0;     // out of time beside the others, in time alone: agreeing
    int agreed_alone = 0;  // differed beside the others in another way, agreed alone
    int unconfirmed = 0;   // differed beside the others, past the re-runs alone: neither blamed nor agreeing
    Difference difference = Difference::none;
    std::optional<Failure> failure;
};

struct ProgramReport {
    std::string exercise;
    std::string program;
    std::uint64_t seed = 0;
    std::vector<CheckResult> checks;
    std::string error;  // the program could not be checked at all

    bool passed() const;
    int agreeing() const;
    int total() const;
};

std::string person_report(const ProgramReport& report);
// One line per program: the program, its agreeing cases, its first failing check.
std::string table(const std::vector<ProgramReport>& reports);

// The version of the JSON report's shape (report.schema.json).
inline constexpr int json_version = 2;
nlohmann::json json_report(const std::vector<ProgramReport>& reports);

}  // namespace checker
