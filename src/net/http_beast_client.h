#pragma once
// The real HTTP client: Boost.Beast over the shared NetContext, with OpenSSL for https. One
// connection per request (sent with "Connection: close"); every handler runs inside
// NetContext::poll(), so results reach the system on the main thread.
//
// https always verifies the server's certificate chain (the system's trust store plus an
// optional extra CA file) and the host name or IP address. Plain http is refused unless the
// options allow it (the local test server).
//
// A request that meets a time-out ends as a connection error ("connect: timed out",
// "receive: timed out"), like any other lost connection.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "net/http_client.h"
#include "net/net_context.h"

namespace net {

struct HttpOptions {
  // Covers the name lookup, the TCP connect and the TLS handshake.
  std::chrono::milliseconds connect_timeout{10000};
  // Once connected, the longest wait for the next byte to go out or come in. A reply that
  // keeps moving is never cut, however long it takes in all; a server that stalls is.
  std::chrono::milliseconds idle_timeout{30000};
  // The whole exchange; none unless set.
  std::optional<std::chrono::milliseconds> total_timeout;
  // PEM file of one more CA to trust besides the system's (empty: none).
  std::string extra_ca_file;
  bool allow_plain_http = false;
};

class BeastHttpClient final : public HttpClient {
 public:
  BeastHttpClient(NetContext& net, HttpOptions options);
  // Cancels every request still in flight: their callbacks never run.
  ~BeastHttpClient() override;
  BeastHttpClient(const BeastHttpClient&) = delete;
  BeastHttpClient& operator=(const BeastHttpClient&) = delete;

  HttpHandle start_post_form(std::string url, FormFields fields, std::vector<Header> headers,
                             Done done) override;
  HttpHandle start_get(std::string url, Done done) override;

  // Why https cannot be used (the extra CA file did not load), or empty. Every https request
  // then fails with a connection error carrying this text.
  const std::string& tls_setup_error() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
