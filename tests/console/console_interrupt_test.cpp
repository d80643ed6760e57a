// The interrupt key (SIGINT) ends a program at its next read or write with
// exit code 255, its waiting output still passed on; an ignored key stays ignored.
#include <gtest/gtest.h>

#include "tests/console/driver.h"

namespace {

testing_support::ProcessResult drive_with_interrupt(bool ignored) {
    testing_support::ProcessOptions options;
    options.input = "5\r\n";
    options.input_from_file = true;  // always ready: no wait would block
    options.interrupt_pending = true;
    options.interrupt_ignored = ignored;
    options.arguments = {"text=abc", "int", "text=never"};
    return testing_support::run_program(CONSOLE_DRIVER, options);
}

TEST(Interrupt, KeyPendingAtAReadyReadEndsWith255AfterTheWaitingOutput) {
    const auto result = drive_with_interrupt(false);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 255);
    EXPECT_EQ(result.output, "abc");
}

TEST(Interrupt, KeyIgnoredFromTheStartStaysIgnored) {
    const auto result = drive_with_interrupt(true);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "abc5|never");
}

}  // namespace
