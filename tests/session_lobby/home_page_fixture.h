#pragma once
// The home scene with the login panel up (no stored identity), so that the home page shows
// only when a test opens it: show_home() puts the profile reply in place and shows the page,
// whose controller then fetches the profile.

#include <string>

#include "engine/wall_clock.h"
#include "session_lobby/home_scene_fixture.h"
#include "session_lobby/set_home_page_details.h"

namespace test_support {

inline constexpr const char* kWelcomePath = "/api/User/welcome_bonus";
inline constexpr const char* kCollectPath = "/api/User/collect_welcome_bonus";

// A welcome-bonus reply with `days` days of 10, 20, ... coins.
inline std::string bonus_reply(int days, int collected) {
  std::string list;
  for (int i = 0; i < days; ++i) {
    if (i) list += ",";
    list += R"({"id":")" + std::to_string(i + 1) + R"(","coin":")" + std::to_string(10 * (i + 1)) +
            R"("})";
  }
  return R"({"message":"ok","collected_days":)" + std::to_string(collected) +
         R"(,"welcome_bonus":[)" + list + R"(],"code":200})";
}

class HomePageTest : public HomeSceneTest {
 protected:
  void SetUp() override {
    clock = std::make_shared<engine::ManualWallClock>(engine::LocalDateTime{2024, 3, 5, 12, 0, 0});
    engine.set_wall_clock(clock);
    session().Id = "77";
    session().Token = test_values::kUserToken;
    http->reply(kWelcomePath, net::FakeHttpClient::success(bonus_reply(7, 0)));
    visit();
    run_for(2.5);  // the first visit's bar
  }

  // A visit of the home scene up to the login panel (after the first visit's bar).
  void visit() {
    answer_state_check();
    open_home();
    run_for(0.1);
  }

  // Shows the home page; its profile fetch is answered with `reply`.
  void show_home(const std::string& reply = player_reply()) {
    http->reply(kProfilePath, net::FakeHttpClient::success(reply));
    manager().ShowHomePage();
    run_frames(4);
  }

  Quorvanta::SetHomePageDetails& details() {
    return *object("HomePage").get_component<Quorvanta::SetHomePageDetails>();
  }
  std::string text_of(const engine::Ref<engine::Text>& label) { return label->text(); }
  std::string label_text(const char* name) {
    return object(name).get_component<engine::Text>()->text();
  }

  std::shared_ptr<engine::ManualWallClock> clock;
};

}  // namespace test_support
