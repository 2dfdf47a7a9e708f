/*
 * Feeds parse_http_url tables of addresses: accepted ones must split into tls, host, port and
 * request target, refused ones must give an empty optional.
 */
#include "net/http_url.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(HttpUrl, SplitsAddressesAndKeepsThePathAsWritten) {
  struct Case {
    const char* url;
    bool tls;
    const char* host;
    const char* port;
    const char* target;
  };
  // Without a port, 443 goes with https and 80 with http. A query right after the host gets a "/"
  // before it, and an existing escape such as %41 is not escaped again.
  const Case cases[] = {
      {"http://127.0.0.1:8080/api/User/login", false, "127.0.0.1", "8080", "/api/User/login"},
      {"https://127.0.0.1/api//User/profile", true, "127.0.0.1", "443", "/api//User/profile"},
      {"HTTP://localhost", false, "localhost", "80", "/"},
      {"http://127.0.0.1:9?a=1&b=2", false, "127.0.0.1", "9", "/?a=1&b=2"},
      {"http://127.0.0.1:9/x#frag", false, "127.0.0.1", "9", "/x"},
      {"http://[::1]:81/p", false, "::1", "81", "/p"},
      {"http://h/api/Plan", false, "h", "80", "/api/Plan"},
      // Picture names come from replies: what cannot stand in a request line is escaped.
      {"http://h/data/post/my pic.png", false, "h", "80", "/data/post/my%20pic.png"},
      {"http://h/a\r\nX: y", false, "h", "80", "/a%0D%0AX:%20y"},
      {"http://h/\xC3\xA9%41", false, "h", "80", "/%C3%A9%41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto u = parse_http_url(c.url);
    // Stops this test on an empty optional, since the lines below dereference it.
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->tls, c.tls);
    EXPECT_EQ(u->host, c.host);
    EXPECT_EQ(u->port, c.port);
    EXPECT_EQ(u->target, c.target);
  }
}

TEST(HttpUrl, RefusesWhatIsNotAnHttpAddress) {
  // The port rows mark the range: 0 and 65536 lie just outside 1 to 65535.
  for (const char* url : {"", "127.0.0.1/api", "ftp://h/x", "http://", "http:///x", "http://h:x/",
                          "http://h:0/", "http://h:65536/", "http://user:pw@h/", "http://[::1/"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(parse_http_url(url).has_value());
  }
}

}  // namespace
}  // namespace net
