#pragma once
// The programs of the course, in the catalog's order, as the build read
// them: a test that loops over them covers a new exercise by itself.
#include <string>
#include <vector>

namespace testing_support {

std::vector<std::string> catalog_programs();
// The programs that draw on the terminal (the catalog's kind "screen").
std::vector<std::string> screen_programs();

}  // namespace testing_support
