/*
 * Reads the device's local time or steps a hand-set one, keeping the reading in now_ until the
 * next sample. Date arithmetic goes through a count of days, so month lengths and leap years come
 * from std::chrono. The manual clock gathers frame steps in carry_ and moves now_ by whole
 * seconds.
 */
#include "engine/wall_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

using Days = std::chrono::days;

LocalDateTime from_days(Days days, long long seconds_of_day) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{days}};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(seconds_of_day / 3600),
          static_cast<int>(seconds_of_day / 60 % 60),
          static_cast<int>(seconds_of_day % 60)};
}

}  // namespace

std::string LocalDateTime::text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

LocalDateTime LocalDateTime::plus_seconds(long long seconds) const {
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  long long total = static_cast<long long>(hour) * 3600 + minute * 60 + second + seconds;
  long long day_shift = total / 86400;
  total %= 86400;
  // Division rounds toward zero, so a negative remainder borrows a day: 2024-01-01 00:00:10 minus
  // 20 s gives total -10, which becomes 86390 on the day before, 2023-12-31 23:59:50.
  if (total < 0) {
    total += 86400;
    --day_shift;
  }
  const Days days = std::chrono::sys_days{ymd}.time_since_epoch() + Days{day_shift};
  return from_days(days, total);
}

SystemWallClock::SystemWallClock() { sample(0); }

void SystemWallClock::sample(double) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&t, &local)) return;  // keeps the last reading
  now_ = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

void ManualWallClock::sample(double dt) {
  // Written this way round so that a NaN step is refused too and cannot stick in carry_.
  if (!(dt > 0)) return;
  carry_ += dt;
  // A tiny rounding error must not drop a second: 60 frames of 1/60 s make one second.
  const double seconds = std::floor(carry_ + 1e-9);
  if (seconds >= 1) {
    now_ = now_.plus_seconds(static_cast<long long>(seconds));
    // The rounding allowance can leave carry_ a hair below zero; later steps make that up.
    carry_ -= seconds;
  }
}

}  // namespace engine
