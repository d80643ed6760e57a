// The interrupt key (SIGINT) ends a program at its next read or write with
// exit code 255, its waiting output still passed on; an ignored key stays ignored.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/console/driver.h"

namespace {

testing_support::ProcessResult drive_with_interrupt(
    bool ignored, std::vector<std::string> commands = {"text=abc", "int", "text=never"}) {
    testing_support::ProcessOptions options;
    options.input = "5\r\n";
    options.input_from_file = true;  // always ready: no wait would block
    options.interrupt_pending = true;
    options.interrupt_ignored = ignored;
    options.arguments = std::move(commands);
    return testing_support::run_program(CONSOLE_DRIVER, options);
}

TEST(Interrupt, KeyPendingAtAReadyReadEndsWith255AfterTheWaitingOutput) {
    const auto result = drive_with_interrupt(false);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 255);
    EXPECT_EQ(result.output, "abc");
}

TEST(Interrupt, KeyAtAWriteStillPassesTheBufferBeingWritten) {
    // 200 bytes to a pipe: the key interrupts the pass of the full first
    // buffer, which still goes out; the operation itself is not resumed.
    const auto result = drive_with_interrupt(false, {"text=" + std::string(200, 'w'), "text=never"});
    EXPECT_EQ(result.exit_code, 255);
    EXPECT_EQ(result.output, std::string(128, 'w'));
}

TEST(Interrupt, KeyIgnoredFromTheStartStaysIgnored) {
    const auto result = drive_with_interrupt(true);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "abc5|never");
}

}  // namespace
