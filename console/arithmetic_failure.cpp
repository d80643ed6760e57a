// The failure stop of the arithmetic operators.
#include "console/arithmetic_failure.h"

#include "console/ending.h"

namespace console::detail {

void arithmetic_failure(int number) { stop_with_error(number, CONSOLE_CALLER()); }

}  // namespace console::detail
