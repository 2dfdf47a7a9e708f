/*
 * Pins how form fields become a request body: letters, digits and *-._ pass unchanged, a space
 * becomes +, and the other bytes tried become % and two upper-case hex digits. Fields are joined
 * by & in the order given.
 */
#include "net/form_encoding.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(FormEncoding, EscapesEachValueSoItStaysOneValue) {
  struct Case {
    std::string value;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"abcXYZ019", "abcXYZ019"},
      {"*-._", "*-._"},
      {"a b", "a+b"},
      {"a+b", "a%2Bb"},
      {"a&b=c", "a%26b%3Dc"},
      {"100%", "100%25"},
      {"~/?#[]@!$'(),;", "%7E%2F%3F%23%5B%5D%40%21%24%27%28%29%2C%3B"},
      {"\r\n\t", "%0D%0A%09"},
      {std::string("a\0b", 3), "a%00b"},
      {"\xC3\xA9\xE2\x82\xB9", "%C3%A9%E2%82%B9"},  // é₹ as UTF-8
      {"\xFF", "%FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(form_escape(c.value), c.expected);
  }
}

TEST(FormEncoding, KeepsFieldOrderAndEscapesNamesToo) {
  EXPECT_EQ(form_encode({}), "");
  EXPECT_EQ(form_encode({{"user_id", "7"}}), "user_id=7");
  EXPECT_EQ(form_encode({{"z", "1"}, {"a", "2"}, {"m", ""}}), "z=1&a=2&m=");
  // An empty name with an empty value still yields a bare "=", so the field keeps its place.
  EXPECT_EQ(form_encode({{"a b", "x&y"}, {"", ""}, {"c=d", "+"}}), "a+b=x%26y&=&c%3Dd=%2B");
  // A repeated name is sent twice, in place.
  EXPECT_EQ(form_encode({{"k", "1"}, {"j", "2"}, {"k", "3"}}), "k=1&j=2&k=3");
}

}  // namespace
}  // namespace net
