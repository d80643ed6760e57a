#pragma once
#include <string>

namespace generator {

// The date of debian/changelog's latest entry (its trailer line), as
// YYYY-MM-DD: the release's date, which every manual page gives.
std::string release_date(const std::string& changelog_path);

}  // namespace generator
