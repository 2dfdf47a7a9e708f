// A dealt hand drawn off-screen, checked by its pixels: card faces at their slots in their suit
// colours, the group label panels in the colour of the meld check, hidden objects leave nothing,
// and the pointer comes back through the letterbox onto what was drawn there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/picking.h"
#include "engine/ui_layout.h"
#include "pixels.h"
#include "rummy_hand/hand_fixture.h"
#include "window/card_art.h"
#include "window/input_feed.h"
#include "window/offscreen.h"

namespace {

using window_testing::count;
using window_testing::inset;
using window_testing::near;
using window_testing::Rgb;
using Names = std::vector<std::string>;

// Groups after the deal: rp2 rp3 rp4 | bl5 bl6 bl7 | rs9 | bp2 ... bp7 (no jokers).
const Names kHand = {"rp2", "rp3", "rp4", "bl5", "bl6", "bl7", "rs9",
                     "bp2", "bp3", "bp4", "bp5", "bp6", "bp7"};

bool black_ink(Rgb p) {
  return near(p, window::kBlackSuit, 40) && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 24;
}
bool red_ink(Rgb p) { return near(p, window::kRedSuit, 45); }
bool card_white(Rgb p) { return p.r > 235 && p.g > 235 && p.b > 225; }

class HandRender : public rummy_hand::testing::HandFixture {
 protected:
  void SetUp() override {
    HandFixture::SetUp();
    deal(kHand, "rsa");
    ASSERT_TRUE(gm().canplay);
    run_frames(1);
  }

  engine::Texture draw(window::Offscreen& screen) { return screen.draw(engine); }

  const window::DrawnItem& drawn(window::Offscreen& screen, const engine::GameObject& obj) {
    const window::DrawnItem* item = screen.scene_renderer()->drawn_item(obj);
    EXPECT_NE(item, nullptr) << obj.name() << " was not drawn";
    static const window::DrawnItem none;
    return item ? *item : none;
  }

  // The part of hand card i that no later-drawn hand card covers.
  window::WindowRect visible_part(window::Offscreen& screen, std::size_t i) {
    window::WindowRect r = drawn(screen, *gm().spawnedCards[i]).rect;
    const auto& items = screen.scene_renderer()->drawn();
    bool after = false;
    for (const auto& item : items) {
      if (item.object.get() == gm().spawnedCards[i].get()) {
        after = true;
        continue;
      }
      const bool covers = after && item.kind == window::DrawnItem::Kind::kSprite &&
                          item.rect.x > r.x && item.rect.x < r.x + r.width &&
                          item.rect.y < r.y + r.height && item.rect.y + item.rect.height > r.y;
      if (covers) r.width = item.rect.x - r.x;
    }
    return r;
  }

  engine::GameObject& hand_card(const std::string& name) {
    for (const auto& c : gm().spawnedCards)
      if (c->name() == name) return *c;
    ADD_FAILURE() << name << " is not in the hand";
    return *gm().spawnedCards.front();
  }
  std::vector<Names> groups() {
    std::vector<Names> out;
    for (int k = 0; k < 6; ++k)
      if (!gm().group(k)->empty()) out.push_back(object_names(*gm().group(k)));
    return out;
  }
};

TEST_F(HandRender, EachHandCardFaceIsDrawnAtItsSlotInItsSuitColour) {
  window::Offscreen screen(1920, 1080);
  ASSERT_TRUE(screen.ok()) << screen.error();
  const engine::Texture shot = draw(screen);
  const window::Letterbox& box = screen.scene_renderer()->letterbox();
  ASSERT_EQ(gm().spawnedCards.size(), kHand.size());
  for (std::size_t i = 0; i < gm().spawnedCards.size(); ++i) {
    const engine::GameObject& card = *gm().spawnedCards[i];
    SCOPED_TRACE(card.name());
    // Centred on its slot, as the camera sees the slot.
    const engine::Vec2 slot = box.design_to_window(
        engine::world_to_design(*objects().camera, gm().cardPositions[i]->position()));
    const window::WindowRect r = drawn(screen, card).rect;
    EXPECT_NEAR(r.x + r.width / 2, slot.x, 1.0f);
    EXPECT_NEAR(r.y + r.height / 2, slot.y, 1.0f);

    // Its index corner shows a face (white card, ink of its own colour only), not the back.
    const window::WindowRect corner = inset(visible_part(screen, i), 3);
    const window::WindowRect index{corner.x, corner.y, corner.width, r.height * 0.45f};
    const bool red = card.name()[0] == 'r';
    const int own = count(shot, index, red ? red_ink : black_ink);
    const int other = count(shot, index, red ? black_ink : red_ink);
    EXPECT_GT(own, 20) << "rank and suit in the suit's colour";
    EXPECT_EQ(other, 0);
    EXPECT_GT(count(shot, index, card_white), index.width * index.height * 0.3f);
  }
}

TEST_F(HandRender, LabelPanelsAreGreenForValidGroupsAndRedForInvalidOnes) {
  window::Offscreen screen(1920, 1080);
  const engine::Texture shot = draw(screen);
  int greens = 0, reds = 0;
  for (int k = 0; k < 6; ++k) {
    engine::GameObject* panel = gm().label_panel_object(k);
    if (!panel || !panel->active_in_hierarchy()) continue;
    SCOPED_TRACE(label(k));
    const bool invalid = label(k).rfind("Invalid", 0) == 0;
    const window::WindowRect r = inset(drawn(screen, *panel).rect, 2);
    const int green = count(shot, r, [](Rgb p) { return near(p, {18, 112, 48, 255}, 10); });
    const int red = count(shot, r, [](Rgb p) { return near(p, {172, 28, 32, 255}, 10); });
    EXPECT_GT(invalid ? red : green, r.width * r.height * 0.4f);
    EXPECT_EQ(invalid ? green : red, 0);
    (invalid ? reds : greens) += 1;
  }
  EXPECT_EQ(greens, 3) << "the two sequences and the clubs";
  EXPECT_EQ(reds, 1) << "the lone nine";
}

TEST_F(HandRender, HiddenObjectsLeaveNoPixels) {
  window::Offscreen screen(1280, 720);
  struct Case {
    const char* what;
    void (*hide)(engine::GameObject&);
    void (*show)(engine::GameObject&);
  };
  const Case cases[] = {
      {"inactive object", [](engine::GameObject& o) { o.set_active(false); },
       [](engine::GameObject& o) { o.set_active(true); }},
      {"disabled renderer",
       [](engine::GameObject& o) { o.get_component<engine::SpriteRenderer>()->set_enabled(false); },
       [](engine::GameObject& o) { o.get_component<engine::SpriteRenderer>()->set_enabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last card: nothing lies over it.
    engine::GameObject& card = *gm().spawnedCards.back();
    const engine::Texture shown = draw(screen);
    const window::WindowRect where = drawn(screen, card).rect;
    c.hide(card);
    const engine::Texture hidden = draw(screen);
    EXPECT_EQ(screen.scene_renderer()->drawn_item(card), nullptr);
    // What is left there is what shows when the card is somewhere else entirely.
    const engine::Vec3 home = card.position();
    c.show(card);
    card.set_position(home + engine::Vec3{0, 40, 0});
    const engine::Texture elsewhere = draw(screen);
    card.set_position(home);
    EXPECT_GT(window_testing::differing(shown, hidden, where), where.width * where.height * 0.5f);
    EXPECT_EQ(window_testing::differing(hidden, elsewhere, where), 0);
  }
  // A hidden parent hides the whole hand: only the table is left where the cards were.
  const engine::Texture with_cards = draw(screen);
  const window::WindowRect first = drawn(screen, *gm().spawnedCards.front()).rect;
  gm().spawnedCards.front()->parent()->set_active(false);
  const engine::Texture without = draw(screen);
  EXPECT_EQ(screen.scene_renderer()->drawn_item(*gm().spawnedCards.front()), nullptr);
  EXPECT_GT(window_testing::differing(with_cards, without, first), 0);
  EXPECT_EQ(count(without, inset(first, 2), card_white), 0);
}

// A press at the drawn centre of a card's visible part, through a letterboxed window of any
// shape, reaches the card that the engine's raycast picks there, and the tap selects it.
TEST_F(HandRender, AClickThroughTheLetterboxPicksTheCardDrawnThere) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1000, 1000}, Size{1600, 700}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    window::Offscreen screen(size.w, size.h);
    const engine::Texture shot = draw(screen);
    const window::Letterbox box = screen.scene_renderer()->letterbox();
    // Nothing is drawn in the bars.
    const window::WindowRect area = box.design_area();
    const int drawn_pixels = count(shot, window_testing::whole(shot), [](Rgb p) { return p.r + p.g + p.b > 0; });
    EXPECT_EQ(drawn_pixels, count(shot, area, [](Rgb p) { return p.r + p.g + p.b > 0; }));
    for (const std::string name : {"rp3", "bl7", "bp2", "bp7"}) {
      SCOPED_TRACE(name);
      engine::GameObject& card = hand_card(name);
      const std::size_t i = static_cast<std::size_t>(
          std::find(gm().spawnedCards.begin(), gm().spawnedCards.end(), &card) -
          gm().spawnedCards.begin());
      const window::WindowRect part = visible_part(screen, i);
      // Window events carry whole pixels.
      const float x = std::round(part.x + part.width / 2), y = std::round(part.y + part.height / 2);

      // What the engine's raycast picks at the point the letterbox maps the press to ...
      const engine::Vec2 at = box.window_to_design({x, y});
      const auto hit = engine::raycast(engine, objects().camera->screen_point_to_ray(at));
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->object, &card);
      // ... is where the press lands, and the tap through the window selects that card.
      window::InputFeed feed;
      feed.handle(window_testing::mouse_button(true, x, y), engine.input(), box);
      run_frames(1);
      EXPECT_NEAR(engine.input().mouse_position().x, at.x, 1e-3f);
      EXPECT_NEAR(engine.input().mouse_position().y, at.y, 1e-3f);
      EXPECT_EQ(gm().draggedCard.get(), &card);
      feed.handle(window_testing::mouse_button(false, x, y), engine.input(), box);
      run_frames(2);
      EXPECT_TRUE(card.get_component<rummy_hand::Card>()->cardup) << "the tap selected it";
      // Drawn with the selection's grey tint: no white left on its face.
      const engine::Texture selected = screen.draw(engine);
      const window::WindowRect face = inset(visible_part(screen, i), 3);
      EXPECT_EQ(count(selected, face, card_white), 0);
      EXPECT_GT(count(selected, face, [](Rgb p) { return near(p, {0x74 * 252 / 255, 0x74 * 251 / 255, 0x74 * 246 / 255, 255}, 4); }),
                face.width * face.height * 0.3f);
      // And a second tap puts it back down.
      feed.handle(window_testing::mouse_button(true, x, y), engine.input(), box);
      run_frames(1);
      feed.handle(window_testing::mouse_button(false, x, y), engine.input(), box);
      run_frames(2);
      EXPECT_FALSE(card.get_component<rummy_hand::Card>()->cardup);
      draw(screen);
    }
  }
}

// The same drop as the engine-level touch test, played as window events.
TEST_F(HandRender, ADragThroughWindowEventsMovesACardIntoAnotherGroup) {
  window::Offscreen screen(1280, 720);
  draw(screen);
  const window::Letterbox box = screen.scene_renderer()->letterbox();
  auto centre_of = [&](const std::string& name) {
    const std::size_t i = static_cast<std::size_t>(
        std::find(gm().spawnedCards.begin(), gm().spawnedCards.end(), &hand_card(name)) -
        gm().spawnedCards.begin());
    const window::WindowRect r = visible_part(screen, i);
    return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
  };
  const engine::Vec2 from = centre_of("rs9"), to = centre_of("rp2");
  window::InputFeed feed;
  feed.handle(window_testing::mouse_button(true, from.x, from.y), engine.input(), box);
  run_frames(1);
  EXPECT_TRUE(feed.holding());
  for (int step = 1; step <= 4; ++step) {
    const float t = step / 4.0f;
    feed.handle(window_testing::mouse_motion(from.x + (to.x - from.x) * t,
                                             from.y + (to.y - from.y) * t),
                engine.input(), box);
    run_frames(1);
  }
  EXPECT_EQ(gm().draggedCard.get(), &hand_card("rs9")) << "held while dragged";
  // The held card is drawn over every other hand card.
  draw(screen);
  const window::DrawnItem* top_card = nullptr;
  for (const auto& item : screen.scene_renderer()->drawn())
    if (std::find(gm().spawnedCards.begin(), gm().spawnedCards.end(), item.object.get()) !=
        gm().spawnedCards.end())
      top_card = &item;
  ASSERT_NE(top_card, nullptr);
  EXPECT_EQ(top_card->object.get(), &hand_card("rs9")) << top_card->object->name();
  feed.handle(window_testing::mouse_button(false, to.x, to.y), engine.input(), box);
  run_frames(1);
  EXPECT_FALSE(feed.holding());
  EXPECT_EQ(groups(), (std::vector<Names>{{"rp2", "rs9", "rp3", "rp4"},
                                          {"bl5", "bl6", "bl7"},
                                          {"bp2", "bp3", "bp4", "bp5", "bp6", "bp7"}}));
  run_for(1);
  // The new layout is what is drawn: the nine now sits in the second slot.
  draw(screen);
  const engine::Vec2 slot = screen.scene_renderer()->letterbox().design_to_window(
      engine::world_to_design(*objects().camera, gm().cardPositions[1]->position()));
  const window::WindowRect r = drawn(screen, hand_card("rs9")).rect;
  EXPECT_NEAR(r.x + r.width / 2, slot.x, 1.0f);
  EXPECT_NEAR(r.y + r.height / 2, slot.y, 1.0f);
}

}  // namespace
