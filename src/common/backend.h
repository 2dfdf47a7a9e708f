#pragma once
// What the app's requests and links go through: the deployment settings, the HTTP client and
// the socket factory. One per running app, engine.shared<common::Backend>(); the app (or a
// test) fills it at start:
//
//   auto& backend = engine.shared<common::Backend>();
//   backend.settings = *load.settings;
//   backend.http = std::make_shared<net::BeastHttpClient>(net, options);
//   backend.make_socket = [&net, url](const std::string& nsp) {
//     return net::make_own_socket(net, url, nsp);
//   };
//
// A component opens its own link and closes it with itself:
//
//   socket_ = common::open_socket(engine(), "/rummy");   // null: no server configured
//   if (socket_) { socket_->on_connect(...); socket_->open(); }
//
// Until an HTTP client is set, every request fails as a connection error.

#include <functional>
#include <memory>
#include <string>

#include "common/deployment_settings.h"
#include "engine/engine.h"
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

// A socket from the app's factory, or null when there is none.
inline std::unique_ptr<net::SocketIo> open_socket(engine::Engine& engine,
                                                  const std::string& namespace_name) {
  auto& backend = engine.shared<Backend>();
  if (!backend.make_socket) return nullptr;
  return backend.make_socket(namespace_name);
}

}  // namespace common
