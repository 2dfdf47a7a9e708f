#pragma once
// The local date and time ("today" for the daily reward, dates in lists), behind an interface
// so that tests set it by hand. Like the frame clock it is sampled once per frame (step 1 of
// Engine::frame), so every component sees the same "now" within a frame.
//
//   const LocalDateTime today = engine.wall_clock().now().midnight();
//   if (session.lastcollectedrewarddate != today.text()) ...
//
// The engine starts with a ManualWallClock (tests); the app installs the system one:
//
//   engine.set_wall_clock(std::make_shared<engine::SystemWallClock>());
//
// A manual clock advances with the frames it is sampled in, from the time it was set to:
//
//   auto clock = std::make_shared<engine::ManualWallClock>(LocalDateTime{2024, 3, 5, 23, 59, 0});
//   engine.set_wall_clock(clock);
//   run_for(60);   // now() is 2024-03-06 00:00:00

#include <compare>
#include <string>

namespace engine {

// A calendar date and time of day, local time, to the second.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;

  // The same day at 00:00:00.
  LocalDateTime midnight() const { return {year, month, day, 0, 0, 0}; }
  // "yyyy-MM-dd HH:mm:ss", the same whatever the locale.
  std::string text() const;
  // This time `seconds` later (earlier when negative), across days, months and years.
  LocalDateTime plus_seconds(long long seconds) const;

  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Called by the engine once per frame with the frame's time step.
  virtual void sample(double dt) = 0;
  // The time taken at the last sample.
  virtual LocalDateTime now() const = 0;
};

// The device's local time.
class SystemWallClock final : public WallClock {
 public:
  SystemWallClock();
  void sample(double dt) override;
  LocalDateTime now() const override { return now_; }

 private:
  LocalDateTime now_;
};

// Set by hand; each sample moves it on by the frame's time step (whole seconds count, the
// rest is carried to the next sample).
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(LocalDateTime start = {2024, 1, 1, 12, 0, 0}) : now_(start) {}
  void sample(double dt) override;
  LocalDateTime now() const override { return now_; }

  void set(LocalDateTime time) {
    now_ = time;
    carry_ = 0;
  }

 private:
  LocalDateTime now_;
  double carry_ = 0;
};

}  // namespace engine
