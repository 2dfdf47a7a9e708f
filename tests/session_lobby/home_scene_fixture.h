#pragma once
// The session scenes on the manual clock with a scripted HTTP client: load the home scene,
// answer its state check and automatic login, press its buttons and read its form messages.
//   http->reply_once("/api/User/profile", net::FakeHttpClient::success(state_ok()));
//   open_home();                      // built and awake: the state check has gone out
//   run_frames(3);                    // answered; InternetCheck is connected

#include <filesystem>
#include <string>
#include <vector>

#include "common/backend.h"
#include "engine/platform.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "session_lobby/home_page_api_manager.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/otp_manager.h"
#include "session_lobby/session_fixture.h"
#include "session_lobby/session_scenes.h"
#include "session_lobby/stored_keys.h"

namespace test_support {

inline constexpr const char* kProfilePath = "/api/User/profile";

// A profile or login reply with one player row; `code` as it goes on the wire.
inline std::string player_reply(const std::string& code = "200",
                                const std::string& row_token = test_values::kUserToken) {
  return R"({"message":"Success","user_data":[{"id":"77","name":"Asha","wallet":"1500",)"
         R"("bonus_wallet":"40","winning_wallet":"300","unutilized_wallet":"0","fcm":"f-1",)"
         R"("app_version":"3","profile_pic":"p77.png","token":")" +
         row_token + R"("}],"user_kyc":[],"user_bank_details":[],"avatar":["a1.png"],)"
         R"("setting":{},"notification_image":"","code":)" +
         code + "}";
}

inline std::string code_reply(int code, const std::string& message = "") {
  return R"({"code":)" + std::to_string(code) + R"(,"message":")" + message + R"("})";
}

class HomeSceneTest : public SessionTest {
 protected:
  HomeSceneTest() {
    Quorvanta::register_session_scenes(engine);
    auto& settings = engine.shared<common::Backend>().settings;
    settings.api_access_token = test_values::kApiToken;
    settings.website_url = "https://www.test.invalid/";
    urls = std::make_shared<engine::RecordingUrlOpener>();
    platform().url_opener = urls;
    // A fresh run: no player yet.
    session().Id.clear();
    session().Token.clear();
  }

  engine::Platform& platform() { return engine.shared<engine::Platform>(); }

  // Loads the scene; after this frame it is built and the state check has gone out.
  void open_home(const char* scene = Quorvanta::kHomeScene) {
    engine.load_scene(scene);
    run_frames(1);
  }
  void answer_state_check(const std::string& body = code_reply(200, "ok")) {
    http->reply_once(kProfilePath, net::FakeHttpClient::success(body));
  }
  void store_identity(const std::string& mobile = "9876543210") {
    Quorvanta::store_identity(platform(), mobile, "77", test_values::kStoredToken);
  }

  Quorvanta::HomePageAPIManager& manager() {
    auto* m = Quorvanta::HomePageAPIManager::Instance(engine);
    EXPECT_NE(m, nullptr);
    return *m;
  }
  Quorvanta::OtpManager& otp() { return *Quorvanta::OtpManager::Instance(engine); }
  engine::GameObject& object(const char* name) {
    engine::GameObject* obj = engine.find_any(name);
    EXPECT_NE(obj, nullptr) << name;
    return *obj;
  }
  bool shown(const char* name) { return object(name).active_in_hierarchy(); }
  bool press(const char* button) {
    auto* b = object(button).get_component<engine::Button>();
    return b && b->press();
  }
  // The text of a form message, empty while it is switched off (its panel may be hidden).
  std::string message(const engine::Ref<engine::GameObject>& mgs) {
    if (!mgs || !mgs->active_self()) return "";
    return mgs->get_component_in_children<engine::Text>(true)->text();
  }
  engine::Color message_color(const engine::Ref<engine::GameObject>& mgs) {
    return mgs->get_component_in_children<engine::Text>(true)->color();
  }
  static void type(const engine::Ref<engine::InputField>& field, const std::string& text) {
    field->set_text(text);
  }
  std::vector<net::FakeHttpClient::Request> sent(const char* path) {
    return http->requests_to(path);
  }
  static std::vector<std::pair<std::string, std::string>> fields_of(
      const net::FakeHttpClient::Request& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : r.fields) out.emplace_back(f.name, f.value);
    return out;
  }

  std::shared_ptr<engine::RecordingUrlOpener> urls;
};

}  // namespace test_support
