#pragma once
// What the app's requests go through: the deployment settings and the HTTP client. One per
// running app, engine.shared<common::Backend>(); the app (or a test) fills it at start:
//
//   auto& backend = engine.shared<common::Backend>();
//   backend.settings = *load.settings;
//   backend.http = std::make_shared<net::BeastHttpClient>(net, options);
//
// Until an HTTP client is set, every request fails as a connection error.

#include <functional>
#include <memory>
#include <string>

#include "common/deployment_settings.h"
#include "net/http_client.h"
#include "net/socket_io.h"

namespace common {

struct Backend {
  DeploymentSettings settings;
  std::shared_ptr<net::HttpClient> http;  // may be null

  // Opens a socket on `namespace_name` of the deployment's Socket.IO server; null when
  // none is configured. The app sets the real one; tests set one that makes fakes.
  // The caller owns the socket and closes/destroys it with its component.
  std::function<std::unique_ptr<net::SocketIo>(const std::string& namespace_name)> make_socket;
};

}  // namespace common
