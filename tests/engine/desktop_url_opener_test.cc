/*
 * Checks which addresses the desktop opener passes on, and how a program launch is reported. The
 * opener takes its launcher as a function, so the first test records addresses and starts nothing,
 * while the second calls the real launch function with harmless program names.
 */
#include "engine/desktop_url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

TEST(DesktopUrlOpenerTest, OpensOnlyWebShareAndPaymentAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case, in accepted and refused rows alike. Web
  // addresses need "//" and a host, whereas mailto and sms are accepted without either.
  const Case cases[] = {
      {"https://www.example.test/privacy-policy", true},
      {"HTTP://127.0.0.1:8080/", true},
      {"https://user@pay.example.test/checkout?id=7#top", true},
      {"upi://pay?pa=merchant@bank&am=100.00&cu=INR", true},
      {"mailto:?subject=Check+out+this+app%21&body=I+found", true},
      {"sms:?body=Check+out+this+awesome+game%21", true},
      {"file:///etc/passwd", false},
      {"FILE:///home/player/.ssh/id_rsa", false},
      {"content://com.android.providers/media/1", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"javascript:alert(1)", false},
      {"data:text/html;base64,PHNjcmlwdD4=", false},
      {"ftp://example.test/x", false},
      {"phonepe://pay?pa=x@bank", false},
      {"https://", false},                         // no host
      {"https:///etc/passwd", false},              // no host
      {"http:example.test", false},                // no "//"
      {"https://pay.example.test/a b", false},     // a blank would split the argument
      {"https://pay.example.test/\nfile:///x", false},
      {"--help", false},                           // never an option to the opener
      {"/usr/bin/xterm", false},
      {"", false},
  };
  std::vector<std::string> launched;
  // Stands in for the desktop's launcher. A default UrlOpenResult converts to true, so an address
  // that gets this far counts as opened.
  DesktopUrlOpener opener([&](const std::string& url) {
    launched.push_back(url);
    return UrlOpenResult{};
  });
  // Has to exist before the first open_url call, or the lines written for refused addresses would
  // be missed.
  log::Capture capture;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const UrlOpenResult r = opener.open_url(c.url);
    EXPECT_EQ(static_cast<bool>(r), c.opened);
    if (c.opened) {
      expected.push_back(c.url);
    } else {
      EXPECT_EQ(r.kind, UrlOpenResult::Kind::kRefused);
      EXPECT_FALSE(r.message.empty());
    }
  }
  // Comparing whole lists also checks order and spelling: "HTTP" must arrive in upper case, as it
  // was given.
  EXPECT_EQ(launched, expected);  // a refused address never reaches the desktop's opener
  // The share text in a refused address is not written out.
  EXPECT_FALSE(capture.contains("passwd"));
  EXPECT_FALSE(capture.contains("alert"));
}

TEST(DesktopUrlOpenerTest, LauncherReportsAMissingAndAStartedProgram) {
  std::vector<int> children;
  const auto missing = launch_program("rummy-no-such-opener", "https://example.test/", children);
  EXPECT_EQ(missing.kind, UrlOpenResult::Kind::kNoHandler);
  EXPECT_TRUE(children.empty());
  // `true` is the standard utility that ignores its arguments and exits, so the launch succeeds
  // and nothing opens. The child list gains an entry for a started program and none for a missing
  // one.
  const auto started = launch_program("true", "https://example.test/", children);
  EXPECT_EQ(started.kind, UrlOpenResult::Kind::kOpened);
  EXPECT_EQ(children.size(), 1u);
}

}  // namespace
}  // namespace engine
