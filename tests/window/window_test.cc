// The desktop window itself, on SDL's dummy video driver (no display needed): its frames run the
// engine, events from SDL's own queue reach the input through the window's letterbox, and
// closing it, or the app asking to quit, ends the run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "pixels.h"
#include "window/window.h"

namespace {

class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    win = window::Window::open("Rummy test", 960, 540, &error);
    if (!win) GTEST_SKIP() << "no dummy video driver: " << error;
  }
  engine::Engine engine;
  std::unique_ptr<window::Window> win;
};

TEST_F(DesktopWindow, ItsEventsPressButtonsWhereTheyAreDrawnAndClosingItQuits) {
  engine::GameObject& canvas = engine.create_object("Canvas");
  canvas.add_component<engine::Canvas>();
  engine::GameObject& play = canvas.create_child("PlayButton");
  play.set_size({400, 200});
  play.set_anchored_position({480, 270});  // the design screen's upper-right quarter
  int clicks = 0;
  play.add_component<engine::Button>().on_click().connect([&] { ++clicks; });

  ASSERT_TRUE(win->step(engine, 1.0 / 60));
  const window::DrawnItem* drawn = win->scene_renderer().drawn_item(play);
  ASSERT_NE(drawn, nullptr);
  // Half the design size: the window's own coordinates are the drawn ones here.
  EXPECT_NEAR(drawn->rect.x, (960 + 480 - 200) / 2.0f, 0.5f);
  EXPECT_NEAR(drawn->rect.y, (540 - 270 - 100) / 2.0f, 0.5f);

  const float x = drawn->rect.x + drawn->rect.width / 2, y = drawn->rect.y + drawn->rect.height / 2;
  SDL_Event down = window_testing::mouse_button(true, x, y);
  SDL_Event up = window_testing::mouse_button(false, x, y);
  SDL_PushEvent(&down);
  ASSERT_TRUE(win->step(engine, 1.0 / 60));
  SDL_PushEvent(&up);
  ASSERT_TRUE(win->step(engine, 1.0 / 60));
  EXPECT_EQ(clicks, 1);
  // Off the button: nothing.
  SDL_Event off_down = window_testing::mouse_button(true, 10, 500);
  SDL_Event off_up = window_testing::mouse_button(false, 10, 500);
  SDL_PushEvent(&off_down);
  SDL_PushEvent(&off_up);
  ASSERT_TRUE(win->step(engine, 1.0 / 60));
  EXPECT_EQ(clicks, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(win->step(engine, 1.0 / 60));
  EXPECT_TRUE(engine.quit_requested()) << "closing the window is the app's quit request";
}

TEST_F(DesktopWindow, TheAppsOwnQuitRequestEndsTheRun) {
  int frames = 0;
  struct Counter : engine::ComponentOf<Counter> {
    int* frames = nullptr;
    void update() override {
      if (++*frames == 3) engine().request_quit();
    }
  };
  engine.create_object("Counter").add_component<Counter>().frames = &frames;
  win->run(engine, /*seconds=*/5, /*fps=*/240);
  EXPECT_EQ(frames, 3) << "ended on the frame that asked, long before the five seconds";
}

}  // namespace
