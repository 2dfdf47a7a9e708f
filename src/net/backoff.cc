#include "net/backoff.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace net {

Backoff::Backoff(BackoffOptions options, Random random)
    : options_(options), random_(std::move(random)) {
  if (!random_) {
    random_ = [engine = std::mt19937_64(std::random_device{}())]() mutable {
      return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    };
  }
}

std::int64_t Backoff::next_delay_ms() {
  double base = options_.min_ms;
  // Doubling past twice the clamp cannot change any result: base - jitter * base stays above
  // max for jitter <= 0.5, and the plus branch is clamped anyway.
  for (int i = 0; i < attempts_ && base < 2 * options_.max_ms; ++i) base *= options_.factor;
  if (attempts_ < std::numeric_limits<int>::max()) ++attempts_;

  double r = random_();
  if (!(r >= 0.0 && r < 1.0)) r = 0.0;
  const double dev = std::floor(r * options_.jitter * base);
  const bool minus = static_cast<int>(std::floor(r * 10)) % 2 == 0;
  const double ms = minus ? base - dev : base + dev;
  return static_cast<std::int64_t>(std::min(ms, options_.max_ms));
}

}  // namespace net
