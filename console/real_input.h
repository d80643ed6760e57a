#pragma once
// read_real: a real number item from the input stream.
#include "console/real48.h"

namespace console {

// Reads one real number item from the input; an item that is no number
// ends the program with error 106.
Real48 read_real();

}  // namespace console
