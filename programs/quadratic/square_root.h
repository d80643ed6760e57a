#pragma once
#include "console/console.h"

// The square root of v >= 0 by Newton's iteration in Real48 arithmetic;
// a negative v stops the program with error 207.
console::Real48 square_root(console::Real48 v);
