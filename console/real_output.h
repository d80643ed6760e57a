#pragma once
// write_real: a real number on the output stream.
#include "console/real48.h"
#include "console/types.h"

namespace console {

// Writes x on the output stream: width 17 and decimals -1 give the default
// scientific form, decimals 0 or more the fixed form; right-aligned in the
// width and never cut.
void write_real(Real48 x, Integer width = 17, Integer decimals = -1);

}  // namespace console
