#include <gtest/gtest.h>

#include "net/backoff.h"

namespace net {
namespace {

// One draw at a given attempt count with a fixed random value.
std::int64_t draw(int attempts_before, double r) {
  Backoff b({}, [r] { return r; });
  for (int i = 0; i < attempts_before; ++i) b.next_delay_ms();
  return b.next_delay_ms();
}

TEST(SocketIoBackoff, FixedRandomValuesGiveTheReferenceDelays) {
  struct Case {
    int attempts;
    double r;
    std::int64_t ms;
  };
  const Case cases[] = {
      {0, 0.0, 1000},    // no deviation
      {0, 0.099, 951},   // tenths digit 0: minus, floor(0.099 * 500) = 49
      {0, 0.1, 1050},    // tenths digit 1: plus
      {0, 0.199, 1099},
      {0, 0.2, 900},
      {0, 0.999, 1499},  // the top of the first band
      {0, 0.899, 551},   // the bottom
      {1, 0.0, 2000},
      {1, 0.999, 2999},
      {1, 0.899, 1101},
      {2, 0.0, 4000},
      {2, 0.5, 5000},    // 4000 + 1000, at the clamp
      {2, 0.899, 2202},
      {2, 0.999, 5000},  // clamped
      {3, 0.0, 5000},
      {3, 0.8, 4800},    // the one band below the clamp at attempt 3
      {3, 0.899, 4404},
      {3, 0.79, 5000},
      {4, 0.899, 5000},
      {4, 0.0, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "attempts " << c.attempts << " r " << c.r);
    EXPECT_EQ(draw(c.attempts, c.r), c.ms);
  }
}

TEST(SocketIoBackoff, SaturatesAfterALongOutage) {
  // The reference overflows near attempt 1015 and then returns 0 ms for half the draws.
  for (double r : {0.0, 0.05, 0.25, 0.45, 0.65, 0.85, 0.999}) {
    Backoff b({}, [r] { return r; });
    for (int i = 0; i < 5000; ++i) {
      const auto ms = b.next_delay_ms();
      if (i >= 4) {
        ASSERT_EQ(ms, 5000) << "r " << r << " draw " << i;
      }
    }
  }
}

TEST(SocketIoBackoff, ResetStartsAgainNearOneSecond) {
  Backoff b({}, [] { return 0.0; });
  EXPECT_EQ(b.next_delay_ms(), 1000);
  EXPECT_EQ(b.next_delay_ms(), 2000);
  b.reset();
  EXPECT_EQ(b.next_delay_ms(), 1000);
}

}  // namespace
}  // namespace net
