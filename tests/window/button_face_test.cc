// How the buttons without a picture and the home page read on the screen: a button face with
// rounded corners and a darker edge in the button's own colour, captions large enough for their
// boxes, and the painted person in the profile frame until the player's picture comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens_fixture.h"
#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "pixels.h"
#include "session_lobby/home_page_api_manager.h"
#include "support/engine_fixture.h"
#include "window/offscreen.h"

namespace {

using namespace window_testing;

class ButtonFace : public testing_support::EngineTest {
 protected:
  engine::Texture draw() { return screen.draw(engine); }

  engine::GameObject& canvas = [this]() -> engine::GameObject& {
    engine::GameObject& c = engine.create_object("Canvas");
    c.add_component<engine::Canvas>();
    return c;
  }();
  window::Offscreen screen{1920, 1080};
};

TEST_F(ButtonFace, ASpritelessButtonIsARoundedFaceWithADarkerEdgeInItsOwnColour) {
  const engine::Texture empty = draw();
  struct Case {
    const char* what;
    engine::Color colour;
    Rgb face;
  };
  const Case cases[] = {{"white", {1, 1, 1, 1}, {255, 255, 255}},
                        {"blue", {0.1f, 0.3f, 0.8f, 1}, {26, 77, 204}},
                        {"green", {0.2f, 0.7f, 0.3f, 1}, {51, 179, 77}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& obj = canvas.create_child(std::string("Button_") + c.what);
    obj.set_size({300, 80});
    obj.add_component<engine::Image>().set_color(c.colour);
    obj.add_component<engine::Button>();
    obj.create_child("Text").add_component<engine::Text>().set_text(" ");  // no caption on it
    const engine::Texture shot = draw();
    const window::WindowRect r = screen.scene_renderer()->drawn_item(obj)->rect;
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = static_cast<int>(r.x + r.width) - 1, y1 = static_cast<int>(r.y + r.height) - 1;
    const int mx = static_cast<int>(r.x + r.width / 2), my = static_cast<int>(r.y + r.height / 2);
    // The corners are cut round: the backdrop shows there.
    for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
      const Rgb p = pixel(shot, x, y), bg = pixel(empty, x, y);
      EXPECT_TRUE(near(p, {static_cast<Uint8>(bg.r), static_cast<Uint8>(bg.g),
                           static_cast<Uint8>(bg.b), 255}, 2))
          << x << "," << y;
    }
    // Inside, the button's colour down to the middle, a little shaded below.
    const SDL_Color face{static_cast<Uint8>(c.face.r), static_cast<Uint8>(c.face.g),
                         static_cast<Uint8>(c.face.b), 255};
    EXPECT_TRUE(near(pixel(shot, mx, y0 + 6), face, 2));
    EXPECT_TRUE(near(pixel(shot, mx, my - 2), face, 3));
    const Rgb low = pixel(shot, mx, y1 - 6);
    EXPECT_LT(low.r + low.g + low.b, c.face.r + c.face.g + c.face.b);
    EXPECT_GT(low.r + low.g + low.b, (c.face.r + c.face.g + c.face.b) * 8 / 10) << "slight";
    // The edge is darker than the face on every side.
    for (auto [x, y] : {std::pair{x0, my}, std::pair{x1, my}, std::pair{mx, y0}, std::pair{mx, y1}}) {
      const Rgb e = pixel(shot, x, y);
      EXPECT_LT(e.r + e.g + e.b, (c.face.r + c.face.g + c.face.b) * 3 / 4) << x << "," << y;
    }
    obj.set_active(false);
  }

  // A coloured image that is not a button stays a flat rectangle, corners and all.
  engine::GameObject& panel = canvas.create_child("Backdrop");
  panel.set_size({300, 80});
  panel.add_component<engine::Image>().set_color({0.1f, 0.3f, 0.8f, 1});
  const engine::Texture flat = draw();
  const window::WindowRect r = screen.scene_renderer()->drawn_item(panel)->rect;
  EXPECT_EQ(count(flat, r, [](Rgb p) { return near(p, {26, 77, 204, 255}, 2); }), 300 * 80);
}

// The home page at one window pixel per design pixel.
class HomePageLook : public app_test::ScreensTest {
 protected:
  // Where the last drawing put the object, in window pixels.
  window::WindowRect rect_of(const char* name) {
    engine::GameObject* o = find(name, find("HomePage"));
    EXPECT_NE(o, nullptr) << name;
    const window::DrawnItem* item = o ? screen.scene_renderer()->drawn_item(*o) : nullptr;
    EXPECT_NE(item, nullptr) << name;
    return item ? item->rect : window::WindowRect{};
  }
  window::Offscreen screen{1920, 1080};
};

TEST_F(HomePageLook, TheButtonCaptionsAreReadableAndInsideTheirBoxes) {
  open_home();
  if (find("DailyRewardPanel")->active_self()) find("DailyRewardPanel")->set_active(false);
  const engine::Texture shot = screen.draw(engine);
  const char* buttons[] = {"PointRummyButton", "PoolRummyButton",   "DealsRummyButton",
                           "LudoButton",       "TeenPattiButton",   "PokerButton",
                           "AddMenuButton",    "ShopMenuButton",    "ShareMenuButton",
                           "HistoryMenuButton", "ProfileTab",       "BankTab",
                           "KycTab",           "PasswordTab",       "PoliciesButton",
                           "WelcomeBonusButton", "LogoutButton"};
  std::vector<window::WindowRect> boxes;
  for (const char* name : buttons) boxes.push_back(rect_of(name));
  // The captions are what changes when they are hidden.
  for (const char* name : buttons) find("Text", find(name, find("HomePage")))->set_active(false);
  const engine::Texture bare = screen.draw(engine);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(buttons[i]);
    const window::WindowRect& box = boxes[i];
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
    for_each_pixel(shot, box, [&](int x, int y, Rgb p) {
      const Rgb q = pixel(bare, x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b) return;
      top = std::min(top, y), bottom = std::max(bottom, y);
      left = std::min(left, x), right = std::max(right, x);
    });
    ASSERT_GE(bottom, 0) << "the caption is drawn";
    EXPECT_GE(bottom - top + 1, 18) << "tall enough to read";
    EXPECT_LE(bottom - top + 1, box.height * 0.6f) << "one line";
    // All of it inside the box, clear of its edge.
    EXPECT_EQ(differing(shot, bare, box),
              differing(shot, bare, {box.x - 6, box.y - 4, box.width + 12, box.height + 8}));
    EXPECT_GT(left, box.x + 4);
    EXPECT_LT(right, box.x + box.width - 5);
  }
}

// The player's name, id, mobile number and coins in the header are as readable as the captions.
TEST_F(HomePageLook, TheHeaderLabelsAreReadableOnOneLine) {
  open_home();
  if (find("DailyRewardPanel")->active_self()) find("DailyRewardPanel")->set_active(false);
  for (const char* name : {"UserName", "UserID", "MobileText", "UserCoins"}) {
    SCOPED_TRACE(name);
    engine::GameObject* o = find(name, find("HomePage"));
    ASSERT_NE(o, nullptr);
    ASSERT_FALSE(o->get_component<engine::Text>()->text().empty()) << "the session fills it";
    const engine::Texture shot = screen.draw(engine);
    o->set_active(false);
    const engine::Texture bare = screen.draw(engine);
    o->set_active(true);
    const std::optional<window::WindowRect> ink = changed_box(shot, bare);
    ASSERT_TRUE(ink) << "the label is drawn";
    EXPECT_GE(ink->height, 18) << "tall enough to read";
    EXPECT_LE(ink->height, 40) << "one line";
  }
}

TEST_F(HomePageLook, TheProfileFrameShowsThePaintedPersonUntilThePictureComes) {
  open_home();
  if (find("DailyRewardPanel")->active_self()) find("DailyRewardPanel")->set_active(false);
  const engine::Texture waiting = screen.draw(engine);
  auto* manager = engine.find_component<Quorvanta::HomePageAPIManager>();
  ASSERT_TRUE(manager && manager->profilepic);
  engine::GameObject& frame = manager->profilepic->game_object();
  const window::DrawnItem* item = screen.scene_renderer()->drawn_item(frame);
  ASSERT_NE(item, nullptr);
  const window::WindowRect r = item->rect;
  ASSERT_NEAR(r.width, 120, 1) << "the home page's frame";
  const SDL_Color figure{136, 142, 152, 255}, disc{96, 102, 112, 255};
  // The head, above the middle, in the figure's colour; the disc around it; the frame's
  // corners bare, since the person is painted on a round disc.
  const int cx = static_cast<int>(r.x + r.width / 2);
  const int head = static_cast<int>(r.y + r.height / 2 - r.height * 0.09f);
  EXPECT_TRUE(near(pixel(waiting, cx, head), figure, 6));
  EXPECT_TRUE(near(pixel(waiting, static_cast<int>(r.x + r.width * 0.12f),
                         static_cast<int>(r.y + r.height / 2)), disc, 6));
  const Rgb corner = pixel(waiting, static_cast<int>(r.x + r.width * 0.1f),
                           static_cast<int>(r.y + r.height * 0.1f));
  EXPECT_FALSE(near(corner, disc, 12));
  EXPECT_FALSE(near(corner, figure, 12));

  // The player's picture replaces it whole.
  auto picture = std::make_shared<engine::Texture>(engine::Texture::filled(8, 8, 250, 0, 250, 255));
  manager->profilepic->set_sprite(
      engine::Sprite::whole(picture, {0.5f, 0.5f}));
  const engine::Texture arrived = screen.draw(engine);
  EXPECT_EQ(count(arrived, r, [](Rgb p) { return near(p, {250, 0, 250, 255}, 2); }),
            static_cast<int>(r.width * r.height));
}

}  // namespace
