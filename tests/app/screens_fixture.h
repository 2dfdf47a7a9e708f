#pragma once
// The headless app with a scripted REST server, driven by taps on what is drawn:
//   open_home();              // the loader, the first-visit bar, the home page
//   tap("AddChips");          // fails when the button is hidden or covered
//   type("UTR", "12345");     // a tap on the field, then the keys

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "common/net_fixture.h"
#include "common/secret_values.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/ui_events.h"
#include "engine/ui_input_field.h"
#include "engine/ui_layout.h"
#include "session_lobby/manager.h"
#include "session_lobby/stored_keys.h"

namespace app_test {

using engine::GameObject;
using net::FakeHttpClient;

inline std::string player_reply() {
  return R"({"message":"Success","user_data":[{"id":"77","name":"Asha","wallet":"1500",)"
         R"("bonus_wallet":"40","winning_wallet":"300","unutilized_wallet":"0","fcm":"f-1",)"
         R"("app_version":"3","profile_pic":"","token":")" +
         test_values::kUserToken +
         R"("}],"user_kyc":[],"user_bank_details":[],"avatar":[],"setting":{},)"
         R"("notification_image":"","code":200})";
}

// Public, so that tables of cases can hold what to tap.
class ScreensTest : public test_support::NetAppTest {
 public:
  using NetAppTest::run_for;
  using NetAppTest::run_frames;

  ScreensTest() {
    app::register_scenes(engine);
    engine.shared<common::Backend>().settings.api_access_token = test_values::kApiToken;
    http->reply("/api/User/profile", FakeHttpClient::success(player_reply()));
  }

  // Starts the app at its loader; with a stored identity the home page shows once the
  // first-visit bar has run, without one the login form.
  void open_home(bool signed_in = true) {
    if (signed_in)
      Quorvanta::store_identity(engine.shared<engine::Platform>(), "9876543210", "77",
                                test_values::kStoredToken);
    engine.load_scene("SampleScene");
    run_for(4);
    ASSERT_EQ(engine.active_scene_name(), "Main");
    ASSERT_TRUE(shown(signed_in ? "HomePage" : "LogInPnl"));
  }

  GameObject* find(const char* name, GameObject* within = nullptr) {
    return within ? within->find_descendant(name) : engine.find_any(name);
  }
  bool shown(const char* name, GameObject* within = nullptr) {
    GameObject* o = find(name, within);
    return o && o->active_in_hierarchy();
  }

  // A press and a release at the middle of the object as it is drawn. Fails when the object
  // is hidden, has no place on the screen, or something else is drawn over it there.
  void tap(const char* name, GameObject* within = nullptr) {
    SCOPED_TRACE(std::string("tap ") + name);
    GameObject* o = find(name, within);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->active_in_hierarchy());
    const auto box = engine::ui_box(*o);
    ASSERT_TRUE(box);
    ASSERT_GT(box->rect.width, 0);
    const engine::Vec2 at = box->rect.center();
    ASSERT_GE(at.x, 0);
    ASSERT_LE(at.x, engine::kDesignWidth);
    ASSERT_GE(at.y, 0);
    ASSERT_LE(at.y, engine::kDesignHeight);
    ASSERT_EQ(engine::widget_at(engine, at), o) << "something covers it";
    engine.input().queue_mouse_down(at);
    run_frames(1);
    engine.input().queue_mouse_up(at);
    run_frames(2);
  }
  // Replaces what the field holds with `text`, typed.
  void type(const char* field, const std::string& text, GameObject* within = nullptr) {
    tap(field, within);
    if (GameObject* o = find(field, within))
      if (auto* f = o->get_component<engine::InputField>()) f->set_text("");
    engine.input().queue_text(text);
    run_frames(2);
  }
};

}  // namespace app_test
