// The failure stop of the Real48 operators.
#include "console/real48.h"

#include "console/ending.h"

namespace console::detail {

void real_failure(int number) { stop_with_error(number, CONSOLE_CALLER()); }

}  // namespace console::detail
