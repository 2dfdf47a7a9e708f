#pragma once
// Deployment settings for an app that must reach no server: every address is a loopback port
// nothing listens on, so only a scripted client or a recording answers.

#include <string>

#include "common/deployment_settings.h"

namespace test_support {

inline common::DeploymentSettings offline_settings(std::string api_access_token) {
  common::DeploymentSettings s;
  s.api_base = "http://127.0.0.1:9/";
  s.socket_url = "http://127.0.0.1:9";
  s.website_url = "http://127.0.0.1:9/";
  s.api_access_token = std::move(api_access_token);
  s.allow_plain_http = true;
  return s;
}

}  // namespace test_support
