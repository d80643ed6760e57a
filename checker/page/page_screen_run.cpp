#include "checker/page/page_screen_run.h"

#include <emscripten.h>

#include <algorithm>

#include "checker/emulated_terminal.h"
#include "checker/screen_session.h"

namespace checker {

namespace {

// The page's side of a run (Module.screens, a ScreenRuns of screen-runs.js):
// the next message of the program's worker, kept in Module.screenMessage.
EM_JS(void, page_screen_start, (const char* program), { Module.screens.start(UTF8ToString(program)); });
EM_JS(void, page_screen_type, (const char* keys, int size), { Module.screens.type(HEAPU8.slice(keys, keys + size)); });
EM_JS(void, page_screen_stop, (), { Module.screens.stop(); });
// What came: a Message.
EM_ASYNC_JS(int, page_screen_next, (double timeout_ms), {
    const message = await Module.screens.next(timeout_ms);
    Module.screenMessage = message;
    return message === null ? 0 : 'output' in message ? 1 : 'wait' in message ? 2 : 'end' in message ? 3 : 4;
});
EM_JS(int, page_screen_output_size, (), { return Module.screenMessage.output.length; });
EM_JS(void, page_screen_output, (char* buffer), { HEAPU8.set(Module.screenMessage.output, buffer); });
EM_JS(int, page_screen_typed, (), { return Module.screenMessage.wait; });
EM_JS(int, page_screen_raw, (), { return Module.screenMessage.raw ? 1 : 0; });
EM_JS(int, page_screen_end, (), { return Module.screenMessage.end; });
EM_JS(int, page_screen_status, (), { return Module.screenMessage.status; });

enum class Message { none, output, wait, end, started };

// One run, as a native Session is one: its time limit counts the time the
// checker waits for the program once its worker has started, not the time
// the checker itself takes; the worker's start has the far larger guard.
class PageSession {
public:
    PageSession(const std::string& program, const Limits& limits) : time_left_ms_(limits.cpu.count()) {
        page_screen_start(program.c_str());
        if (next(static_cast<double>(limits.wall().count())) != Message::started) run_out();
        time_left_ms_ = static_cast<double>(limits.cpu.count());
    }
    ~PageSession() { page_screen_stop(); }

    void press(const std::string& keys) { type(keys); }

    // Reads until the program has ended or waits for a key, having taken
    // the last one; false when it ran out of time.
    bool settle() {
        waits_ = false;
        while (!ended_) {
            switch (next(std::min<double>(static_cast<double>(quiet_time.count()), time_left_ms_))) {
                case Message::wait:
                    if (waits_ = waits_for_last_key(); waits_) return true;
                    break;
                case Message::none:
                    if (time_left_ms_ > 0) return true;  // quiet: a program that never waits
                    run_out();
                    break;
                case Message::output:
                case Message::end:
                case Message::started: break;
            }
        }
        return end_.end != Run::End::timed_out;
    }

    // Waits for the end; a program waiting for another key is stopped, and
    // so reported.
    Run finish() {
        while (!ended_) {
            const Message message = next(time_left_ms_);
            if (message == Message::none) run_out();
            if (message == Message::wait && waits_for_last_key()) {
                end_ = Run{Run::End::waiting_for_key, 0, {}};
                ended_ = true;
            }
        }
        page_screen_stop();
        return end_;
    }

    Screen screen() const {
        Screen shown = terminal_.screen();
        shown.waits = waits_;
        shown.state.echo = shown.state.canonical = !raw_;
        return shown;
    }

private:
    Message next(double timeout_ms) {
        const double before = emscripten_get_now();
        const auto message = static_cast<Message>(page_screen_next(std::max(0.0, timeout_ms)));
        time_left_ms_ -= emscripten_get_now() - before;
        if (message == Message::output) {
            std::string output(static_cast<std::size_t>(page_screen_output_size()), '\0');
            page_screen_output(output.data());
            // The terminal's answers (the cursor's place, say) go back to the program.
            if (const std::string answers = terminal_.feed(output); !answers.empty()) type(answers);
        } else if (message == Message::wait) {
            raw_ = page_screen_raw() != 0;
        } else if (message == Message::end) {
            raw_ = page_screen_raw() != 0;
            end_ = Run{static_cast<Run::End>(page_screen_end()), page_screen_status(), {}};
            ended_ = true;
        }
        return message;
    }

    // A wait told after the worker had every key typed so far.
    bool waits_for_last_key() const { return page_screen_typed() == typed_; }

    void type(const std::string& keys) {
        if (ended_) return;
        ++typed_;
        page_screen_type(keys.data(), static_cast<int>(keys.size()));
    }

    void run_out() {
        page_screen_stop();
        end_ = Run{Run::End::timed_out, 0, {}};
        ended_ = true;
    }

    EmulatedTerminal terminal_;
    double time_left_ms_;
    int typed_ = 0;  // key messages sent, the terminal's answers among them
    bool waits_ = false;
    bool raw_ = false;
    bool ended_ = false;
    Run end_;
};

}  // namespace

ScreenRun run_on_screen_in_page(const std::string& program, const std::vector<std::string>& keys,
                                const Limits& limits) {
    PageSession session(program, limits);
    return take_screens(session, keys);
}

}  // namespace checker
