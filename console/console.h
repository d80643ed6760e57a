#pragma once
// Everything a console program uses.
#include "console/ending.h"
#include "console/input.h"
#include "console/output.h"
#include "console/real48.h"
#include "console/real_constant.h"
#include "console/real_input.h"
#include "console/real_output.h"
#include "console/run_time_errors.h"
#include "console/streams.h"
#include "console/string.h"
#include "console/text.h"
#include "console/types.h"
