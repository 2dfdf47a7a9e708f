#pragma once
// What the app's requests go through: the deployment settings and the HTTP client. One per
// running app, engine.shared<common::Backend>(); the app (or a test) fills it at start:
//
//   auto& backend = engine.shared<common::Backend>();
//   backend.settings = *load.settings;
//   backend.http = std::make_shared<net::BeastHttpClient>(net, options);
//
// Until an HTTP client is set, every request fails as a connection error.

#include <memory>

#include "common/deployment_settings.h"
#include "net/http_client.h"

namespace common {

struct Backend {
  DeploymentSettings settings;
  std::shared_ptr<net::HttpClient> http;  // may be null
};

}  // namespace common
