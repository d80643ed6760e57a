#pragma once
// What a check found, and its two reports: for a person (lines with ✓ or
// ✗, the smallest failing input shown) and for a machine (JSON).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace checker {

// The first failing input of a check, shrunk.
struct Failure {
    std::string input;         // as typed, code page 866 shown as UTF-8
    std::string expected;      // the course's output, UTF-8
    std::string actual;        // the program's
    std::string expected_end;  // "exit code 0"
    std::string actual_end;
    std::string where;         // "line 1, column 44"
    std::string expected_view; // the lines up to the difference, marked
    std::string actual_view;
    std::string hint;          // "" when no common slip explains it
};

struct CheckResult {
    std::string name;
    int cases = 0;
    int failed = 0;
    int skipped = 0;  // left out after repeated hangs
    std::string difference;  // what the failing cases show: "output", "hang", ...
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

nlohmann::json json_report(const ProgramReport& report);

}  // namespace checker
