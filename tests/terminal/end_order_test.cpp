// The end's steps run in their written order, whatever the order their hooks
// were registered in, after the program's own objects are destroyed; a hook
// that ends the process at once still has the steps after it run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "terminal/end_order.h"
#include "terminal/process.h"

namespace {

using terminal::EndStep;

void say(const char* text) { std::fputs(text, stderr); }

// Made in the child, after the end's owner: destroyed before the steps run.
struct WritesWhenDestroyed {
    ~WritesWhenDestroyed() { say("destroyed "); }
};

void register_out_of_order() {
    terminal::at_process_end(EndStep::terminal_given_back, [] { say("terminal\n"); });
    terminal::at_process_end(EndStep::output_delivered, [] { say("output "); });
    terminal::at_process_end(EndStep::screen_shown, [] { say("screen "); });
    terminal::at_process_end(EndStep::output_delivered, [] { say("output-again "); });
    static WritesWhenDestroyed object;
}

TEST(EndOrder, StepsRunInTheirOrderAfterTheObjectsAreDestroyed) {
    EXPECT_EXIT(
        {
            register_out_of_order();
            std::exit(3);
        },
        testing::ExitedWithCode(3), "^destroyed screen output output-again terminal\n$");
}

TEST(EndOrder, AnEndAtOnceInsideAStepRunsTheStepsAfterIt) {
    EXPECT_EXIT(
        {
            register_out_of_order();
            terminal::at_process_end(EndStep::screen_shown, [] { terminal::end_process_at_once(28); });
            std::exit(0);
        },
        testing::ExitedWithCode(28), "^destroyed screen output output-again terminal\n$");
}

TEST(EndOrder, AnEndAtOnceDestroysNothingAndRunsEveryStep) {
    EXPECT_EXIT(
        {
            register_out_of_order();
            terminal::end_process_at_once(200);
        },
        testing::ExitedWithCode(200), "^screen output output-again terminal\n$");
}

}  // namespace
