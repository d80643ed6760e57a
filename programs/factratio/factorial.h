#pragma once
#include "console/types.h"

// 1 * 2 * ... * n kept to its low 16 bits, read as signed: exact up to 7!,
// wrapped above, 0 from 18 on; 1 for every n <= 0.
console::Integer factorial(console::Integer n);
