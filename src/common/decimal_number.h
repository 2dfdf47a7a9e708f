#pragma once
// Money amounts as the server writes them ("100", "100.10", "0.5"), compared exactly. Both
// sides of a balance rule are read with the one grammar here, so a wallet that equals a stake
// compares equal however many digits either carries, and a value that is not a number is
// refused instead of read as something else:
//
//   auto wallet = common::Decimal::parse(session.Wallet);
//   auto boot = common::Decimal::parse(row_boot_value);
//   if (wallet && boot && *wallet >= *boot) join();
//
// The grammar: one or more digits, then optionally a point and one or more digits. No sign,
// blanks, exponent or thousands separators.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace common {

class Decimal {
 public:
  // Zero.
  Decimal() = default;
  // The number `text` spells, or nothing when it does not follow the grammar.
  static std::optional<Decimal> parse(std::string_view text);

  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) = default;

 private:
  std::string whole_;     // without leading zeros: "" is zero
  std::string fraction_;  // without trailing zeros
};

}  // namespace common
