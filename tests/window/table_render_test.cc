// A seated table drawn off-screen: every seat's ring, picture and labels at the seat's own place
// and on the screen, no picture the client cannot paint, and the sound switch's speaker crossed
// out while the sound is off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/ui_layout.h"
#include "engine/ui_toggle.h"
#include "pixels.h"
#include "rummy_table/seat_layout.h"
#include "rummy_table/table_fixture.h"
#include "window/offscreen.h"

namespace {

using namespace rummy_table::testing;
using nlohmann::json;
using window_testing::count;
using window_testing::near;
using window_testing::Rgb;

// Seated at a table of "77" (the player), "88", an empty place and "91", waiting for the game.
class TableRender : public TableFixture,
                    public ::testing::WithParamInterface<rummy_hand::RummyVariant> {
 protected:
  void SetUp() override {
    engine.register_scene(rummy_table::kHomeScene, [](engine::Engine&, engine::GameObject&) {});
    open_table(GetParam());
    seat();
    json reply = {{"table_users",
                   {seat_of("77", "Asha", "1500"), seat_of("88", "Ravi", "999"),
                    seat_of("0", "", "0"), seat_of("91", "Kiran", "12500")}},
                  {"table_detail", {{"boot_value", "100"}}},
                  {"active_game_id", "5012"},
                  {"game_status", 0},
                  {"game_users", json::array()},
                  {"chaal", "88"},
                  {"last_card", {{"isDeleted", "1"}}},
                  {"drop_card", json::array()},
                  {"joker", ""},
                  {"code", 200}};
    http->reply_once(status_path(GetParam()), net::FakeHttpClient::success(reply.dump()));
    server().deliver_event("trigger", "call_status");
    run_for(1);
  }
  window::WindowRect rect_of(const engine::GameObject* o) {
    const window::DrawnItem* item = o ? screen.scene_renderer()->drawn_item(*o) : nullptr;
    EXPECT_NE(item, nullptr) << (o ? o->name() : "a missing object") << " was not drawn";
    return item ? item->rect : window::WindowRect{};
  }
  window::Offscreen screen{1920, 1080};  // one window pixel per design pixel
};

TEST_P(TableRender, EachSeatIsDrawnAtItsPlaceAsARingWithAPlaceholderAndItsLabelsUnder) {
  const engine::Texture shot = screen.draw(engine);
  const engine::Camera* camera = engine::find_main_camera(engine);
  ASSERT_NE(camera, nullptr);
  std::vector<float> xs;
  for (const int i : {0, 1, 3}) {
    SCOPED_TRACE("seat " + std::to_string(i));
    engine::GameObject* place = table().profiles[i].get();
    const window::WindowRect frame =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kFrame));
    const window::WindowRect picture =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kPicture));
    const window::WindowRect name =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kName));
    const window::WindowRect coins =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kCoins));
    const engine::Vec2 at = screen.scene_renderer()->letterbox().design_to_window(
        engine::world_to_design(*camera, place->position()));
    EXPECT_NEAR(frame.x + frame.width / 2, at.x, 1);
    EXPECT_NEAR(frame.y + frame.height / 2, at.y, 1);
    EXPECT_NEAR(picture.x, frame.x, 1);
    xs.push_back(at.x);
    // Name, then coins, under the picture and inside the screen.
    EXPECT_GE(name.y, frame.y + frame.height);
    EXPECT_GE(coins.y, name.y + name.height - 1);
    EXPECT_LE(coins.y + coins.height, 1080);
    EXPECT_GT(count(shot, frame,
                    [](Rgb p) {
                      return near(p, {200, 160, 40, 255}, 6);
                    }),
              200)
        << "the gold ring";
    EXPECT_GT(count(shot, frame,
                    [](Rgb p) {
                      return near(p, {136, 142, 152, 255}, 4);
                    }),
              300)
        << "the placeholder's figure";
  }
  EXPECT_NE(xs[0], xs[1]);  // not piled up in one place
  for (const window::DrawnItem& item : screen.scene_renderer()->drawn())
    EXPECT_FALSE(item.plate) << item.object->name() << " shows a picture the client cannot paint";
}

TEST_P(TableRender, TheSoundSwitchShowsASpeakerCrossedOutWhileTheSoundIsOff) {
  auto red = [](Rgb p) { return near(p, {200, 24, 40, 255}, 8); };
  auto ink = [](Rgb p) { return near(p, {245, 245, 240, 255}, 6); };
  const engine::Texture on = screen.draw(engine);
  const window::WindowRect r = rect_of(&table().toggle->game_object());
  EXPECT_GT(count(on, r, ink), 300) << "the speaker";
  EXPECT_EQ(count(on, r, red), 0);
  table().toggle->set_is_on_without_notify(true);  // muted
  const engine::Texture off = screen.draw(engine);
  EXPECT_GT(count(off, r, red), 300) << "the bar across it";
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableRender, ::testing::ValuesIn(kAllTables),
                         variant_test_name);

}  // namespace
