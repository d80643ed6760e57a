#pragma once
// Program texts: "текст"_cp, UTF-8 in the source made code page 866 bytes
// by the compiler (terminal/cp866_text.h), as the console's own names.
#include "terminal/cp866_text.h"

namespace console {

using terminal::CpText;
using terminal::TextView;
using terminal::operator""_cp;

}  // namespace console
