// When the terminal is told: held between operations, sent in one write at
// each wait and at the end, and at an operation that finds the oldest unsent
// change 20 ms old; after forgetting, every cell again.
#include "screen/update_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screen::Cell;
using screen::Grid;
using screen::Position;
using screen::UpdateSender;

class SenderTest : public ::testing::Test {
protected:
    // One screen operation at `time_ms`: `text` written at (column, 1), the cursor after it.
    void operation(std::int64_t time_ms, int column, const std::string& text) {
        now_ms = time_ms;
        for (std::size_t i = 0; i < text.size(); ++i)
            grid.set(column + static_cast<int>(i), 1, Cell{static_cast<std::uint8_t>(text[i]), 0x07});
        sender.operation_done(grid, Position{column + static_cast<int>(text.size()), 1});
    }

    std::int64_t now_ms = 0;
    std::vector<std::string> writes;
    Grid grid{10, 3};
    UpdateSender sender{[this] { return now_ms; },
                        [this](const std::string& bytes) { writes.push_back(bytes); }};
};

TEST_F(SenderTest, OperationsAreHeldUntilTheOldestUnsentChangeIs20MsOld) {
    operation(1000, 1, "a");
    operation(1010, 2, "b");
    operation(1019, 3, "c");
    EXPECT_TRUE(writes.empty()) << "the oldest change is 19 ms old";
    operation(1020, 4, "d");
    ASSERT_EQ(writes.size(), 1u) << "one write for all four operations";
    EXPECT_EQ(writes[0], "\x1b[H\x1b[0;37;40mabcd");
    // The clock starts again with the next change, not with the last send.
    operation(1030, 5, "e");
    operation(1049, 6, "f");
    EXPECT_EQ(writes.size(), 1u);
    operation(1050, 7, "g");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1], "efg");
}

TEST_F(SenderTest, ASendShowsEveryChangeInOneWriteAndNothingWhenNothingChanged) {
    operation(0, 1, "ab");
    operation(1, 5, "c");
    sender.bell();
    sender.send(grid, Position{1, 2});
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], "\x1b[H\x1b[0;37;40mab\x1b[2Cc\r\n\a") << "the bell after the picture";
    sender.send(grid, Position{1, 2});
    EXPECT_EQ(writes.size(), 1u);
    // Sent changes are not old ones: the next operation starts the clock anew.
    operation(100, 1, "x");
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(SenderTest, AfterForgettingTheNextSendRepaintsEverything) {
    operation(0, 1, "ab");
    sender.send(grid, Position{3, 1});
    sender.forget_shown();
    EXPECT_EQ(writes.size(), 1u) << "forgetting sends nothing by itself";
    sender.send(grid, Position{3, 1});
    ASSERT_EQ(writes.size(), 2u);
    const std::string blanks(10, ' ');
    EXPECT_EQ(writes[1],
              "\x1b[H\x1b[0;37;40mab" + blanks.substr(2) + "\r\n" + blanks + "\r\n" + blanks + "\x1b[1;3H");
    // A repaint forgets and sends the last picture given, at once.
    sender.repaint();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[2], writes[1]);
}

}  // namespace
