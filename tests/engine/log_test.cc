// The log: levels, captures, and the last guard that keeps secrets out of log lines.

#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::log::redact_secrets;

// Feeds lines to the redactor directly and then through the logging calls, where a capture shows
// what would have been written. A value counts as secret by the key in front of it, in JSON, form
// or header style, and words that merely resemble such a key must come through unchanged.
TEST(LogTest, RedactsSecretValuesAndLeavesOrdinaryText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {R"({"id":"7","token":"abc123","code":200})", R"({"id":"7","token":<redacted>,"code":200})"},
      {R"({"Token" : "x y z"})", R"({"Token" : <redacted>})"},
      {R"({"password":"se\"cret","x":1})", R"({"password":<redacted>,"x":1})"},
      {R"({"password":""})", R"({"password":<redacted>})"},
      {"fcm=&app_version=1&id=9&token=abc123&x=2", "fcm=&app_version=1&id=9&token=<redacted>&x=2"},
      {"mobile=99&password=hunter2", "mobile=99&password=<redacted>"},
      {"Token: 0123456789abcdef", "Token: <redacted>"},
      {"TokenLogIn: ffee", "TokenLogIn: <redacted>"},
      {R"(["add-card","{\"token\":\"abc\",\"id\":3}"])",
       R"(["add-card","{\"token\":<redacted>,\"id\":3}"])"},
      {"Mytoken=abc", "Mytoken=<redacted>"},
      {"RES_Check + Login", "RES_Check + Login"},
      {"RES_Value + {\"code\":200,\"message\":\"ok\"}", "RES_Value + {\"code\":200,\"message\":\"ok\"}"},
      {"bypass=1&compass: north", "bypass=1&compass: north"},
      {"forgot password? try again", "forgot password? try again"},
      {"tokens: 3", "tokens: 3"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(redact_secrets(c.in), c.out);
  }
}

TEST(LogTest, CaptureTakesLinesWithTheirLevelAndRedacted) {
  // Captures nest: the inner one takes the lines while it lives, and its end hands them back to
  // this one.
  engine::log::Capture outer;
  {
    engine::log::Capture inner;
    engine::log::error("token=abc");
    EXPECT_EQ(inner.lines(), (std::vector<std::string>{"error: token=<redacted>"}));
  }
  engine::log::debug("RES_Check + Main");
  engine::log::warning("slow");
  // This exact list shows that the inner error never arrived here; the check for "abc" below could
  // not, since redaction had already removed that text. Debug lines carry no level prefix.
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"RES_Check + Main", "warning: slow"}));
  EXPECT_TRUE(outer.contains("slow"));
  EXPECT_FALSE(outer.contains("abc"));
}

}  // namespace
