#pragma once
// What a common slip would explain about a difference, or "".
#include <string>

#include "checker/compare.h"

namespace checker {

std::string hint_for(const Run& expected, const Run& actual, Difference difference);

}  // namespace checker
