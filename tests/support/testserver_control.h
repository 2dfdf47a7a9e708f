#pragma once
// Blocking access to the test server's control port, for integration tests only.
//   auto server = testing_support::TestServer::from_env();   // empty when not configured
//   server->post("/refuse", R"({"nsp":"/locked","message":"not allowed"})");
// The addresses come from RUMMY_TESTSERVER_URL and RUMMY_TESTSERVER_CONTROL, which the test
// script sets after starting the server; a test skips when they are missing.

#include <optional>
#include <string>

#include "common/deployment_settings.h"

namespace testing_support {

struct ControlReply {
  int status = 0;    // 0 when the request could not be made at all
  std::string body;
};

// One blocking HTTP/1.1 exchange with 127.0.0.1:port (a fresh connection each time).
ControlReply http_request(const std::string& method, const std::string& host,
                          const std::string& port, const std::string& target,
                          const std::string& body = "");

class TestServer {
 public:
  // Empty when either environment variable is unset or not an http://host:port address.
  static std::optional<TestServer> from_env();

  const std::string& url() const { return url_; }  // http://127.0.0.1:PORT
  // The silenceable relay in front of url() (RUMMY_TESTSERVER_RELAY); empty when unset.
  const std::string& relay_url() const { return relay_url_; }

  // What an app needs to speak to this server: its REST and socket addresses over plain
  // http and the suite's API access token.
  common::DeploymentSettings app_settings() const;

  ControlReply get(const std::string& path) const;
  ControlReply post(const std::string& path, const std::string& json = "{}") const;

 private:
  std::string url_;
  std::string relay_url_;
  std::string control_host_;
  std::string control_port_;
};

}  // namespace testing_support
