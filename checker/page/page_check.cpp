// The checker in the web page: the same judging as console-course check,
// with a runner whose runs the page makes (Module.runPiped and, on a
// screen, Module.screens: each in a Web Worker, ended at the time limit,
// a pipe's output cut at the output limit). The page
// calls check_in_page once per Check; its runs follow one another, so each
// is a run alone.
#include <emscripten.h>

#include <exception>
#include <string>

#include "checker/catalog.h"
#include "checker/page/page_screen_run.h"
#include "checker/report.h"
#include "checker/screen_check.h"
#include "checker/stream_check.h"

using namespace checker;

namespace {

// A run in the page, its wall-clock time limited to the CPU time a native
// run gets. Its end (a Run::End), its status and output kept in Module.lastRun
// until taken.
EM_ASYNC_JS(int, page_run_piped, (const char* program, const char* input, int size, int limit_ms, int output_limit), {
    const run = await Module.runPiped(UTF8ToString(program), HEAPU8.slice(input, input + size), limit_ms,
                                      output_limit);
    Module.lastRun = run;
    return run.end;
});
EM_JS(int, page_run_status, (), { return Module.lastRun.status; });
EM_JS(int, page_run_output_size, (), { return Module.lastRun.output.length; });
EM_JS(void, page_run_output, (char* buffer), { HEAPU8.set(Module.lastRun.output, buffer); });

class PageRunner : public Runner {
public:
    explicit PageRunner(Limits limits) : limits_(limits) {}

    Run run_piped(const std::string& program, std::string_view input, bool) override {
        Run run;
        run.end = static_cast<Run::End>(page_run_piped(program.c_str(), input.data(), static_cast<int>(input.size()),
                                                       static_cast<int>(limits_.cpu.count()),
                                                       static_cast<int>(output_limit)));
        run.status = page_run_status();
        run.output.resize(static_cast<std::size_t>(page_run_output_size()));
        page_run_output(run.output.data());
        return run;
    }

    ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>& keys, bool) override {
        return run_on_screen_in_page(program, keys, limits_);
    }

private:
    Limits limits_;
};

}  // namespace

// The person's report of the program "yours" held against "course", as
// console-course check writes it for `program`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* check_in_page(const char* catalog, const char* exercise_name,
                                                          const char* program, double seed, int cases) {
    static std::string text;
    try {
        const Exercise exercise = exercise_from_catalog(catalog, exercise_name);
        Settings settings;
        settings.seed = static_cast<std::uint64_t>(seed);
        settings.cases = cases;
        PageRunner runner(settings.limits);
        Pool pool(1);
        ExpectedRuns expected("course", runner);
        ProgramReport report = exercise.screen ? check_screen(exercise, settings, runner, pool, "course", "yours")
                                               : check_stream(exercise, settings, expected, runner, pool, "yours");
        report.program = program;
        text = person_report(report);
    } catch (const std::exception& error) {
        text = std::string("console-course check: ") + error.what() + "\n";
    }
    return text.c_str();
}
