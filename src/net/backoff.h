#pragma once
// Reconnection delays, drawn the way the reference Socket.IO client draws them: the base delay
// doubles per attempt from `min`, one random r in [0, 1) sets both the size of the deviation
// (r * jitter * base) and its sign (the tenths digit of r: even subtracts, odd adds), and the
// result is clamped to `max`. Unlike the reference, the doubling stops once the base is far
// above `max`, so a long outage never overflows into zero delays.
//   Backoff b({}, [] { return 0.0; });
//   b.next_delay_ms();  // 1000, then 2000, 4000, 5000, 5000...

#include <cstdint>
#include <functional>

namespace net {

struct BackoffOptions {
  double min_ms = 1000;
  double max_ms = 5000;
  double jitter = 0.5;
  double factor = 2;
};

class Backoff {
 public:
  using Random = std::function<double()>;  // uniform in [0, 1)

  // A null `random` uses a seeded std::mt19937_64.
  explicit Backoff(BackoffOptions options = {}, Random random = nullptr);

  std::int64_t next_delay_ms();
  void reset() { attempts_ = 0; }
  int attempts() const { return attempts_; }

 private:
  BackoffOptions options_;
  Random random_;
  int attempts_ = 0;
};

}  // namespace net
