#include "common/decimal_number.h"

namespace common {

namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
  const auto point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (!all_digits(whole)) return std::nullopt;
  if (point != std::string_view::npos && !all_digits(fraction)) return std::nullopt;

  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  Decimal d;
  d.whole_ = whole;
  d.fraction_ = fraction;
  return d;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // Without leading zeros the longer whole part is the larger one; digit strings of equal
  // length, and fractions without trailing zeros, order as text.
  if (auto c = a.whole_.size() <=> b.whole_.size(); c != 0) return c;
  if (auto c = a.whole_ <=> b.whole_; c != 0) return c;
  return a.fraction_ <=> b.fraction_;
}

}  // namespace common
