// Money texts read with one strict grammar and compared exactly, as the balance rules need.
#include "common/decimal_number.h"

#include <gtest/gtest.h>

namespace {

using common::Decimal;

TEST(DecimalTest, ComparesTheNumbersTheTextsSpell) {
  struct Case {
    const char* a;
    const char* b;
    int expected;  // sign of a - b
  } cases[] = {
      {"100.1", "100.1", 0},       // a 32-bit float reads the wallet side as less
      {"100.10", "100.1", 0},      // trailing zeros
      {"0100", "100", 0},          // leading zeros
      {"0", "0.000", 0},
      {"100.09", "100.1", -1},     // one hundredth short
      {"99.99", "100", -1},
      {"100", "100.01", -1},
      {"1000", "999.99", 1},       // a longer whole part wins over any fraction
      {"0.5", "0.05", 1},
      {"0.1", "0.12", -1},         // a fraction that is a prefix of the other
      {"16777217", "16777216", 1},  // beyond a float's exact integers
      {"12345678901234567890.5", "12345678901234567890.49", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    auto a = Decimal::parse(c.a);
    auto b = Decimal::parse(c.b);
    ASSERT_TRUE(a && b);
    const auto order = *a <=> *b;
    EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), c.expected);
    EXPECT_EQ(*a == *b, c.expected == 0);
  }
}

TEST(DecimalTest, RefusesTextThatIsNotAPlainDecimal) {
  for (const char* text : {"", ".", "5.", ".5", "-5", "+5", " 5", "5 ", "1e2", "1,000", "1.2.3",
                           "abc", "NaN", "inf", "0x10", "５"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Decimal::parse(text).has_value());
  }
}

}  // namespace
