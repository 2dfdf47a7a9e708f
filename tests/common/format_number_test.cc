#include "common/format_number.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNumber, CoinTextTable) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      // Below 1000 the server's text is shown as it came.
      {"0", "0"},
      {"999", "999"},
      {"999.99", "999.99"},
      {"-1500", "-1500"},
      {"12.50", "12.50"},
      // 1000 to below 10000: always one decimal.
      {"1000", "1.0k"},
      {"1000.00", "1.0k"},
      {"1049", "1.0k"},
      {"1050", "1.1k"},  // a half rounds up, not to even
      {"1250", "1.3k"},
      {"9949", "9.9k"},
      {"9950", "10.0k"},
      {"9999.99", "10.0k"},
      // From 10000: one decimal only when it is not zero.
      {"10000", "10k"},
      {"10049", "10k"},
      {"10050", "10.1k"},
      {"10550", "10.6k"},
      {"99999", "100k"},
      {"1234567", "1234.6k"},
      // Not a plain decimal number: unchanged, never a crash.
      {"", ""},
      {"abc", "abc"},
      {"12k", "12k"},
      {"1,500", "1,500"},
      {"1e4", "1e4"},
      {" 1500", " 1500"},
      {"inf", "inf"},
      {"nan", "nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(common::FormatNumber(c.in), c.out);
  }
}

}  // namespace
