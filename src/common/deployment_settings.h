#pragma once
// Where this deployment's servers are, and the API access token that every REST request
// carries in its "Token" header. Read once at start from a settings file, with environment
// variables on top; nothing of it lives in the source.
//
//   settings file (JSON):                      environment (wins over the file):
//     "api_base":  "https://api.example/"        RUMMY_API_BASE
//     "socket_url": "https://game.example"       RUMMY_SOCKET_URL
//     "website_url": "https://www.example/"      RUMMY_WEBSITE_URL
//     "api_access_token": "<128 hex digits>"     RUMMY_API_ACCESS_TOKEN
//     "api_access_token_file": "token.txt"       (the token kept out of the JSON)
//     "allow_plain_http": false                  RUMMY_ALLOW_PLAIN_HTTP ("1"/"true"/"0"/"false")
//     "extra_ca_file": "ca.pem"                  RUMMY_EXTRA_CA
//     "messaging_share_url": "https://msg.example/"  RUMMY_MESSAGING_SHARE_URL
//     "social_share_url": "https://social.example/"  RUMMY_SOCIAL_SHARE_URL
//     "game_link": "https://play.example/"       RUMMY_GAME_LINK
//
// Relative file names are taken from the settings file's folder. The token must be exactly 128
// lower-case hexadecimal digits; it is never part of an error text or a log line. An http://
// address is refused unless plain http is allowed (the local test server). The share addresses
// and the game link may be left out (empty), but not set to anything other than a web address.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct DeploymentSettings {
  std::string api_base;     // REST API base address, ending in "/"; requests append "api/..."
  std::string socket_url;   // Socket.IO server address
  std::string website_url;  // product web site, ending in "/"; pages append "privacy-policy"...
  std::string api_access_token;  // secret: never logged or shown
  bool allow_plain_http = false;
  std::string extra_ca_file;  // one more CA to trust for https, or empty
  // The messaging service's web-share address, ending in "/"; shares append "send?text=...".
  std::string messaging_share_url;
  // The social network's address, ending in "/"; shares append "sharer/sharer.php?u=...".
  std::string social_share_url;
  // The game's web address sent in the SMS share text, as written.
  std::string game_link;
};

struct SettingsLoad {
  std::optional<DeploymentSettings> settings;
  std::string error;  // why there are none; never holds the token

  bool ok() const { return settings.has_value(); }
};

// Looks up an environment variable; empty when unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> process_env(const char* name);

// Reads the file at `path` (empty: no file, environment only) and applies the environment.
SettingsLoad load_deployment_settings(const std::string& path, const EnvLookup& env = process_env);

// The same from settings text already read; `base_dir` resolves relative file names.
SettingsLoad deployment_settings_from_text(std::string_view json, const std::string& base_dir,
                                           const EnvLookup& env);

bool is_api_access_token(std::string_view token);

}  // namespace common
