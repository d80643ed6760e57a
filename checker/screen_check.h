#pragma once
// A screen exercise checked: both programs on an 80 x 25 pseudo-terminal,
// their screens compared cell by cell (character and colours) after the
// start and after each key of a check, and what each leaves at its end.
#include "checker/catalog.h"
#include "checker/pool.h"
#include "checker/report.h"
#include "checker/runner.h"
#include "checker/stream_check.h"

namespace checker {

ProgramReport check_screen(const Exercise& exercise, const Settings& settings, Runner& runner, Pool& pool,
                           const std::string& course_program, const std::string& program);

}  // namespace checker
