/*
 * Builds the deployment settings from an optional JSON file and the environment, and hands them
 * out only when every check passes. Loading from a path reads the file, notes its folder and
 * passes both to the text version, which does the rest. There the order matters: file values
 * first, then environment values over them, then the checks on what won, and last the trailing
 * slashes. The first failure ends the load with an error text and no settings.
 */
#include "common/deployment_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "net/http_url.h"
#include "net/json_record.h"

namespace common {

namespace {

// The settings file as written; every key may be missing.
struct SettingsFile {
  std::string api_base;
  std::string socket_url;
  std::string website_url;
  std::string api_access_token;
  std::string api_access_token_file;
  bool allow_plain_http = false;
  std::string extra_ca_file;
  std::string messaging_share_url;
  std::string social_share_url;
  std::string game_link;
};
RUMMY_RECORD(SettingsFile, api_base, socket_url, website_url, api_access_token,
             api_access_token_file, allow_plain_http, extra_ca_file, messaging_share_url,
             social_share_url, game_link)

std::optional<std::string> read_file(const std::string& path) {
  // Binary mode keeps the bytes as stored. An empty file gives an empty string rather than
  // nullopt, so it later counts as no JSON at all.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// With base_dir "conf", "ca.pem" becomes "conf/ca.pem". An absolute path, an empty name or an
// empty base_dir leaves the name as written; an empty name must stay empty because it means that
// no file is set.
std::string resolve(const std::string& base_dir, const std::string& file) {
  if (file.empty() || file.front() == '/' || base_dir.empty()) return file;
  return base_dir + "/" + file;
}

// Strips blanks at both ends only. A token file usually ends in a line break, which would make the
// token 129 characters long and fail the length check. Blanks inside the text stay and are refused
// later.
std::string trim(std::string text) {
  const char* blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Matches these four spellings exactly; "TRUE", "yes" or an empty value gives nullopt, which the
// caller turns into a load error instead of a silent default.
std::optional<bool> parse_flag(const std::string& text) {
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return std::nullopt;
}

// Empty when `url` may be used; otherwise why not.
std::string check_address(const char* what, const std::string& url, bool allow_plain_http) {
  // The messages carry the setting's description but not the address itself.
  if (url.empty()) return std::string(what) + " is not set";
  std::optional<net::HttpUrl> parsed = net::parse_http_url(url);
  if (!parsed) return std::string(what) + " is not an http or https address";
  if (!parsed->tls && !allow_plain_http)
    return std::string(what) + " uses plain http, which these settings do not allow";
  return {};
}

void end_with_slash(std::string& url) {
  if (!url.empty() && url.back() != '/') url += '/';
}

}  // namespace

// A variable set to nothing returns an empty string, not nullopt, so it still replaces the file's
// value.
std::optional<std::string> process_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// Upper-case digits are refused as well. Surrounding blanks have to be trimmed before this call.
bool is_api_access_token(std::string_view token) {
  if (token.size() != 128) return false;
  for (char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

SettingsLoad deployment_settings_from_text(std::string_view json, const std::string& base_dir,
                                           const EnvLookup& env) {
  SettingsLoad load;
  SettingsFile file;
  // Empty text stands for no settings file: the record keeps its defaults and the environment must
  // supply every required value.
  if (!json.empty()) {
    net::JsonRead<SettingsFile> read = net::json_read<SettingsFile>(json);
    if (!read) {
      load.error = "settings file: " + read.error;
      return load;
    }
    file = std::move(read.value);
  }

  DeploymentSettings s;
  s.api_base = file.api_base;
  s.socket_url = file.socket_url;
  s.website_url = file.website_url;
  s.allow_plain_http = file.allow_plain_http;
  s.messaging_share_url = file.messaging_share_url;
  s.social_share_url = file.social_share_url;
  s.game_link = file.game_link;
  s.extra_ca_file = resolve(base_dir, file.extra_ca_file);
  s.api_access_token = file.api_access_token;
  // A token written in the JSON wins, and the token file is then not opened. The file is read
  // before the environment is looked at, so one that cannot be read ends the load here.
  if (s.api_access_token.empty() && !file.api_access_token_file.empty()) {
    const std::string path = resolve(base_dir, file.api_access_token_file);
    std::optional<std::string> token = read_file(path);
    if (!token) {
      load.error = "the API access token file " + path + " cannot be read";
      return load;
    }
    s.api_access_token = trim(std::move(*token));
  }

  if (auto v = env("RUMMY_API_BASE")) s.api_base = *v;
  if (auto v = env("RUMMY_SOCKET_URL")) s.socket_url = *v;
  if (auto v = env("RUMMY_WEBSITE_URL")) s.website_url = *v;
  if (auto v = env("RUMMY_API_ACCESS_TOKEN")) s.api_access_token = trim(*v);
  // Taken as given, without resolve(): a relative name from the environment does not refer to the
  // settings file's folder.
  if (auto v = env("RUMMY_EXTRA_CA")) s.extra_ca_file = *v;
  if (auto v = env("RUMMY_MESSAGING_SHARE_URL")) s.messaging_share_url = *v;
  if (auto v = env("RUMMY_SOCIAL_SHARE_URL")) s.social_share_url = *v;
  if (auto v = env("RUMMY_GAME_LINK")) s.game_link = *v;
  if (auto v = env("RUMMY_ALLOW_PLAIN_HTTP")) {
    std::optional<bool> flag = parse_flag(*v);
    if (!flag) {
      load.error = "RUMMY_ALLOW_PLAIN_HTTP must be 1, 0, true or false";
      return load;
    }
    s.allow_plain_http = *flag;
  }

  // Runs after the environment so that the winning addresses are judged with the winning plain
  // http flag. The pairs hold pointers into s, so the loop's copies still refer to the real
  // fields.
  for (auto [what, url] : {std::pair{"the REST API base address", &s.api_base},
                           std::pair{"the Socket.IO server address", &s.socket_url},
                           std::pair{"the product web site address", &s.website_url}}) {
    if (std::string why = check_address(what, *url, s.allow_plain_http); !why.empty()) {
      load.error = why;
      return load;
    }
  }
  // The share addresses may be left out (that share then opens nothing), but one that is set
  // must be a web address like the others.
  for (auto [what, url] : {std::pair{"the messaging share address", &s.messaging_share_url},
                           std::pair{"the social share address", &s.social_share_url},
                           std::pair{"the game link", &s.game_link}}) {
    if (url->empty()) continue;
    if (std::string why = check_address(what, *url, s.allow_plain_http); !why.empty()) {
      load.error = why;
      return load;
    }
  }
  if (!is_api_access_token(s.api_access_token)) {
    load.error = "the API access token is missing or not 128 lower-case hexadecimal digits";
    return load;
  }
  // The socket address and the game link are left without an added slash.
  end_with_slash(s.api_base);
  end_with_slash(s.website_url);
  end_with_slash(s.messaging_share_url);
  end_with_slash(s.social_share_url);
  // The only place that fills settings, so ok() is true only after all the checks above.
  load.settings = std::move(s);
  return load;
}

SettingsLoad load_deployment_settings(const std::string& path, const EnvLookup& env) {
  std::string text;
  std::string base_dir;
  if (!path.empty()) {
    std::optional<std::string> read = read_file(path);
    if (!read) {
      SettingsLoad load;
      load.error = "the settings file " + path + " cannot be read";
      return load;
    }
    text = std::move(*read);
    // "conf/app.json" gives the folder "conf"; a bare "app.json" gives ".", the current directory.
    const auto slash = path.rfind('/');
    base_dir = slash == std::string::npos ? "." : path.substr(0, slash);
  }
  return deployment_settings_from_text(text, base_dir, env);
}

}  // namespace common
