/*
 * Checks calendar arithmetic on local date-times and the clocks an engine reads them from. The
 * arithmetic is tested on plain values, while the manual clock is driven through the engine:
 * frames carry it forward, and setting it by hand gives a new start from which later frames count.
 * The system clock is only held to ranges, since its reading differs on every run.
 */
#include "engine/wall_clock.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/engine_fixture.h"

namespace {

using engine::LocalDateTime;

TEST(LocalDateTimeTest, AddsSecondsAcrossDaysMonthsYearsAndLeapDays) {
  struct Case {
    LocalDateTime start;
    long long seconds;
    LocalDateTime expected;
  };
  // The row with -86400 - 60 crosses the leap day backwards: one day before 1 March 00:00:30 is 29
  // February 00:00:30, and a further minute gives 28 February 23:59:30.
  const Case cases[] = {
      {{2024, 3, 5, 23, 59, 59}, 1, {2024, 3, 6, 0, 0, 0}},
      {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},  // leap year
      {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
      {{2024, 12, 31, 23, 0, 0}, 3600, {2025, 1, 1, 0, 0, 0}},
      {{2025, 1, 1, 0, 0, 0}, -1, {2024, 12, 31, 23, 59, 59}},
      {{2024, 3, 1, 0, 0, 30}, -86400 - 60, {2024, 2, 28, 23, 59, 30}},
      {{2024, 6, 15, 8, 30, 0}, 0, {2024, 6, 15, 8, 30, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start.text() + " + " + std::to_string(c.seconds));
    EXPECT_EQ(c.start.plus_seconds(c.seconds), c.expected);
  }
}

TEST(LocalDateTimeTest, TextIsFixedWidthAndMidnightKeepsTheDay) {
  const LocalDateTime t{2024, 3, 5, 14, 7, 9};
  EXPECT_EQ(t.text(), "2024-03-05 14:07:09");
  EXPECT_EQ(t.midnight().text(), "2024-03-05 00:00:00");
  EXPECT_LT(t.midnight(), t);
}

class WallClockTest : public testing_support::EngineTest {};

TEST_F(WallClockTest, ManualClockMovesWithTheFramesAndCrossesMidnight) {
  // The test keeps its own share of the clock, so it can still set the time after the engine has
  // been given it.
  auto clock = std::make_shared<engine::ManualWallClock>(LocalDateTime{2024, 3, 5, 23, 59, 0});
  engine.set_wall_clock(clock);
  EXPECT_EQ(engine.wall_clock().now().text(), "2024-03-05 23:59:00");

  run_for(0.5);  // half a second shows nothing yet
  EXPECT_EQ(engine.wall_clock().now().text(), "2024-03-05 23:59:00");
  // 1/60 has no exact binary form, so a bare sum of the frame times could end just short of the
  // full minute and still show 23:59:59.
  run_for(59.5);  // 60 s of 1/60 s frames: no second lost to rounding
  EXPECT_EQ(engine.wall_clock().now().text(), "2024-03-06 00:00:00");
  EXPECT_NE(engine.wall_clock().now().midnight(), (LocalDateTime{2024, 3, 5}));

  // Set by hand: the new time holds until the next frames move it on.
  clock->set({2025, 1, 1, 9, 0, 0});
  EXPECT_EQ(engine.wall_clock().now().text(), "2025-01-01 09:00:00");
  run_for(2);
  EXPECT_EQ(engine.wall_clock().now().text(), "2025-01-01 09:00:02");
}

TEST_F(WallClockTest, AnEngineStartsOnAManualClockThatOnlyFramesMove) {
  const auto before = engine.wall_clock().now();
  EXPECT_EQ(engine.wall_clock().now(), before);
  run_for(3);
  EXPECT_EQ(engine.wall_clock().now(), before.plus_seconds(3));
  engine.set_wall_clock(nullptr);  // refused: the clock stays
  EXPECT_EQ(engine.wall_clock().now(), before.plus_seconds(3));
}

TEST(SystemWallClockTest, ReadsAPlausibleLocalTime) {
  engine::SystemWallClock clock;
  const auto now = clock.now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_LE(now.hour, 23);
}

}  // namespace
