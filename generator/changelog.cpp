/*
 * Turns the first trailer line of a Debian changelog, read from the top, into a YYYY-MM-DD date,
 * and throws when no usable one is found.
 */
#include "changelog.h"

#include <fstream>
#include <regex>
#include <stdexcept>

namespace generator {

std::string release_date(const std::string& changelog_path) {
    static const std::regex trailer(R"(^ -- .*  [A-Z][a-z]{2}, +(\d{1,2}) ([A-Z][a-z]{2}) (\d{4}) .*)");
    static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    std::ifstream in(changelog_path);
    for (std::string line; std::getline(in, line);) {
        std::smatch date;
        if (!std::regex_match(line, date, trailer)) continue;
        const auto month = months.find(date[2].str());
        // months holds three letters a month: Mar stands at 6, and 6 / 3 + 1 gives 3, written 03.
        if (month == std::string::npos || month % 3 != 0) break;
        const auto two_digits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
        return date[3].str() + "-" + two_digits(static_cast<int>(month / 3 + 1)) + "-" + two_digits(std::stoi(date[1]));
    }
    throw std::runtime_error(changelog_path + ": no entry with a date");
}

}  // namespace generator
