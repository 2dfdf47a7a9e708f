// The pictures the client paints from card names: what a name reads as, which names it paints,
// and that every card of the deck comes out as a face in its own colour.

#include <gtest/gtest.h>

#include "pixels.h"
#include "rummy_hand/hand_scene.h"
#include "window/card_art.h"

namespace {

TEST(CardArt, CardNamesReadAsSuitRankAndColour) {
  struct Case {
    const char* name;
    bool card;
    window::Suit suit;
    const char* rank;
    bool red;
  };
  const Case cases[] = {
      {"rp7", true, window::Suit::kHearts, "7", true},
      {"bl_10", true, window::Suit::kSpades, "10", false},
      {"RSA", true, window::Suit::kDiamonds, "A", true},
      {"bpk", true, window::Suit::kClubs, "K", false},
      {"rpq", true, window::Suit::kHearts, "Q", true},
      {"rp1", false, {}, "", false},
      {"rp11", false, {}, "", false},
      {"xx5", false, {}, "", false},
      {"rp", false, {}, "", false},
      {"", false, {}, "", false},
      {"backcard", false, {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto face = window::parse_card_name(c.name);
    ASSERT_EQ(face.has_value(), c.card);
    if (!face) continue;
    EXPECT_FALSE(face->printed_joker);
    EXPECT_EQ(face->suit, c.suit);
    EXPECT_EQ(face->rank_text, c.rank);
    EXPECT_EQ(face->red, c.red);
  }
  const auto red_joker = window::parse_card_name("jkr1");
  const auto black_joker = window::parse_card_name("JKR2");
  ASSERT_TRUE(red_joker && black_joker);
  EXPECT_TRUE(red_joker->printed_joker && red_joker->red);
  EXPECT_TRUE(black_joker->printed_joker && !black_joker->red);
}

TEST(CardArt, EveryCardOfTheDeckIsPaintedInItsColourAndUnknownNamesAreNot) {
  window::Fonts fonts;
  for (const std::string& name : rummy_hand::full_card_set()) {
    SCOPED_TRACE(name);
    window::SurfacePtr s = window::paint_art(name, 108, 152, fonts);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
    int red = 0, black = 0;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const Uint8* p = px + y * s->pitch + x * 4;
        const window_testing::Rgb c{p[0], p[1], p[2]};
        red += window_testing::near(c, window::kRedSuit, 30) ? 1 : 0;
        black += window_testing::near(c, window::kBlackSuit, 30) ? 1 : 0;
      }
    }
    const bool is_red = name[0] == 'r' || name == "jkr1";
    EXPECT_GT(is_red ? red : black, 200);
    EXPECT_EQ(is_red ? black : red, 0);
  }
  for (const char* name : {"backcard", "joker_badge", "new_group", "panel_green", "panel_red",
                           "app_logo", "circle", "mask", "sound"})
    EXPECT_TRUE(window::paint_art(name, 108, 152, fonts)) << name;
  for (const char* name : {"logo", "rp0", ""}) EXPECT_FALSE(window::paint_art(name, 108, 152, fonts)) << name;
  EXPECT_FALSE(window::paint_art("rp5", 0, 152, fonts));
  EXPECT_FALSE(window::paint_art("rp5", 100000, 152, fonts));
}

}  // namespace
