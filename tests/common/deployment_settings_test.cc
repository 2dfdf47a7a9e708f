/*
 * Checks how deployment settings are built from JSON text, environment variables and files beside
 * the settings file, and which inputs are refused. Most tests pass text and a map-backed EnvLookup
 * to deployment_settings_from_text, so the machine's real variables play no part. The file tests
 * go through load_deployment_settings with a temporary folder or the shipped config/local.json. A
 * load is read the same way throughout: ok() first, then settings, or error when it was refused.
 */
#include "common/deployment_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/log_scan.h"
#include "common/secret_values.h"

namespace {

using common::deployment_settings_from_text;
using common::EnvLookup;

// The map is captured by value, so the lookup stays valid after the caller's temporary is gone. An
// absent variable gives nullopt, which keeps it distinct from one set to an empty text.
EnvLookup env_of(std::map<std::string, std::string> vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

const EnvLookup kNoEnv = env_of({});

// Holds the three addresses but no token. `extra` is spliced in just before the closing brace, so
// it must begin with a comma, as in ,"api_access_token":"...".
std::string settings_json(const std::string& extra = "") {
  return R"({"api_base":"https://api.test.invalid","socket_url":"https://game.test.invalid",)"
         R"("website_url":"https://www.test.invalid")" +
         extra + "}";
}

TEST(DeploymentSettings, FileValuesWithSlashesAdded) {
  auto load = deployment_settings_from_text(
      settings_json(R"(,"api_access_token":")" + test_values::kApiToken + "\""), "", kNoEnv);
  ASSERT_TRUE(load.ok()) << load.error;
  // The API and website bases gain a trailing slash, while the socket address stays as written.
  EXPECT_EQ(load.settings->api_base, "https://api.test.invalid/");
  EXPECT_EQ(load.settings->socket_url, "https://game.test.invalid");
  EXPECT_EQ(load.settings->website_url, "https://www.test.invalid/");
  EXPECT_EQ(load.settings->api_access_token, test_values::kApiToken);
  // Plain http stays off when neither the file nor the environment mentions it.
  EXPECT_FALSE(load.settings->allow_plain_http);
}

// The file's token "bad" would be refused for its length, so a successful load shows that the
// environment replaces values before they are checked. The http addresses pass because the same
// environment sets the flag to 1.
TEST(DeploymentSettings, EnvironmentWinsOverTheFile) {
  auto load = deployment_settings_from_text(
      R"({"api_base":"http://127.0.0.1:1/","socket_url":"http://127.0.0.1:1",)"
      R"("website_url":"http://127.0.0.1:1/","api_access_token":"bad"})",
      "",
      env_of({{"RUMMY_API_BASE", "http://127.0.0.1:5000/"},
              {"RUMMY_SOCKET_URL", "http://127.0.0.1:5000"},
              {"RUMMY_WEBSITE_URL", "http://127.0.0.1:5001/"},
              {"RUMMY_API_ACCESS_TOKEN", test_values::kApiToken + "\n"},
              {"RUMMY_ALLOW_PLAIN_HTTP", "1"},
              {"RUMMY_EXTRA_CA", "/tmp/ca.pem"}}));
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.settings->api_base, "http://127.0.0.1:5000/");
  EXPECT_EQ(load.settings->socket_url, "http://127.0.0.1:5000");
  EXPECT_EQ(load.settings->website_url, "http://127.0.0.1:5001/");
  // The newline at the end of the variable has been trimmed; the rest must match exactly.
  EXPECT_EQ(load.settings->api_access_token, test_values::kApiToken);
  EXPECT_TRUE(load.settings->allow_plain_http);
  EXPECT_EQ(load.settings->extra_ca_file, "/tmp/ca.pem");
}

TEST(DeploymentSettings, RefusalsNeverShowTheToken) {
  // Changes one character in a copy, so this token differs from the accepted one in its first
  // letter and not in its length.
  const std::string upper = [] {
    std::string t = test_values::kApiToken;
    t[0] = 'C';
    return t;
  }();
  // Each row is one refused combination of file text and environment. Where both speak, the
  // environment decides: the file's allow_plain_http true is overruled by "0", so its http
  // addresses are refused, and an ftp API base replaces a good https one.
  struct Case {
    const char* what;
    std::string json;
    std::map<std::string, std::string> env;
  } cases[] = {
      {"no token", settings_json(), {}},
      {"short token", settings_json(R"(,"api_access_token":"abc123")"), {}},
      {"upper-case token", settings_json(R"(,"api_access_token":")" + upper + "\""), {}},
      {"token of 129 digits",
       settings_json(R"(,"api_access_token":")" + test_values::kApiToken + "0\""), {}},
      {"plain http not allowed",
       R"({"api_base":"http://127.0.0.1:1/","socket_url":"https://g.test.invalid",)"
       R"("website_url":"https://w.test.invalid","api_access_token":")" +
           test_values::kApiToken + "\"}",
       {}},
      {"plain http switched off by the environment",
       R"({"api_base":"http://127.0.0.1:1/","socket_url":"http://127.0.0.1:1",)"
       R"("website_url":"http://127.0.0.1:1/","allow_plain_http":true,"api_access_token":")" +
           test_values::kApiToken + "\"}",
       {{"RUMMY_ALLOW_PLAIN_HTTP", "0"}}},
      {"bad flag text", settings_json(), {{"RUMMY_ALLOW_PLAIN_HTTP", "yes"}}},
      {"not an address",
       settings_json(R"(,"api_access_token":")" + test_values::kApiToken + "\""),
       {{"RUMMY_API_BASE", "ftp://api.test.invalid/"}}},
      {"no socket address", R"({"api_base":"https://a.test.invalid/"})", {}},
      {"wrong type", R"({"api_base":5})", {}},
      {"malformed file", "{", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto load = deployment_settings_from_text(c.json, "", env_of(c.env));
    EXPECT_FALSE(load.ok());
    EXPECT_FALSE(load.error.empty());
    // Looking for the first 16 characters also catches a message that quotes the token cut short.
    EXPECT_EQ(load.error.find(test_values::kApiToken.substr(0, 16)), std::string::npos);
  }
}

// Gives each test a real folder, needed because load_deployment_settings takes a path. The process
// id in the name keeps test programs running at the same time apart, and TearDown empties the
// place for the next test.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("rummy-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(dir_ / name) << text;
  }
  std::filesystem::path dir_;
};

TEST_F(SettingsFileTest, TokenFileBesideTheSettingsFile) {
  write("token", test_values::kApiToken + "\n");
  write("s.json", R"({"api_base":"https://a.test.invalid","socket_url":"https://s.test.invalid",)"
                  R"("website_url":"https://w.test.invalid","api_access_token_file":"token",)"
                  R"("extra_ca_file":"ca.pem"})");
  // Relative names are resolved against the settings file's folder, not the working directory:
  // "token" is read from dir_/token. ca.pem is never written here, so the load only builds its
  // path and does not need the file to exist.
  auto load = common::load_deployment_settings((dir_ / "s.json").string(), kNoEnv);
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.settings->api_access_token, test_values::kApiToken);
  EXPECT_EQ(load.settings->extra_ca_file, (dir_ / "ca.pem").string());
}

TEST_F(SettingsFileTest, MissingFilesAreRefused) {
  write("s.json", R"({"api_access_token_file":"absent"})");
  // The settings file exists here but the token file it names does not; the next line has no
  // settings file at all.
  EXPECT_FALSE(common::load_deployment_settings((dir_ / "s.json").string(), kNoEnv).ok());
  EXPECT_FALSE(common::load_deployment_settings((dir_ / "none.json").string(), kNoEnv).ok());
}

TEST(DeploymentSettings, ShippedLocalSettingsPointAtLoopback) {
  // The local default is read from the source tree; the test runs from the build folder.
  const std::filesystem::path local =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
      "config/local.json";
  // Three parent_path() steps climb from tests/common/ to the source root, so moving this test to
  // another depth means changing their number. With no environment, the file must be complete by
  // itself.
  auto load = common::load_deployment_settings(local.string(), kNoEnv);
  ASSERT_TRUE(load.ok()) << load.error;
  // rfind with position 0 matches only at the start, so this is a prefix test. The colon in the
  // prefix requires an explicit port.
  EXPECT_EQ(load.settings->api_base.rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(load.settings->socket_url.rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_TRUE(load.settings->allow_plain_http);
  for (const auto* share : {&load.settings->messaging_share_url, &load.settings->social_share_url,
                            &load.settings->game_link}) {
    EXPECT_EQ(share->rfind("http://127.0.0.1:", 0), 0u) << *share;
  }
}

// All three share settings may be left out. The two share addresses gain a trailing slash, but the
// game link is kept exactly as given, from either source.
TEST(DeploymentSettings, ShareAddressesFromFileOrEnvironmentAndOptional) {
  const std::string token = R"(,"api_access_token":")" + test_values::kApiToken + "\"";
  const std::string shares =
      R"(,"messaging_share_url":"https://msg.test.invalid","social_share_url":)"
      R"("https://social.test.invalid/","game_link":"https://play.test.invalid/rummy")";
  auto from_file = deployment_settings_from_text(settings_json(token + shares), "", kNoEnv);
  ASSERT_TRUE(from_file.ok()) << from_file.error;
  EXPECT_EQ(from_file.settings->messaging_share_url, "https://msg.test.invalid/");
  EXPECT_EQ(from_file.settings->social_share_url, "https://social.test.invalid/");
  EXPECT_EQ(from_file.settings->game_link, "https://play.test.invalid/rummy");  // as written

  auto from_env = deployment_settings_from_text(
      settings_json(token + shares), "",
      env_of({{"RUMMY_MESSAGING_SHARE_URL", "https://msg2.test.invalid/"},
              {"RUMMY_SOCIAL_SHARE_URL", "https://social2.test.invalid"},
              {"RUMMY_GAME_LINK", "https://play2.test.invalid/"}}));
  ASSERT_TRUE(from_env.ok()) << from_env.error;
  EXPECT_EQ(from_env.settings->messaging_share_url, "https://msg2.test.invalid/");
  EXPECT_EQ(from_env.settings->social_share_url, "https://social2.test.invalid/");
  EXPECT_EQ(from_env.settings->game_link, "https://play2.test.invalid/");

  // Absent share settings load as empty texts and do not cause a refusal.
  auto left_out = deployment_settings_from_text(settings_json(token), "", kNoEnv);
  ASSERT_TRUE(left_out.ok()) << left_out.error;
  EXPECT_EQ(left_out.settings->messaging_share_url, "");
  EXPECT_EQ(left_out.settings->social_share_url, "");
  EXPECT_EQ(left_out.settings->game_link, "");

  struct Bad {
    const char* variable;
    const char* value;
    const char* named;
  };
  // The base settings and token are valid, so each refusal comes from the one variable set. Plain
  // http fails here because nothing allows it.
  const Bad bad[] = {
      {"RUMMY_MESSAGING_SHARE_URL", "javascript:alert(1)", "messaging share address"},
      {"RUMMY_SOCIAL_SHARE_URL", "http://social.test.invalid/", "social share address"},
      {"RUMMY_GAME_LINK", "file:///etc/passwd", "game link"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.variable);
    auto load = deployment_settings_from_text(settings_json(token), "",
                                              env_of({{b.variable, b.value}}));
    EXPECT_FALSE(load.ok());
    // The message must name the setting at fault in words, so a reworded error has to keep these
    // phrases.
    EXPECT_NE(load.error.find(b.named), std::string::npos) << load.error;
  }
}

}  // namespace
