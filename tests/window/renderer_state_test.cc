// What the renderer leaves set from one draw to the next must not change what a draw shows: the
// first frame of a new renderer looks like every later one, and a wrapped centred label keeps
// every line centred whatever other texts of its size were drawn before it.

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/ui_graphics.h"
#include "support/engine_fixture.h"
#include "window/offscreen.h"
#include "window/text.h"

namespace {

class RendererState : public testing_support::EngineTest {
 protected:
};

TEST_F(RendererState, TheFirstFrameOfANewRendererBlendsAsEveryLaterOne) {
  // On the table, a place to tap that has no picture is a see-through outline, drawn before any
  // flat shape of the frame.
  engine.create_object("Camera").add_component<engine::Camera>().set_orthographic_size(5);
  engine::GameObject& deck = engine.create_object("Deck");
  deck.add_component<engine::BoxCollider2D>().set_size({2, 3, 0});
  // and a flat see-through plate after it, in the corner.
  engine::GameObject& canvas = engine.create_object("Canvas");
  canvas.add_component<engine::Canvas>();
  engine::GameObject& plate = canvas.create_child("Plate");
  plate.set_size({200, 100});
  plate.set_anchored_position({-800, 400});
  plate.add_component<engine::Image>().set_color({0, 0, 0, 0.5f});
  window::Offscreen screen(640, 360);
  ASSERT_TRUE(screen.ok()) << screen.error();
  const engine::Texture first = screen.draw(engine);
  const engine::Texture second = screen.draw(engine);
  EXPECT_EQ(first.pixels, second.pixels);
}

// The columns a line's glyphs cover in a text picture: {first, last}.
std::pair<int, int> ink_columns(SDL_Surface* s, int y0, int y1) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  int first = rgba->w, last = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] > 64)
        first = std::min(first, x), last = std::max(last, x);
  SDL_FreeSurface(rgba);
  return {first, last};
}

TEST(RenderText, WrappedLinesLieAsTheLabelIsAligned) {
  window::Fonts fonts;
  if (!fonts.get(30, false)) GTEST_SKIP() << "no fonts";
  const SDL_Color white{255, 255, 255, 255};
  // Two lines: a long one and a short one under it.
  window::SurfacePtr centred =
      window::render_text(fonts, "Pure Sequence Pure\nSet", 30, false, white, 600, 1);
  ASSERT_TRUE(centred);
  const int half = centred->h / 2;
  const auto [first, last] = ink_columns(centred.get(), half, centred->h);
  EXPECT_NEAR((first + last) / 2.0, centred->w / 2.0, 4) << "the short line is centred";
  // The font is shared: the next text of its size is left-aligned again.
  window::SurfacePtr left =
      window::render_text(fonts, "Pure Sequence Pure\nSet", 30, false, white, 600);
  EXPECT_LT(ink_columns(left.get(), left->h / 2, left->h).first, 6);
}

}  // namespace
