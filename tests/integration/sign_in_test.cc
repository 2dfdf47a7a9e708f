// The whole start-up against the real test server: the app starts at the loader, the player
// types the demo player's number and password into the login form and reaches the home page;
// the next start of the app, on the same store folder, signs in by itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/typed_sign_in.h"
#include "common/secret_values.h"
#include "engine/platform.h"
#include "engine/ui_graphics.h"
#include "net/json_record.h"
#include "session_lobby/home_page_api_manager.h"
#include "session_lobby/manager.h"
#include "session_lobby/session_scenes.h"
#include "support/testserver_control.h"

namespace {

// The demo player that testserver/games/demo_session.js knows.
constexpr const char* kDemoMobile = "9000000001";
constexpr const char* kDemoPassword = "demo12345";
constexpr const char* kDemoId = "1001";

class SignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    store_ = std::filesystem::temp_directory_path() /
             ("sign-in-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store_);
    settings_ = server_->app_settings();
  }
  void TearDown() override {
    if (!store_.empty()) std::filesystem::remove_all(store_);
  }

  std::unique_ptr<app::App> start_app() {
    auto a = std::make_unique<app::App>(settings_);
    a->engine().shared<engine::Platform>().use_config_folder(store_);
    return a;
  }

  // Frames on the manual clock, with real network time between them.
  static bool frames_until(app::App& a, const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      a.net().run_until(done, std::chrono::milliseconds(5));
      a.engine().frame(1.0 / 60);
    }
    return done();
  }

  static bool home_page_shows_name(app::App& a, const std::string& name) {
    auto* home = Quorvanta::HomePageAPIManager::Instance(a.engine());
    return home && home->homepage && home->homepage->active_in_hierarchy() &&
           a.engine().shared<Quorvanta::Manager>().Name == name;
  }

  std::size_t requests(const std::string& path) {
    auto record = net::json_tree(server_->get("/requests?path=" + path).body);
    return record.ok() ? record.value["requests"].size() : 0;
  }

  std::optional<testing_support::TestServer> server_;
  std::filesystem::path store_;
  common::DeploymentSettings settings_;
};

TEST_F(SignInTest, TypedLoginReachesTheHomePageAndTheNextStartSignsInByItself) {
  {
    auto a = start_app();
    auto& typing = a->engine().create_object("TypedSignIn").add_component<app::TypedSignIn>(
        kDemoMobile, kDemoPassword);
    a->engine().load_scene(Quorvanta::kLoaderScene);
    ASSERT_TRUE(frames_until(*a, [&] { return home_page_shows_name(*a, "Demo Player"); }))
        << app::describe_screen(a->engine());
    EXPECT_TRUE(typing.pressed());
    EXPECT_EQ(a->engine().active_scene_name(), "Main");
    EXPECT_EQ(a->engine().shared<Quorvanta::Manager>().Id, kDemoId);
    EXPECT_EQ(requests("/api/User/login"), 1u);
    // The home page's own fetch fills it and offers the welcome-bonus days.
    engine::GameObject* days = nullptr;
    ASSERT_TRUE(frames_until(*a, [&] {
      days = a->engine().find_any("DailyRewardContent");
      return days && days->active_in_hierarchy() && days->child_count() == 7;
    })) << app::describe_screen(a->engine());
    EXPECT_EQ(a->engine().find_any("TermsText")->get_component<engine::Text>()->text(), "Play fair.");
  }
  auto record = net::json_tree(server_->get("/requests?path=/api/User/login").body);
  ASSERT_TRUE(record.ok());
  const auto& fields = record.value["requests"][0]["fields"];
  EXPECT_EQ(fields, (nlohmann::json::array({{"mobile", kDemoMobile}, {"password", kDemoPassword}})));

  // The next start: no typing, the stored identity signs in.
  auto b = start_app();
  b->engine().load_scene(Quorvanta::kLoaderScene);
  ASSERT_TRUE(frames_until(*b, [&] { return home_page_shows_name(*b, "Demo Player"); }))
      << app::describe_screen(b->engine());
  EXPECT_EQ(requests("/api/User/login"), 1u);
  EXPECT_EQ(b->engine().shared<Quorvanta::Manager>().Mobile, kDemoMobile);
  EXPECT_EQ(b->engine().shared<Quorvanta::Manager>().Password, "");
  // The home page shows once the first visit's bar has run; its own fetch then goes out with
  // the identity the automatic login filled in.
  ASSERT_TRUE(frames_until(*b, [&] {
    engine::GameObject* days = b->engine().find_any("DailyRewardContent");
    return days && days->active_in_hierarchy() && days->child_count() == 7;
  })) << app::describe_screen(b->engine());
  // Each start's state check and home page fetch, and the automatic login.
  EXPECT_EQ(requests("/api/User/profile"), 5u);
}

}  // namespace
