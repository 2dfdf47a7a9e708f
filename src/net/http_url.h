#pragma once
// Splits an absolute http or https address into the parts a request needs. The target (path
// and query) is kept as written: the REST paths differ by case and by doubled slashes
// ("api//User/profile"), so nothing is normalised. Only bytes that cannot stand in a request
// line (blanks, control bytes, non-ASCII, and " < > \ ^ ` { | }) are sent as %XX.

#include <optional>
#include <string>
#include <string_view>

namespace net {

struct HttpUrl {
  bool tls = false;      // https
  std::string host;      // as written, without brackets
  std::string port;      // explicit port, or "80" / "443"
  std::string target;    // path and query; "/" when the address has no path
};

// Empty for anything that is not http:// or https:// with a host (and a port 1..65535, if
// one is written).
std::optional<HttpUrl> parse_http_url(std::string_view url);

}  // namespace net
