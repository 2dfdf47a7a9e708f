/*
 * Finds the test server through environment variables and talks to its control port with blocking
 * HTTP. from_env() checks both addresses and keeps the control one split into host and port; get()
 * and post() pass these to http_request(), which opens a new connection for each call. Failures
 * come back as a reply with status 0, not as exceptions from the network calls.
 */
#include "support/testserver_control.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdlib>

#include "common/secret_values.h"

namespace testing_support {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// "http://127.0.0.1:1234" -> {"127.0.0.1", "1234"}; empty on anything else.
std::optional<std::pair<std::string, std::string>> split_address(const std::string& url) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  std::string rest = url.substr(scheme.size());
  if (auto slash = rest.find('/'); slash != std::string::npos) rest.resize(slash);
  const auto colon = rest.rfind(':');
  if (colon == std::string::npos || colon + 1 == rest.size()) return std::nullopt;
  return std::pair{rest.substr(0, colon), rest.substr(colon + 1)};
}

}  // namespace

ControlReply http_request(const std::string& method, const std::string& host,
                          const std::string& port, const std::string& target,
                          const std::string& body) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  beast::error_code ec;
  asio::ip::tcp::resolver resolver(io);
  const auto endpoints = resolver.resolve(host, port, ec);
  if (ec) return {};
  stream.expires_after(std::chrono::seconds(10));
  stream.connect(endpoints, ec);
  if (ec) return {};

  http::request<http::string_body> req{http::string_to_verb(method), target, 11};
  req.set(http::field::host, host + ":" + port);
  // A POST with an empty body still goes through prepare_payload(), which gives it a
  // Content-Length of 0.
  if (!body.empty() || method == "POST") {
    req.set(http::field::content_type, "application/json");
    req.body() = body;
    req.prepare_payload();
  }
  http::write(stream, req, ec);
  if (ec) return {};
  beast::flat_buffer buffer;
  http::response<http::string_body> res;
  http::read(stream, buffer, res, ec);
  if (ec) return {};
  // The reply is already complete here, so an error from the shutdown is ignored.
  stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  return {static_cast<int>(res.result_int()), res.body()};
}

std::optional<TestServer> TestServer::from_env() {
  const char* url = std::getenv("RUMMY_TESTSERVER_URL");
  const char* control = std::getenv("RUMMY_TESTSERVER_CONTROL");
  // A variable set to an empty string counts as unset.
  if (!url || !control || !*url || !*control) return std::nullopt;
  const auto parts = split_address(control);
  if (!parts || !split_address(url)) return std::nullopt;
  TestServer server;
  server.url_ = url;
  if (const char* relay = std::getenv("RUMMY_TESTSERVER_RELAY")) server.relay_url_ = relay;
  server.control_host_ = parts->first;
  server.control_port_ = parts->second;
  return server;
}

common::DeploymentSettings TestServer::app_settings() const {
  common::DeploymentSettings s;
  // The URL is used as given, so it should come without a trailing slash: the REST and website
  // addresses add one, the socket address does not.
  s.api_base = url_ + "/";
  s.socket_url = url_;
  s.website_url = url_ + "/";
  s.api_access_token = test_values::kApiToken;
  s.allow_plain_http = true;
  return s;
}

ControlReply TestServer::get(const std::string& path) const {
  return http_request("GET", control_host_, control_port_, path);
}

ControlReply TestServer::post(const std::string& path, const std::string& json) const {
  return http_request("POST", control_host_, control_port_, path, json);
}

}  // namespace testing_support
